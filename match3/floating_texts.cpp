// Floating point texts, the level clock and the time format of the game screen.
#include "match3/floating_texts.h"

#include "assets/profile_slots.h"
#include "match3/board_model.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/game_fonts.h"
#include "shell/main_loop.h"

std::array<int, kFloatingTextSlots + 1> ftX{}, ftY{}, ftAge{};
std::array<std::string, kFloatingTextSlots + 1> ftText{};
int gClockLastTick = 0;

int addFloatingText(int x, int y, const std::string& text) {
  int slot = kFloatingTextSlots;
  for (int s = 1; s <= kFloatingTextSlots; ++s) {
    if (ftAge[s] == 0) {
      slot = s;
      break;
    }
  }
  ftAge[slot] = 1;
  ftText[slot] = text;
  ftX[slot] = x;
  ftY[slot] = y;
  return 0;
}

int drawFloatingTexts() {
  const float a0 = getDrawAlpha();
  for (int s = 1; s <= kFloatingTextSlots; ++s) {
    if (ftAge[s] <= 0) continue;
    ftAge[s] += 1;
    ftY[s] -= 1;
    // Past age 22 the cosine turns negative: the platform clamps it, so the text is gone
    // while it still holds its slot.
    setDrawAlpha(a0 * static_cast<float>(cosDegrees(4.0 * ftAge[s])));
    gFontText.DrawText(ftText[s], static_cast<float>(ftX[s]), static_cast<float>(ftY[s]), 1, 0);
    if (ftAge[s] == kFloatingTextLife) ftAge[s] = 0;
  }
  setDrawAlpha(a0);
  return 0;
}

int clearFloatingTexts() {
  for (int s = 1; s <= kFloatingTextSlots; ++s) ftAge[s] = 0;
  return 0;
}

int tickLevelClock() {
  const int t = timerTicks(gClockTimer);
  if (t <= gClockLastTick) return 0;
  // However many ticks passed since the last call, one second is counted: time spent
  // paused or behind a popup is not the player's.
  gClockLastTick = t;
  if (gLevelEnd == 0 && gCurPl >= 1 && gCurPl <= kPlayerSlots) gPlayers[gCurPl].time += 1;
  return 0;
}

std::string formatTime(int seconds) {
  const int h = seconds / 3600;
  const int m = (seconds / 60) % 60;
  const int c = seconds % 60;
  return stringFromInt(h / 10) + stringFromInt(h % 10) + ":" + stringFromInt(m / 10) + stringFromInt(m % 10) +
         ":" + stringFromInt(c / 10) + stringFromInt(c % 10);
}
