// The loading screen (screen -1): logo, sliding bar and the staged loading of the game's assets.
#pragma once

#include <functional>

extern int gRunLoadscreen;
extern int gLoadBarY;

// Loaders run at fixed frames of the loading screen (200, 225, 260, 305), and the main menu's
// prepare at its last frame; each subsystem registers its own.
void registerLoadingStage(int frame, std::function<void()> loader);
void registerMenuBackgroundLoader(std::function<void()> loader);

// The loading screen's fill width at frame n.
int loadingFillWidth(int n);

void screenLoadscreenLoad();
void screenLoadscreenPrepare();
void screenLoadscreenShow();
