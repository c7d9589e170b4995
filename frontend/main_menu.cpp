// The main menu: its prepare, its frame, and the menu's picture loaders.
#include "frontend/main_menu.h"

#include "assets/images.h"
#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "assets/sounds.h"
#include "assets/text_table.h"
#include "frontend/help_pages.h"
#include "frontend/player_popups.h"
#include "frontend/popup_layer.h"
#include "frontend/roadmap.h"
#include "frontend/story_pages.h"
#include "frontend/widgets.h"
#include "match3/board_model.h"
#include "match3/game_screen.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"
#include "shell/screen_machine.h"

// Runs the main menu as a prepare step and a frame function. The prepare step notes which screen
// is being left, releases that screen's pictures, loads the menu's own and resets the popup state.
// The frame function then paints from back to front, acts on button clicks by opening popups or
// changing the screen, and runs the popup layer last. Both read gPrevScreen: arriving from the
// loading screen skips most of the loading and starts the sliding sign. The current slot gCurPl
// picks the welcome line and the background.
int gMenuFrame = 0;

namespace {

// These sizes go to button(); the same numbers are the imgButton slots that menustuff_load fills
// with the large and the small picture.
constexpr int kLarge = 1;
constexpr int kSmall = 3;
constexpr int kSlideFrames = 40;

// Pictures loaded without centring are painted by their top left corner, which is why the lower
// border can be placed at 768 minus its height.
void load(TBild& picture, const std::string& path, int flags, bool centred) {
  picture.LoadFromDisk(path, flags);
  if (centred) picture.Center();
}

std::string text(const std::string& key) { return gLanguage.getValue(key); }

void startGame(const std::string& label) {
  gameLog("Button gedrueckt: " + label);
  // As the "player" button does: an unnamed current slot is none, and then the first named one
  // is taken, so the first-profile entry opens only when no profile exists at all.
  settleCurrentPlayer();
  if (gCurPl != -1) {
    if (gPlayers[gCurPl].StoryLevel > 1) {
      openPopup(kPopupResume);
    } else {
      changeScreen(kScreenStory, 0);
    }
    return;
  }
  // Slot 1 must be free for this call, as openProfileEntry refuses a slot that holds a name; with
  // no profile at all it is.
  openProfileEntry(1);
}

// The welcome text, and the profile's name, which is drawn as it stands.
void drawWelcomeLine() {
  // gCurPl is -1 while no profile is current, so the range is tested before it indexes gPlayers.
  if (gCurPl >= 1 && gCurPl <= kPlayerSlots) {
    drawTextLines(toUpperString(text("welcome")) + " ", gPlayers[gCurPl].name, gFontTitel, 512, 0);
  } else {
    drawTextLines(text("welcome") + " " + text("defaultplayer"), gFontTitel, 512, 0);
  }
}

// The label is filled in on each call, clicked or not, so the caller can pass one string to
// several buttons in turn.
bool smallButton(int x, int layer, const std::string& key, std::string& label) {
  label = text(key);
  if (button(x, 740, kSmall, layer, label) != kWidgetClicked) return false;
  gameLog("button gedrueckt: " + label);
  return true;
}

}  // namespace

void menustuff_load() {
  gameLog("-> menustuff_load()");
  // The roadmap's hit test uses this picture as the shape of the mouse pointer.
  load(imgColl3, "data/UI/coll3.png", -1, true);
  load(imgNiner, "data/UI/niner.png", 0, true);
  load(imgHelpTile, "data/UI/helptileexpl.png", 0, true);
  load(imgHelpStone, "data/UI/helpstoneexpl.png", 0, true);
  // drawPopupFrame paints these three at the screen centre and works out the title's height from
  // half the frame's height, so they have to be centred.
  load(imgPopupSmall, "data/UI/popupsmall.png", 0, true);
  load(imgPopupMedium, "data/UI/popupmedium.png", 0, true);
  load(imgPopupBig, "data/UI/popupbig.png", 0, true);
  load(imgOptionsTrack, "data/UI/optionstrack.png", 0, true);
  load(imgButton[1], "data/UI/buttonlarge.png", 0, true);
  load(imgButton[3], "data/UI/buttonsmall.png", 0, true);
  load(imgButton[5], "data/match3/gtbutt1.png", 0, true);
  load(imgButton[6], "data/match3/gtbutt2.png", 0, true);
  load(imgButton[7], "data/match3/gtbutt3.png", 0, true);
  for (int i = 6; i <= 8; ++i) load(imgBobButton[i], "data/UI/buttonlarge.png", 0, true);
  load(imgCheckBox, "data/UI/cb.png", 0, true);
  load(imgTick, "data/UI/h.png", 0, true);
  load(imgColl, "data/UI/coll.png", 0, false);
  load(imgKnob[10], "data/ui/bnmove2.png", 0, true);
  load(imgUiTopFull, "data/ui/uitopfull.png", 0, true);
  gameLog("<- menustuff_load()");
}

void menustuff_load_dynamic() {
  gameLog("-> menustuff_load_dynamic()");
  load(imgMenuChain, "data/UI/kette.png", 0, false);
  load(imgScores, "data/UI/scores.png", 0, true);
  load(imgMenuBorderUp, "data/UI/menuborderup.png", 0, false);
  load(imgMenuBorderDown, "data/UI/menuborderdown.png", 0, false);
  load(imgBar, "data/UI/bar.png", 0, true);
  load(imgCreatePlayer, "data/ui/createplayer.png", 0, true);
  load(imgPlayerMenu, "data/UI/playermenu.png", 0, true);
  // The logo keeps the position the loading screen gave it.
  load(imgLogo, "data/UI/logo3.png", -1, true);
  gameLog("<- menustuff_load_dynamic()");
}

// This list has to match the one in menustuff_load_dynamic: a picture added only there would not
// be released before the next prepare loads it again.
void menustuff_delete_dynamic() {
  gameLog("-> menustuff_delete_dynamic()");
  for (TBild* picture : {&imgScores, &imgMenuBorderUp, &imgMenuBorderDown, &imgMenuChain, &imgBar, &imgCreatePlayer,
                         &imgPlayerMenu, &imgLogo}) {
    picture->Unload();
  }
  gameLog("<- menustuff_delete_dynamic()");
}

std::string getCurrentBG(int level) {
  const std::string n = stringFromInt(level);
  gameLog("-> getCurrentBG(" + n + ")");
  std::string path = "data/bg/menubgalt.jpg";
  // Subtracting 1 first keeps the tenth level in its own stage: level 10 gives 9 / 10 + 1 = 1,
  // level 11 gives 10 / 10 + 1 = 2. Levels such as 0 or 101 keep the default path.
  if (level >= 1 && level <= 100) path = "data/bg/bg" + stringFromInt((level - 1) / 10 + 1) + ".jpg";
  gameLog("<- getCurrentBG(" + n + ")");
  return path;
}

// The slot is read at the time of the call, so a caller that changes gCurPl does so first.
// deleteCurrentProfile relies on this to get the default picture once no profile is left.
void reload_menu_BG() {
  gameLog("-> reload_menu_BG()");
  imgMenuBG.Unload();
  if (gCurPl >= 1 && gCurPl <= kPlayerSlots) {
    imgMenuBG.LoadFromDisk(getCurrentBG(gPlayers[gCurPl].StoryLevel), -1);
  } else {
    imgMenuBG.LoadFromDisk("data/bg/menubgalt.jpg", 0);
  }
  gameLog("<- reload_menu_BG()");
}

void screenMainmenuPrepare() {
  gameLog("-> screenMainmenuPrepare()");
  // gScreen still names the screen being left here; it is copied before the last line overwrites
  // it.
  gPrevScreen = gScreen;
  const int prev = gPrevScreen;
  const bool afterLoading = prev == kScreenLoading;
  // The loading screen and the roadmap have loaded the background already.
  if (!afterLoading && prev != kScreenRoadmap) reload_menu_BG();
  // Coming from the loading screen, the menu pictures are neither released nor loaded here, so
  // they must be in memory by then.
  if (!afterLoading) menustuff_delete_dynamic();
  if (prev == kScreenRoadmap) screenRoadmapResetGfx();
  if (prev == kScreenStory) unloadStoryPage();
  if (prev == kScreenGame) deletegamestuff_dynamic();
  gcCollect();
  if (!afterLoading) menustuff_load_dynamic();
  gHelpPage = 1;
  gInputEnabled = 1;
  // A popup that was up when the screen changed ends here; runPopups clears its id on the next
  // frame.
  gRunPopup = 0;
  gPaused = -1;
  gMenuFrame = 0;
  // The title music already plays after the roadmap and the loading screen.
  if (!afterLoading && prev != kScreenRoadmap) {
    gConfig.musiklaut = 0;
    playMusic("titel.ogg");
  }
  gameLog("<- screenMainmenuPrepare()");
  if (!afterLoading) startFadeIn();
  gScreen = 0;
}

void screenMainmenuShow() {
  ++gMenuFrame;
  float slide = 0;
  int signLayer = 1;
  // The first menu of a run lowers its sign into place; its two buttons wake at the end.
  if (gPrevScreen == kScreenLoading && gMenuFrame <= kSlideFrames) {
    // The offset shrinks evenly to nothing: a sign 400 high starts at 390 in frame 1, is at 200 in
    // frame 20 and at 0 in frame 40, so it does not jump when the slide ends.
    slide = imgMenuChain.H - (imgMenuChain.H / kSlideFrames) * static_cast<float>(gMenuFrame);
    // Layer 0 equals neither value that gPopupLayer takes below. The start and champions buttons
    // are the ones drawn with it.
    signLayer = 0;
  }
  gFxAlpha = 1;

  imgMenuBG.PaintXY(0, 0);
  setBlendMode(3);
  setDrawAlpha(1);
  setDrawScale(1, 1);
  imgMenuChain.PaintXY(610, -slide);
  imgMenuBorderDown.PaintXY(0, 768 - imgMenuBorderDown.H);
  imgLogo.Paint();
  setDrawRotation(0);
  setDrawAlpha(1);

  // Set before the buttons are drawn, so a click further down that opens a popup changes the layer
  // only from the next frame on.
  gPopupLayer = gRunPopup > 0 ? 2 : 1;

  const std::string start = toUpperString(text("startgame"));
  // The slide is taken off the button's height as well, so it travels with the sign.
  if (button(690, static_cast<int>(190 - slide), kLarge, signLayer, start) == kWidgetClicked) startGame(start);
  const std::string options = text("options");
  if (button(700, static_cast<int>(325 - slide), kLarge, 1, options) == kWidgetClicked) {
    gameLog("button gedrueckt: " + options);
    openPopup(kPopupOptions);
  }

  setDrawScale(1, 1);
  // Painted after the sign and its buttons, so that they come down from behind the upper border.
  imgMenuBorderUp.PaintXY(0, 0);
  drawWelcomeLine();

  setDrawAlpha(1);
  std::string label;
  if (smallButton(95, 1, "player", label)) playerButtonAction();
  if (smallButton(265, signLayer, "champions", label)) openPopup(kPopupChampions);
  if (smallButton(755, 1, "credits", label)) openPopup(kPopupCredits);
  if (smallButton(925, 1, "end", label)) openPopup(kPopupExit);

  // Runs last so that a popup covers the menu. One opened by a click above already takes its first
  // step in this frame, from count 1 to 2.
  runPopups();
}
