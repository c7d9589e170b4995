// Paths through the resting board for scripts that play chains: every run of orthogonal
// neighbours of one ordinary kind, as the chain input accepts them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "match3/board_model.h"

namespace harness {

// Calls visit for every path of one kind (item slots in drag order) up to maxLength items, each
// path once per starting item; visit sees the path as it grows.
inline void forEachChainPath(std::size_t maxLength, const std::function<void(const std::vector<int>&)>& visit) {
  std::map<std::pair<int, int>, int> at;
  for (int i = 1; i < kItemTableSize; ++i) {
    if (itemA[i] >= 1 && itemA[i] <= 5 && itemFalling[i] == 0 && itemCell[i] > 0) at[{itemX[i], itemY[i]}] = i;
  }
  std::vector<int> path;
  std::function<void(int)> extend = [&](int item) {
    path.push_back(item);
    visit(path);
    if (path.size() < maxLength) {
      const int dx[] = {kCellPitch, -kCellPitch, 0, 0}, dy[] = {0, 0, kCellPitch, -kCellPitch};
      for (int d = 0; d < 4; ++d) {
        auto it = at.find({itemX[item] + dx[d], itemY[item] + dy[d]});
        if (it == at.end() || itemA[it->second] != itemA[item]) continue;
        if (std::find(path.begin(), path.end(), it->second) != path.end()) continue;
        extend(it->second);
      }
    }
    path.pop_back();
  };
  for (const auto& [pos, item] : at) extend(item);
}

}  // namespace harness
