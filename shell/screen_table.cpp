// Which prepare and frame function each screen id runs, and what the loading screen loads when.
#include "frontend/main_menu.h"
#include "frontend/roadmap.h"
#include "frontend/story_pages.h"
#include "match3/effects.h"
#include "match3/game_pictures.h"
#include "match3/game_screen.h"
#include "match3/level_preview.h"
#include "shell/loading_screen.h"
#include "shell/screen_machine.h"
#include "shell/splash_pages.h"
#include "shell/startup.h"

void registerScreens() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerScreen(-2, screenVantoPrepare, screenSplashShow);
  registerScreen(-1, [](int) { screenLoadscreenPrepare(); }, screenLoadscreenShow);
  registerScreen(0, [](int) { screenMainmenuPrepare(); }, screenMainmenuShow);
  registerScreen(12, [](int) { screenGamePrepare(); }, [] { screenGameShow(); });
  registerScreen(13, [](int) { screenRoadmapPrepare(); }, screenRoadmapShow);
  registerScreen(14, [](int) { screenStoryPrepare(); }, screenStoryShow);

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
