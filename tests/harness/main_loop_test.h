// A harness test that drives the real main loop pass by pass, with the pointer and keys as the
// player uses them. A test that checks every frame overrides pass(); the shared driving helpers
// then go through it too.
#pragma once

#include <functional>

#include "shell/main_loop.h"
#include "tools/harness/game_driver.h"
#include "tests/harness/harness.h"

class MainLoopTest : public harness::GameTest {
 protected:
  void SetUp() override {
    harness::GameTest::SetUp();
    harness::setPassHook([this] { pass(); });
  }
  void TearDown() override {
    harness::setPassHook(nullptr);
    harness::GameTest::TearDown();
  }

  // One pass of the real main loop; events pushed before it arrive at its end.
  virtual void pass() { runOnePass(); }

  bool runUntil(const std::function<bool()>& done, int maxFrames) { return harness::runUntil(done, maxFrames); }
  void clickAt(int x, int y) { harness::clickAt(x, y); }
  void tap(int vk) { harness::tap(vk); }
};
