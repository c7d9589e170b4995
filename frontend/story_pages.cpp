// The story pages: which page shows, its music, and where "continue" leads.
#include "frontend/story_pages.h"

#include <string>

#include "assets/images.h"
#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "assets/sounds.h"
#include "frontend/main_menu.h"
#include "frontend/popup_layer.h"
#include "frontend/screen_text.h"
#include "frontend/widgets.h"
#include "match3/board_model.h"
#include "match3/effects.h"
#include "match3/floating_texts.h"
#include "platform/system.h"
#include "shell/game_state.h"
#include "shell/screen_machine.h"

namespace {

constexpr int kLastPage = 12;

TSpieler* currentProfile() { return gCurPl >= 1 && gCurPl <= kPlayerSlots ? &gPlayers[gCurPl] : nullptr; }

// Where "continue" leads from a page: the introduction to the map, the page before level 1 into
// the game, the closing page back to the menu, a stage page into the game when the level to play
// is the newest one.
int screenAfterPage(TSpieler& player) {
  switch (player.StoryPage) {
    case 1: return kScreenRoadmap;
    case 2: return kScreenGame;
    case kLastPage: player.Level = 1; return kScreenMenu;
    default: return player.Level == player.StoryLevel ? kScreenGame : kScreenRoadmap;
  }
}

}  // namespace

void loadStoryPage() {
  TSpieler* player = currentProfile();
  if (!player) return;
  imgStory.LoadFromDisk("data/story/story" + std::to_string(player->StoryPage) + ".jpg", -1);
}

void unloadStoryPage() { imgStory.Unload(); }

void screenStoryPrepare() {
  imgMenuBG.Unload();
  menustuff_delete_dynamic();
  unloadStoryPage();
  gcCollect();
  gStatePopup = 0;
  gRunPopup = 0;
  clearFloatingTexts();
  clearEffects();
  loadStoryPage();
  gScreen = kScreenStory;
  gConfig.musiklaut = 0;
  playMusic("introstory.ogg");
  startFadeIn();
}

void screenStoryShow() {
  gFxAlpha = 1;
  imgStory.PaintXY(0, 0);
  gPopupLayer = gStatePopup > 0 ? 2 : 1;
  if (button(900, 730, 3, 1, uiText("continue")) == kWidgetClicked) {
    TSpieler* player = currentProfile();
    if (player) {
      player->isStoryPageShow = 0;
      changeScreen(screenAfterPage(*player), 0);
    } else {
      changeScreen(kScreenMenu, 0);
    }
  }
  runPopups();
}
