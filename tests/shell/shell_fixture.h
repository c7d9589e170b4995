// A harness test with the shell's state set back to what a fresh start has.
#pragma once

#include <string>

#include "tests/harness/fresh_game_state.h"
#include "tests/harness/harness.h"

class ShellTest : public harness::GameTest {
 protected:
  void SetUp() override {
    harness::GameTest::SetUp();
    resetToFreshStart(appDataFolder());
  }

  // The events pushed so far take effect, as at the end of a frame's wait.
  void endFrame() { platform::testing::pump(); }

  bool logged(const std::string& line) const {
    for (const auto& l : debugLines())
      if (l == line) return true;
    return false;
  }
};
