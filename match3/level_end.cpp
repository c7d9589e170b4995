// The win sequence: a counter in gLevelEnd that fades the board out, pays the bonuses once,
// fades the score panel's lines in and waits for "ok", then records the level and moves on.
#include "match3/level_end.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/best_times.h"
#include "assets/images.h"
#include "assets/profile_slots.h"
#include "assets/sounds.h"
#include "assets/text_table.h"
#include "frontend/widgets.h"
#include "match3/board_model.h"
#include "platform/graphics.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"
#include "shell/screen_machine.h"

// These four results are written once by scoreLevel and read again on every later panel frame, so
// the lines stay the same while the player waits.
int winTimeBonus = 0;
int winBonusMinutes = 0;
int winNewBest = 0;
int winBestBonus = 0;

namespace {

// The counter stops here by itself; only the player's confirmation lifts it to 200.
constexpr int kWaitingAt = 199;
constexpr int kConfirmed = 200;
// This is the first counter value at which drawPanel runs. The counter moves on every unpaused
// frame and paused frames skip the panel, so the value is met once and the bonuses are paid once.
constexpr int kScoringAt = 81;
// The last panel line starts at 140 and is opaque at 150, so the button appears when everything
// can be read.
constexpr int kOkFrom = 151;

TSpieler* currentProfile() {
  if (gCurPl < 1 || gCurPl > kPlayerSlots) return nullptr;
  return &gPlayers[gCurPl];
}

std::string text(const char* key) { return gLanguage.getValue(key); }

// Bonuses, once: the time bonus, a new best time (saved at once) and the counters' points.
void scoreLevel(TSpieler& p) {
  gameLog("-> screenWin() Bestzeitenpunkte ermitteln");
  const int t = p.time;
  winTimeBonus = timeBonusFor(t, &winBonusMinutes);
  gameLog("-> screenWin() timebonus, timebonusminuten" + std::to_string(winTimeBonus) + "," +
          std::to_string(winBonusMinutes));
  winNewBest = 0;
  winBestBonus = 0;
  // The range test comes first because the level indexes both best-time tables below.
  if (p.Level >= 1 && p.Level <= kBestTimeLevels && isNewBestTime(p.Level, t) == 1) {
    gBestTime[p.Level] = t;
    gBestTimeName[p.Level] = p.name;
    besttimes_save();
    winBestBonus = 2000;
    winNewBest = 1;
    p.incLevelPoints(2000);
  }
  p.incLevelPoints(winTimeBonus);
  // The factors 5 and 20 are repeated in drawPanelLines, which works out the shown products
  // itself; change them together.
  p.incLevelPoints(p.anzItems * 5);
  p.incLevelPoints(p.anzMoss * 20);
}

// One panel line fading in over the 10 frames after counter k; returns the next line's offset.
int drawPanelLine(float a, int k, int offset, float xLeft, float xRight, const std::string& left,
                  const std::string& right) {
  // With k = 90, counter 95 gives half of a and 100 gives all of it. Up to k the value is not
  // positive and nothing is drawn, but the offset still advances, so later lines keep their
  // places.
  const float alpha = a * std::min((gLevelEnd - k) * 0.1f, 1.0f);
  if (alpha > 0) {
    setDrawAlpha(alpha);
    const float y = static_cast<float>(384 + offset);
    gFontText.DrawText(left, xLeft, y, 1, 0);
    if (!right.empty()) gFontText.DrawText(right, xRight, y, 1, 2);
  }
  return offset + 40;
}

void drawPanelLines(const TSpieler& p, float a, float xLeft, float xRight) {
  // Five lines run from -120 to 40, six from -140 to 60, so the block keeps its middle at -40
  // either way.
  int o = winNewBest == 1 ? -140 : -120;
  if (winNewBest == 1) {
    o = drawPanelLine(a, 80, o, xLeft, xRight, text("newbesttime"), std::to_string(winBestBonus));
  }
  const std::string timeLine =
      winBonusMinutes > 0
          ? text("timebonus") + " (<" + std::to_string(winBonusMinutes) + " " + text("minutes") + "):"
          : text("notimebonus") + ":";
  o = drawPanelLine(a, 90, o, xLeft, xRight, timeLine, std::to_string(winTimeBonus));
  o = drawPanelLine(a, 100, o, xLeft, xRight, text("clearedobjects"),
                    std::to_string(p.anzItems) + "x5=" + std::to_string(p.anzItems * 5));
  o = drawPanelLine(a, 110, o, xLeft, xRight, text("smasheddirt"),
                    std::to_string(p.anzMoss) + "x20=" + std::to_string(p.anzMoss * 20));
  const std::string separator(41, '-');
  const float xSeparator = 512.0f - std::trunc(gFontText.GetTxtWidth(separator) / 2.0f);
  o = drawPanelLine(a, 130, o, xSeparator, xRight, separator, "");
  drawPanelLine(a, 140, o, xLeft, xRight, text("pointsinthisgame"), std::to_string(p.LevelPoints));
}

void drawPanel(TSpieler* p, float a) {
  const float w = imgPopupMedium.W, h = imgPopupMedium.H;
  imgPopupMedium.PaintXY(512, 384);
  const float xLeft = 512 - w / 2 + 45;
  const float xRight = 512 + w / 2 - 45;
  const std::string title = text("dayover");
  gFontWin.DrawText(title, 512.0f - std::trunc(gFontWin.GetTxtWidth(title) / 2.0f), 384 - h / 2 + 55, 1, 0);
  if (!p) return;
  // Must come before the lines, which print the results; the best-time line is already faintly
  // visible on this frame.
  if (gLevelEnd == kScoringAt) scoreLevel(*p);
  drawPanelLines(*p, a, xLeft, xRight);
}

// The frame the player confirms: the level goes into the profile, which is saved, and the
// story page, the next level or the roadmap follows.
void finishLevel() {
  TSpieler* p = currentProfile();
  if (!p) {
    gLevelEnd = -1;
    changeScreen(kScreenMenu, 0);  // the roadmap needs a profile
    return;
  }
  p->LevelDone();
  // A negative counter ends screenWin early and fails the == 0 test in checkLevelDone, so the win
  // cannot start again until loading a level resets it to 0.
  gLevelEnd = -1;
  p->LevelUp();
  p->SaveToDisk();
  p->checkStoryPage();
  // A due story page takes precedence over both the next level and the roadmap.
  if (p->isStoryPageShow == 1) {
    changeScreen(kScreenStory, 0);
  } else if (p->Level == p->StoryLevel) {
    changeScreen(kScreenGame, 0);
  } else {
    changeScreen(kScreenRoadmap, 0);
  }
}

}  // namespace

int timeBonusFor(int seconds, int* minutes) {
  // The first row whose limit the level time stays below.
  struct Row {
    int belowSeconds, bonus, minutes;
  };
  // Limits must stay ascending, since the first match returns. They are exclusive: 119 seconds
  // earns 2000, 120 earns 1500 with minute limit 3, and 600 earns nothing.
  static constexpr Row kRows[] = {{120, 2000, 2}, {180, 1500, 3}, {240, 1000, 4}, {300, 800, 5}, {360, 600, 6},
                                  {420, 400, 7},  {480, 200, 8},  {540, 100, 9},  {600, 50, 10}};
  for (const Row& row : kRows) {
    if (seconds < row.belowSeconds) {
      if (minutes) *minutes = row.minutes;
      return row.bonus;
    }
  }
  if (minutes) *minutes = 0;
  return 0;
}

void checkLevelDone() {
  TSpieler* p = currentProfile();
  if (!p) return;
  // Quota counts rise only when a flying item reaches its icon, so this is polled each frame.
  // Requiring gLevelEnd to be 0 makes the start happen once.
  if (gMossLeft == 0 && gLevelEnd == 0 && gScreen == kScreenGame && p->isAllItemsDestroyed(p->Level) == 1) {
    gLevelEnd = 1;
    gameLog("Level " + std::to_string(p->Level) + " abgeschlossen!");
  }
}

void screenWin() {
  checkLevelDone();
  if (gLevelEnd <= 0) return;
  const bool running = gPaused == -1;
  // checkLevelDone sets 1 and the increment below makes it 2 in the same frame, so the music
  // starts on the next unpaused frame.
  if (gLevelEnd == 2 && running) playMusic("win.ogg");
  if (gLevelEnd >= 40 && gLevelEnd < 80) {
    setDrawAlpha(std::min((gLevelEnd - 40) * 0.025f, 1.0f));
    imgPopupMedium.PaintXY(512, 384);
  }
  // Advancing before the panel test lets 80 become 81 within one frame, so drawPanel takes over
  // from the fade-in above without a gap.
  if (running && gLevelEnd < kWaitingAt) ++gLevelEnd;
  const float a = std::clamp(gLevelEnd * 0.2f, 0.0f, 1.0f);
  setDrawAlpha(a);
  if (running && gLevelEnd > 80 && gLevelEnd < kConfirmed) {
    drawPanel(currentProfile(), a);
    if (gLevelEnd >= kOkFrom) {
      setDrawAlpha(1);
      const std::string ok = text("ok");
      // Esc is free to confirm here because the in-game menu opens only while gLevelEnd is 0.
      if (button(512, 580, 3, 1, ok) == 3 || gKeyEnter == 1 || gKeyEsc == 1) {
        gameLog("Button: " + ok + " gedrückt");
        gLevelEnd = kConfirmed;
      }
    }
  }
  setBlendMode(3);
  setDrawScale(1, 1);
  setDrawAlpha(1);
  setViewport(0, 0, 1024, 768);
  // Runs after the drawing state is restored, in the same frame as the confirmation.
  if (gLevelEnd == kConfirmed) finishLevel();
}
