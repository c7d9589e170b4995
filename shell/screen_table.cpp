// Which prepare and frame function each screen id runs, what the loading screen loads when, and
// what the exit question saves.
#include "frontend/main_menu.h"
#include "frontend/popup_layer.h"
#include "frontend/roadmap.h"
#include "frontend/story_pages.h"
#include "match3/effects.h"
#include "match3/game_pictures.h"
#include "match3/game_screen.h"
#include "match3/level_preview.h"
#include "shell/game_state.h"
#include "shell/loading_screen.h"
#include "shell/main_loop.h"
#include "shell/screen_machine.h"
#include "shell/splash_pages.h"
#include "shell/startup.h"

// Connects the screen machine, the popup layer and the loading screen to the functions they call
// back, so those modules need not know the screens themselves. It has to run before the first
// screen is prepared through the table, because an id without an entry merely becomes current and
// shows an empty frame. The static flag turns a repeated call into a no-op.
void registerScreens() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerScreen(kScreenSplash, screenVantoPrepare, screenSplashShow);
  // The lambda drops the request's argument; the splash prepare takes it as its page number.
  registerScreen(kScreenLoading, [](int) { screenLoadscreenPrepare(); }, screenLoadscreenShow);
  registerScreen(kScreenMenu, [](int) { screenMainmenuPrepare(); }, screenMainmenuShow);
  registerScreen(kScreenGame, [](int) { screenGamePrepare(); }, [] { screenGameShow(); });
  registerScreen(kScreenRoadmap, [](int) { screenRoadmapPrepare(); }, screenRoadmapShow);
  registerScreen(kScreenStory, [](int) { screenStoryPrepare(); }, screenStoryShow);

  registerExitSave(saveForExit);
  registerMenuBackgroundLoader(reload_menu_BG);
  registerLoadingStage(200, [] {
    menustuff_load();
    menustuff_load_dynamic();
  });
  registerLoadingStage(225, match3stuff_load);
  registerLoadingStage(260, [] {
    gamestuff_load();
    effectstuff_load();
  });
  registerLoadingStage(305, load_for_preview_match3);
}
