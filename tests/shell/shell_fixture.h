// A harness test with the shell's state set back to what a fresh start has.
#pragma once

#include <string>

#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "frontend/popup_state.h"
#include "shell/game_state.h"
#include "tests/harness/harness.h"

class ShellTest : public harness::GameTest {
 protected:
  void SetUp() override {
    harness::GameTest::SetUp();
    gInputEnabled = 0;
    gMouseX = gMouseY = gMouseHeld = 0;
    gAppSuspended = 0;
    gPaused = -1;
    gFrameCount = 0;
    gScreen = 0;
    gQuit = 0;
    gFadeState = 1;
    gFadeLevel = 256;
    gLogCount = 0;
    gKeyEnter = gKeyEsc = gKeyF1 = gKeyF2 = gKeyF3 = gKeyF4 = gKeyF5 = gKeyF6 = 0;
    gDebugMode = gDebugDraw = 0;
    gRunPopup = gStatePopup = 0;
    gCurPl = -1;
    gConfig = TConfig();
    gConfig.setUrl(appDataFolder() + "settings.txt");
    for (int i = 0; i <= 9; ++i) {
      gPlayers[i] = TSpieler();
      gPlayers[i].setUrl(appDataFolder() + "players" + std::to_string(i) + ".ppp");
    }
  }

  // The events pushed so far take effect, as at the end of a frame's wait.
  void endFrame() { platform::testing::pump(); }

  bool logged(const std::string& line) const {
    for (const auto& l : debugLines())
      if (l == line) return true;
    return false;
  }
};
