// Opening the display and switching between window and full screen.
#include "shell/window_mode.h"

#include "assets/settings.h"
#include "platform/graphics.h"
#include "shell/game_state.h"

int gHwnd = 0;

namespace {

constexpr const char* kIconFile = "icon32.ico";

void openWindowed() {
  openGraphics(1024, 768, 0, 60, 0);
  gHwnd = windowHandle();
  addMinimizeBox(gHwnd);
}

void openFullscreen() {
  openGraphics(1024, 768, 32, 60, 0);
  gHwnd = windowHandle();
}

}  // namespace

void initGraphicsMode() {
  // Any value but 1 opens a window, so a damaged settings file still gives a display.
  if (gConfig.fullscreen == 1) {
    openFullscreen();
  } else {
    openWindowed();
  }
  setWindowIcon(kIconFile, gHwnd);
}

void toggleFullscreen() {
  gPaused = 1;
  if (gConfig.fullscreen == 1) {
    openWindowed();
    gConfig.fullscreen = 0;
  } else {
    openFullscreen();
    gConfig.fullscreen = 1;
  }
  setWindowIcon(kIconFile, gHwnd);
}
