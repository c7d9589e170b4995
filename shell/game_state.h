// The shell's global state that every subsystem reads: input snapshot, screen state, frame clocks,
// developer switches, and the numbered debug log.
#pragma once

#include <string>

// Input snapshot, renewed at the start of every pass.
extern int gMouseX, gMouseY, gMouseHit, gMouseDown, gMouseHeld, gMouseWheel;
extern int gKeyEnter, gKeyEsc, gKeyF1, gKeyF2, gKeyF3, gKeyF4, gKeyF5, gKeyF6;
extern int gInputEnabled;

// Loop and window state.
extern int gAppSuspended;  // 0 active, 1 activation lost, 2 loss handled
extern int gPaused;        // 1 paused, -1 running
extern int gFrameCount, gFps, gFpsFrames, gFpsLastTick;
extern int gDebugMode, gDebugDraw;
extern int gLogCount;
extern int gQuit;

// Screen ids; kScreenQuit is only ever a target.
constexpr int kScreenSplash = -2;
constexpr int kScreenLoading = -1;
constexpr int kScreenMenu = 0;
constexpr int kScreenGame = 12;
constexpr int kScreenRoadmap = 13;
constexpr int kScreenStory = 14;
constexpr int kScreenQuit = -999;

// Screen machine.
extern int gScreen, gPrevScreen, gNextScreen;
extern int gFadeLevel, gFadeState;  // gFadeState 1 fading in, 2 fading out

// Numbers the line and hands it to the platform's debug output.
void gameLog(const std::string& text);
