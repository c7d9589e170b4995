// The shell's, the popup layer's and the saved data's globals as a fresh start leaves them, with
// the settings and the ten profiles bound to files in the given save folder.
#pragma once

#include <string>

#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "assets/sounds.h"
#include "frontend/popup_state.h"
#include "shell/game_state.h"

inline void resetToFreshStart(const std::string& saveFolder) {
  gInputEnabled = 0;
  gMouseX = gMouseY = gMouseHit = gMouseDown = gMouseHeld = gMouseWheel = 0;
  gKeyEnter = gKeyEsc = gKeyF1 = gKeyF2 = gKeyF3 = gKeyF4 = gKeyF5 = gKeyF6 = 0;
  gAppSuspended = 0;
  gPaused = -1;
  gFrameCount = 0;
  gDebugMode = gDebugDraw = 0;
  gLogCount = 0;
  gQuit = 0;
  gScreen = gPrevScreen = gNextScreen = 0;
  gFadeState = 1;
  gFadeLevel = 256;
  gRunPopup = gStatePopup = gPopupDirection = 0;
  gPopupLayer = 1;
  gCurPl = -1;
  gConfig = TConfig();
  gConfig.setUrl(saveFolder + "settings.txt");
  for (int i = 0; i <= 9; ++i) {
    gPlayers[i] = TSpieler();
    gPlayers[i].setUrl(saveFolder + "players" + std::to_string(i) + ".ppp");
  }
  gSfxPlayed.fill(0);
}
