// The options, credits, exit, new-game, resume, in-game-menu and roadmap-help popups.
#include "frontend/dialogs.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "assets/images.h"
#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "assets/sounds.h"
#include "assets/text_table.h"
#include "frontend/help_pages.h"
#include "frontend/popup_layer.h"
#include "frontend/widgets.h"
#include "platform/graphics.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"
#include "shell/screen_machine.h"
#include "shell/window_mode.h"

namespace {

constexpr int kSmall = 3;  // small button image
constexpr int kPopupButtons = 2;
constexpr int kKnob = 10;
constexpr int kClosing = 2;

std::string text(const std::string& key) { return gLanguage.getValue(key); }

void drawCentred(TBitmapFont& font, const std::string& line, float y) {
  font.DrawText(line, static_cast<float>(512 - font.GetTxtWidth(line) / 2), y, 1, 0);
}

bool clicked(int x, int y, const std::string& key) { return button(x, y, kSmall, kPopupButtons, text(key)) == kWidgetClicked; }

// Keys never act while a fade-out runs: a held Enter would repeat a screen change every frame.
bool keysLive() { return gRunPopup == kPopupOpen && gFadeState == 1; }
bool enterPressed() { return keysLive() && gKeyEnter == 1; }
bool escPressed() { return keysLive() && gKeyEsc == 1; }

void closePopup() { gPopupDirection = kClosing; }

TSpieler* currentProfile() {
  if (gCurPl < 1 || gCurPl > kPlayerSlots) return nullptr;
  return &gPlayers[gCurPl];
}

int clampVolume(int v) { return std::clamp(v, 0, kVolumeMax); }

// One volume slider: heading, track, end labels and the knob, which follows the pointer while
// it is dragged (and the other knob is not).
void volumeSlider(const std::string& headingKey, int trackY, int& volume, int& dragThis, const int& dragOther) {
  drawCentred(gFontText, text(headingKey), static_cast<float>(trackY - 58));
  imgOptionsTrack.PaintXY(512, static_cast<float>(trackY));
  const std::string quiet = text("quiet");
  gFontText24.DrawText(quiet, static_cast<float>(322 - gFontText24.GetTxtWidth(quiet)), static_cast<float>(trackY - 20), 1, 0);
  gFontText24.DrawText(text("loud"), 702, static_cast<float>(trackY - 20), 1, 0);
  volume = clampVolume(volume);
  if (sliderKnob(volume + 372, trackY + 3, kKnob, kPopupButtons) == kWidgetHeld && dragOther == 0) dragThis = 1;
  if (dragThis == 1) volume = clampVolume(gMouseX - 372);
}

void fullscreenBox() {
  imgCheckBox.PaintXY(442, 480);
  gFontText.DrawText(text("fullscreen"), 479, 460, 1, 0);
  const bool dragging = gSliderDragSound == 1 || gSliderDragMusic == 1;
  if (!dragging && std::abs(gMouseX - 442) < 20 && std::abs(gMouseY - 480) < 20) {
    setBlendMode(4);
    imgCheckBox.PaintXY(442, 480);
    setBlendMode(3);
    // The press stays for the pause overlay that the switch brings up.
    if (gMouseHit == 1) toggleFullscreen();
  }
  if (gConfig.fullscreen == 1) imgTick.PaintXY(448, 474);
}

// Where the frame's top edge would be if drawn centred at y 384; titles are placed from it.
float smallFrameTop(const TBild& frame) { return 384 - frame.H / 2; }

}  // namespace

void optionsPopup() {
  setDrawScale(1, 1);
  drawPopupFrame(1, text("options"));
  volumeSlider("sound", 384, gConfig.soundlaut, gSliderDragSound, gSliderDragMusic);
  volumeSlider("music", 289, gConfig.musiklautsoll, gSliderDragMusic, gSliderDragSound);
  fullscreenBox();
  if (gMouseDown == 0) gSliderDragSound = gSliderDragMusic = 0;
  const bool ok = clicked(512, 564, "ok");
  if ((ok || escPressed() || enterPressed()) && gRunPopup == kPopupOpen) {
    gConfig.SaveToDisk();
    closePopup();
  }
}

void creditsPopup() {
  drawPopupFrame(1, text("creditstitle"));
  drawTextLines(text("creditstext"), gFontText, 512, 214);
  if (clicked(512, 610, "ok") || escPressed() || enterPressed()) closePopup();
}

void roadmapHelpPopup() {
  setDrawScale(1, 1);
  drawPopupFrame(1, text("helproadmaptitle"));
  drawTextLines(text("helproadmaptext"), gFontText, 512, 226);
  if (clicked(512, 586, "ok") || escPressed() || enterPressed()) closePopup();
}

void exitQuestion() {
  setDrawScale(1.3f, 1);
  imgPopupSmall.PaintXY(512, 384);
  setDrawScale(1, 1);
  const float top = smallFrameTop(imgPopupSmall);
  drawCentred(gFontDialog, text("exitquestion"), top + 55);
  const float lineHeight = static_cast<float>(gFontDialog.GetFontHeight() + 4);
  drawCentred(gFontText, text("exitsure"), top + 37 + 2 * lineHeight);
  drawCentred(gFontText, text("exitsave"), top + 37 + 3 * lineHeight);
  if (clicked(427, 484, "back") || escPressed()) closePopup();
  // Once the quit is requested the fade-out gates both the button and Enter, so this runs once.
  if (clicked(597, 484, "ok") || enterPressed()) {
    if (TSpieler* p = currentProfile()) p->SaveToDisk();
    stopMusic();
    changeScreen(-999, 0);
  }
}

void newGameQuestion() {
  setDrawScale(1, 1);
  drawPopupFrame(0, text("newgame"));
  drawCentred(gFontText, text("newgame2"), 289);
  drawCentred(gFontText, text("newgame3"), 324);
  drawCentred(gFontText, text("newgame4"), 394);
  if (lateButton(427, 484, kSmall, kPopupButtons, text("yes")) == kWidgetClicked) {
    if (TSpieler* p = currentProfile()) {
      p->NewKorvalo();
      changeScreen(14, 0);
    } else {
      closePopup();
    }
  }
  if (clicked(597, 484, "no") || escPressed() || enterPressed()) gStatePopup = kPopupResume;
}

void resumeQuestion() {
  setDrawScale(1, 1);
  drawPopupFrame(0, text("resumegame"));
  drawCentred(gFontText, text("wantresume"), 294);
  drawCentred(gFontText, text("wantresume2"), 339);
  if (clicked(427, 484, "newgame")) gStatePopup = kPopupNewGame;
  if (clicked(597, 484, "resumegame")) {
    if (TSpieler* p = currentProfile()) {
      p->checkStoryPage();
      // Without a suspended level the roadmap starts from the story's level.
      p->Level = p->resumeLevel >= 1 && p->resumeLevel <= 100 ? p->resumeLevel : p->StoryLevel;
      changeScreen(p->isStoryPageShow == 1 ? 14 : 13, 0);
    } else {
      closePopup();
    }
  }
  if (clicked(512, 419, "back") || escPressed() || enterPressed()) closePopup();
}

void ingameMenu() {
  setDrawScale(1, 1);
  imgPopupSmall.PaintXY(512, 369);
  drawCentred(gFontDialog, text("menu"), smallFrameTop(imgPopupSmall) + 55);
  if (clicked(592, 434, "help")) {
    gHelpPage = 1;
    gHelpPaging = 1;
    gStatePopup = kPopupHelp;
  }
  if (clicked(432, 364, "roadmap")) {
    if (TSpieler* p = currentProfile()) {
      p->SuspendLevel();
      p->SaveToDisk();
    }
    changeScreen(13, 0);
  }
  if (clicked(592, 364, "options")) gStatePopup = kPopupOptions;
  if (clicked(432, 434, "menu")) {
    if (TSpieler* p = currentProfile()) {
      p->SuspendLevel();
      p->SaveToDisk();
    }
    changeScreen(0, 0);
  }
  // Esc does not wait for the count: the menu can be left while it is still opening.
  const bool esc = gKeyEsc == 1 && gFadeState == 1;
  if (clicked(512, 499, "continue") || esc) {
    closePopup();
    gPaused = -1;
    gKeyEsc = 0;
  }
}
