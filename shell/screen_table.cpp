// Which prepare and frame function each screen id runs.
#include "match3/game_pictures.h"
#include "match3/level_preview.h"
#include "shell/game_state.h"
#include "shell/loading_screen.h"
#include "shell/screen_machine.h"
#include "shell/splash_pages.h"
#include "shell/startup.h"

namespace {

// The main menu and the roadmap enable the mouse when first prepared; the menu prepared by the
// loading screen shows at once, without a fade.
void prepareEmptyMenu(int id) {
  gInputEnabled = 1;
  gPaused = -1;
  gPrevScreen = gScreen;
  gScreen = id;
  if (gPrevScreen != -1) startFadeIn();
}

}  // namespace

void registerScreens() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerScreen(-2, screenVantoPrepare, screenSplashShow);
  registerScreen(-1, [](int) { screenLoadscreenPrepare(); }, screenLoadscreenShow);
  registerScreen(0, [](int) { prepareEmptyMenu(0); }, nullptr);
  registerScreen(13, [](int) { prepareEmptyMenu(13); }, nullptr);

  registerLoadingStage(225, match3stuff_load);
  registerLoadingStage(260, gamestuff_load);
  registerLoadingStage(305, load_for_preview_match3);
}
