// The level-start banner, the top-bar texts and the game-type buttons of the game screen.
#include "match3/hud_drawing.h"

#include <string>

#include "assets/images.h"
#include "assets/profile_slots.h"
#include "frontend/popup_layer.h"
#include "frontend/popup_state.h"
#include "frontend/widgets.h"
#include "match3/board_model.h"
#include "match3/floating_texts.h"
#include "match3/game_screen.h"
#include "match3/resolve_selection.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"

std::array<std::array<TBild, kClockColon + 1>, kClockDigitSets + 1> imgClockDigits;

namespace {

constexpr int kBlendAlpha = 3;
constexpr int kBlendLight = 4;
constexpr int kLiveFrame = 150;      // from here the board and the buttons react
constexpr int kMenuLiveFrame = 140;  // after this Esc and the menu button work

TSpieler* currentPlayer() { return gCurPl >= 1 && gCurPl <= kPlayerSlots ? &gPlayers[gCurPl] : nullptr; }

void setGameType(TSpieler* player, int type) {
  if (!player) return;
  const int before = player->gtGameType;
  player->gtGameType = type;
  if (swapA > 0) {
    swapA = 0;
    swapB = 0;
  }
  // A chain half dragged in one type must not be flooded or cleared by the next one.
  if (type != before) Match3_DropSelection();
}

struct TypeButton {
  int x;
  int image;
  int type;
};
// Left to right: swap, chain, group, as the keys 1, 2 and 3.
constexpr TypeButton kTypeButtons[] = {{402, 5, 3}, {514, 6, 1}, {626, 7, 2}};
constexpr int kTypeButtonY = 726;

void wheelAndKeys(TSpieler* player) {
  if (gScreen == 12 && player && gMouseWheel != 0) {
    int type = player->gtGameType + (gMouseWheel > 0 ? 1 : -1);
    if (type > 3) type = 1;
    if (type < 1) type = 3;
    setGameType(player, type);
  }
  // Tested in this order, so the highest of several keys pressed since the last frame wins.
  if (keyHit(kVk1) > 0) setGameType(player, 3);
  if (keyHit(kVk2) > 0) setGameType(player, 1);
  if (keyHit(kVk3) > 0) setGameType(player, 2);
}

void typeButtons(TSpieler* player, int layer) {
  for (const TypeButton& b : kTypeButtons) {
    if (button(b.x, kTypeButtonY, b.image, layer, "") == 3) {
      gameLog("Button: gametype = " + stringFromInt(b.type) + " gedrückt");
      setGameType(player, b.type);
    }
  }
}

void highlightCurrentType(const TSpieler* player, float a0, bool inert) {
  setBlendMode(kBlendLight);
  const float pulse = 0.3f + 0.3f * static_cast<float>(sinDegrees(7.0 * gFrameCount));
  setDrawAlpha(a0 * (inert || gRunPopup > 0 ? 0.3f : pulse));
  if (player) {
    for (const TypeButton& b : kTypeButtons) {
      if (b.type == player->gtGameType) imgButton[b.image].PaintXY(b.x, kTypeButtonY);
    }
  }
  setDrawAlpha(a0);
  setBlendMode(kBlendAlpha);
}

void escAndMenuButton() {
  if (gLevelEnd == 0 && gRunPopup == 0 && gKeyEsc == 1 && gGameFrame > kMenuLiveFrame) {
    gKeyEsc = 0;
    openPopup(kPopupIngameMenu);
  }
  const float w = imgMenuBtnHover.W / 2, h = imgMenuBtnHover.H / 2;
  const bool live = gRunPopup == 0 && gLevelEnd == 0 && gPaused == -1 && gGameFrame > kMenuLiveFrame;
  const bool over = 967 - w < gMouseX && gMouseX < 967 + w && 29 - h < gMouseY && gMouseY < 29 + h;
  if (!live || !over) return;
  imgMenuBtnHover.PaintXY(967, 29);
  if (gMouseHit == 1) openPopup(kPopupIngameMenu);
}

}  // namespace

int drawGameOnBanner() {
  if (gGameFrame >= kLiveFrame) return 0;
  if (gGameFrame > 50 && gGameFrame <= 140) {
    // Fades in while it shrinks from almost twice its size, then stands.
    float a = (gGameFrame - 50) * 0.025f;
    if (a > 1) a = 1;
    setDrawScale(2 - a, 2 - a);
    setDrawAlpha(a);
    imgGameOn.PaintXY(512, 384);
  }
  if (gGameFrame > 140) {
    setDrawScale(1, 1);
    setDrawAlpha((150 - gGameFrame) * 0.1f);
    imgGameOn.PaintXY(512, 384);
  }
  setDrawAlpha(1);
  setDrawScale(1, 1);
  return 0;
}

int drawIngameHud() {
  setDrawAlpha(1);
  imgMenuBtn.PaintXY(967, 29);
  gFontHeadbar.DrawText(stringFromInt(gMossLeft), 112, 13, 1, 0);
  const TSpieler* player = currentPlayer();
  if (!player) return 0;
  // Centred by its width in the dialog font, though drawn in the head-bar font.
  const std::string points = stringFromInt(player->StoryPoints + player->LevelPoints);
  const int w = gFontDialog.GetTxtWidth(points);
  gFontHeadbar.DrawText(points, static_cast<float>(840 - w / 2), 13, 1, 0);
  gFontHeadbar.DrawText(formatTime(player->time), 238, 13, 1, 0);
  return 0;
}

int ingameGametypeButtons() {
  const float a0 = getDrawAlpha();
  TSpieler* player = currentPlayer();
  wheelAndKeys(player);
  const bool inert = gLevelEnd > 0 || gGameFrame < kLiveFrame;
  typeButtons(player, inert ? -1 : 1);
  highlightCurrentType(player, a0, inert);
  escAndMenuButton();
  return 0;
}

int drawClockDigits(int x, int y, int imageSet) {
  const TSpieler* player = currentPlayer();
  if (!player || imageSet < 1 || imageSet > kClockDigitSets) return 0;
  float at = static_cast<float>(x);
  for (const char c : formatTime(player->time)) {
    int glyph = -1;
    if (c >= '0' && c <= '9') glyph = c - '0';
    if (c == ':') glyph = kClockColon;
    // A minus sign of a negative time has no picture.
    if (glyph < 0) continue;
    TBild& picture = imgClockDigits[imageSet][glyph];
    picture.PaintXY(at, static_cast<float>(y));
    at += picture.W;
  }
  return 0;
}
