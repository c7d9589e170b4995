// A scripted player on the real main loop: passes, clicks, key taps, drags, and the moves it
// picks on the live board.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "frontend/popup_state.h"
#include "match3/board_model.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "shell/game_state.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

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

// The real start-up, Space through the splash pages, the loading screen, until the menu's sign
// has slid in; false when the menu never came.
inline bool startToMenu() {
  using namespace platform::testing;
  startup();
  keyPress(scancodeOf(kVkSpace));
  if (!runUntil([] { return gScreen == kScreenLoading; }, 3000)) return false;
  keyRelease(scancodeOf(kVkSpace));
  if (!runUntil([] { return gScreen == kScreenMenu && gInputEnabled == 1; }, 600)) return false;
  idle(60);
  return true;
}

// From the menu, with a named current profile on level 1: the story page, the roadmap and its
// help, the story again and into level 1 with its help pages closed, chain mode chosen.
inline bool menuToFirstLevel() {
  clickAt(690, 190);
  if (!runUntil([] { return gScreen == kScreenStory && gFadeState == 1 && gFadeLevel >= 255; }, 80)) return false;
  clickAt(900, 730);
  if (!runUntil([] { return gScreen == kScreenRoadmap && gStatePopup == 112 && gRunPopup == 16; }, 100)) return false;
  tap(kVkEnter);
  if (!runUntil([] { return gStatePopup == 0; }, 60)) return false;
  clickAt(120, 720);
  if (!runUntil([] { return gScreen == kScreenStory && gFadeLevel >= 255; }, 80)) return false;
  clickAt(900, 730);
  if (!runUntil([] { return gScreen == kScreenGame; }, 60)) return false;
  for (int page = 0; page < 6 && runUntil([] { return gStatePopup == 447; }, 60); ++page) {
    runUntil([] { return gRunPopup == 16; }, 40);
    tap(kVkEnter);
    idle(4);
  }
  if (!runUntil([] { return gStatePopup == 0 && gGameFrame > 151 && gSettled == 1; }, 300)) return false;
  tap(kVk2);  // chain mode
  return true;
}

// Plays chains (a bomb when no chain is left) until the level is won; false when it never was.
inline bool playUntilWon() {
  for (int tries = 0; gLevelEnd == 0 && tries < 300; ++tries) {
    if (!runUntil([] { return gSettled == 1 || gLevelEnd != 0; }, 400)) return false;
    if (gLevelEnd != 0) break;
    std::vector<int> chain = findChain();
    if (chain.empty()) chain = findBomb();
    if (chain.empty()) {
      pass();
      continue;
    }
    drag(chain);
    idle(3);
  }
  return gLevelEnd > 0;
}

}  // namespace harness
