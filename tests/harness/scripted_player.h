// A scripted player on the real main loop: passes, clicks, key taps, drags, and the moves it
// picks on the live board.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "match3/board_model.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "shell/main_loop.h"

namespace harness {

// One pass of the real main loop; events pushed before it arrive at its end.
inline void pass() { runOnePass(); }

// Runs passes until the condition holds; false when it never did.
inline bool runUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    pass();
  }
  return done();
}

inline void idle(int frames) {
  for (int i = 0; i < frames; ++i) pass();
}

inline void clickAt(int x, int y) {
  platform::testing::mouseMove(x, y);
  pass();
  platform::testing::mouseButton(1, true);
  pass();
  platform::testing::mouseButton(1, false);
  pass();
}

inline void tap(int vk) {
  platform::testing::keyPress(platform::testing::scancodeOf(vk));
  pass();
  platform::testing::keyRelease(platform::testing::scancodeOf(vk));
  pass();
}

// The best chain on the board: items of one colour, orthogonal neighbours, three or more,
// scored by the moss they stand on and their length.
inline std::vector<int> findChain() {
  std::map<std::pair<int, int>, int> at;
  for (int i = 1; i < kItemTableSize; ++i) {
    if (itemA[i] >= 1 && itemA[i] <= 5 && itemFalling[i] == 0 && itemCell[i] > 0) at[{itemX[i], itemY[i]}] = i;
  }
  std::vector<int> best, path;
  int bestScore = 0;
  std::function<void(int)> extend = [&](int item) {
    path.push_back(item);
    if (path.size() >= 3) {
      int score = static_cast<int>(path.size());
      for (int p : path) score += 4 * cellMoss[itemCell[p]];
      if (score > bestScore) {
        bestScore = score;
        best = path;
      }
    }
    if (path.size() < 6) {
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
  return best;
}

// A bomb to press on its own, as a one-item "chain".
inline std::vector<int> findBomb() {
  for (int i = 1; i < kItemTableSize; ++i) {
    if (itemA[i] == kKindBomb && itemFalling[i] == 0 && itemCell[i] > 0) return {i};
  }
  return {};
}

// Drags through the chain's items centre to centre, then lets go.
inline void drag(const std::vector<int>& chain) {
  std::vector<std::pair<int, int>> points;
  for (int item : chain) points.push_back({itemX[item], itemY[item]});
  platform::testing::mouseMove(points[0].first, points[0].second);
  pass();
  platform::testing::mouseButton(1, true);
  pass();
  for (std::size_t k = 1; k < points.size(); ++k) {
    platform::testing::mouseMove(points[k].first, points[k].second);
    pass();
  }
  platform::testing::mouseButton(1, false);
  pass();
}

}  // namespace harness
