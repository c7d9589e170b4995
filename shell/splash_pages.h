// The branding pages shown before the loading screen, configured by
// "data/branding/splashconfig.txt".
#pragma once

#include <string>
#include <vector>

#include "platform/graphics.h"

constexpr int kSplashSlots = 7;  // pages 1..6; index 0 stays empty

extern std::string gSplashFile[kSplashSlots];
extern int gSplashTime[kSplashSlots];
extern int gSplashSkip[kSplashSlots];
extern Image gSplashImage[kSplashSlots];
extern int gSplashPageCount, gSplashPage, gSplashFrame;

// Applies configuration lines to the page tables (which keep what a record does not mention)
// and returns the page count.
int applySplashConfigLines(const std::vector<std::string>& lines);
void loadSplashConfig();
void screenVantoPrepare(int page);
void screenSplashShow();
// The loading screen drops the page images when it ends.
void releaseSplashImages();
