// A harness test that drives the real main loop pass by pass, with the pointer and keys as the
// player uses them.
#pragma once

#include <functional>

#include "platform/testing.h"
#include "shell/main_loop.h"
#include "tests/harness/harness.h"

class MainLoopTest : public harness::GameTest {
 protected:
  // One pass of the real main loop; events pushed before it arrive at its end.
  virtual void pass() { runOnePass(); }

  // Runs passes until the condition holds; false when it never did.
  bool runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      pass();
    }
    return done();
  }

  void clickAt(int x, int y) {
    platform::testing::mouseMove(x, y);
    pass();
    platform::testing::mouseButton(1, true);
    pass();
    platform::testing::mouseButton(1, false);
    pass();
  }

  void tap(int vk) {
    platform::testing::keyPress(platform::testing::scancodeOf(vk));
    pass();
    platform::testing::keyRelease(platform::testing::scancodeOf(vk));
    pass();
  }
};
