// Definitions of the shell's global state and the numbered debug log.
#include "shell/game_state.h"

#include "platform/system.h"
#include "platform/text.h"

// Holds the shell's shared state at its starting values and numbers each debug line from one
// running counter.
int gMouseX = 0, gMouseY = 0, gMouseHit = 0, gMouseDown = 0, gMouseHeld = 0, gMouseWheel = 0;
int gKeyEnter = 0, gKeyEsc = 0, gKeyF1 = 0, gKeyF2 = 0, gKeyF3 = 0, gKeyF4 = 0, gKeyF5 = 0, gKeyF6 = 0;
int gInputEnabled = 0;

int gAppSuspended = 0;
// Running is -1, not 0, so compare with 1; a plain truth test holds in both states.
int gPaused = -1;
int gFrameCount = 0, gFps = 0, gFpsFrames = 0, gFpsLastTick = 0;
int gDebugMode = 0, gDebugDraw = 0;
int gLogCount = 0;
int gQuit = 0;

int gScreen = 0, gPrevScreen = 0, gNextScreen = 0;
int gFadeLevel = 0, gFadeState = 0;

void gameLog(const std::string& text) {
  ++gLogCount;
  debugLog(stringFromInt(gLogCount) + ": " + text);
}
