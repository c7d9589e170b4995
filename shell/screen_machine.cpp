// Screen changes and the fade through black between screens.
#include "shell/screen_machine.h"

#include <map>

#include "platform/graphics.h"
#include "platform/input.h"
#include "shell/game_state.h"

int gNextScreenArg = 0;

namespace {

struct Screen {
  ScreenPrepare prepare;
  ScreenFrame frame;
};

std::map<int, Screen>& screens() {
  static std::map<int, Screen> table;
  return table;
}

}  // namespace

void registerScreen(int id, ScreenPrepare prepare, ScreenFrame frame) {
  screens()[id] = Screen{std::move(prepare), std::move(frame)};
}

void changeScreen(int target, int argument) {
  gNextScreen = target;
  gNextScreenArg = argument;
  gFadeState = 2;
  gFadeLevel = 256;
  // Nothing later in this frame may see the click that asked for the change.
  gMouseHit = 0;
  flushKeys();
}

void startFadeIn() {
  gFadeLevel = 0;
  gFadeState = 1;
}

void prepareScreen(int id, int argument) {
  if (id == kScreenQuit) {
    gQuit = 1;
    return;
  }
  auto it = screens().find(id);
  if (it != screens().end() && it->second.prepare) {
    it->second.prepare(argument);
    return;
  }
  // A screen that is not built yet: it becomes current and shows an empty frame.
  gPrevScreen = gScreen;
  gScreen = id;
  startFadeIn();
}

void updateScreenFade() {
  if (gFadeState == 2) {
    if (gFadeLevel > -32) gFadeLevel -= 32;
    // The prepare ends with startFadeIn, so it runs exactly once per request.
    if (gFadeLevel == -32) prepareScreen(gNextScreen, gNextScreenArg);
  } else if (gFadeLevel < 255) {
    gFadeLevel += 32;
  }
  setDrawColor(gFadeLevel, gFadeLevel, gFadeLevel);
}

void runCurrentScreenFrame() {
  auto it = screens().find(gScreen);
  if (it != screens().end() && it->second.frame) it->second.frame();
}
