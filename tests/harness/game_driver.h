// Driving the whole game through its real input path: passes of the real main loop, with mouse
// and keys pushed as SDL events before each pass, and the way from the first start to the main
// menu and a first profile.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "assets/profile_slots.h"
#include "frontend/popup_state.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "shell/game_state.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

namespace game_driver {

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

// Presses on the first point, moves through the others one pass each, then lets go.
inline void drag(const std::vector<std::pair<int, int>>& points) {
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

// From the first start: Space skips the splash pages, the loading screen runs, and the main
// menu's sign has slid in. False when a stage never came.
inline bool startToMainMenu() {
  startup();
  if (gScreen != kScreenSplash) return false;
  platform::testing::keyPress(platform::testing::scancodeOf(kVkSpace));
  if (!runUntil([] { return gScreen == kScreenLoading; }, 200)) return false;
  platform::testing::keyRelease(platform::testing::scancodeOf(kVkSpace));
  if (!runUntil([] { return gScreen == kScreenMenu; }, 500)) return false;
  idle(60);
  return gInputEnabled == 1;
}

// On the main menu without a profile: "start game" asks for a name, which is typed and
// confirmed. False when the name entry never opened or never closed.
inline bool createFirstProfile(const std::string& name) {
  clickAt(690, 190);
  if (!runUntil([] { return gStatePopup == 105 && gRunPopup == 16; }, 40)) return false;
  platform::testing::typeText(name);
  idle(8);
  tap(kVkEnter);
  return runUntil([] { return gStatePopup == 0; }, 40);
}

}  // namespace game_driver
