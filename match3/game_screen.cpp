// The game screen: preparing a level, and the frame that runs the rules, draws the screen back
// to front, runs the popups and plays the frame's sounds, in that order.
#include "match3/game_screen.h"

#include <string>

#include "assets/images.h"
#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "assets/sounds.h"
#include "frontend/help_pages.h"
#include "frontend/main_menu.h"
#include "frontend/popup_layer.h"
#include "frontend/popup_state.h"
#include "frontend/roadmap.h"
#include "frontend/widgets.h"
#include "match3/board_drawing.h"
#include "match3/board_frame.h"
#include "match3/board_input.h"
#include "match3/board_model.h"
#include "match3/effects.h"
#include "match3/falling_refill.h"
#include "match3/floating_texts.h"
#include "match3/hints_shuffle.h"
#include "match3/hud_drawing.h"
#include "match3/level_end.h"
#include "match3/level_loading.h"
#include "match3/powerups.h"
#include "match3/resolve_selection.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"
#include "shell/main_loop.h"
#include "shell/screen_machine.h"

// screenGamePrepare clears what the last level left and loads the next; screenGameShow then runs
// once per frame. gGameFrame is the level's timeline: fixed counts on it break starting lines,
// open the help, start the clock and fade the board in, and a pause or popup holds it still.
// gLevelEnd decides the rest: 0 is play, 1 to 80 still runs the board while it fades, and -1 or
// more than 80 leaves the board out while effects, HUD and popups go on. The steps talk through
// globals, so their order matters.
int gGameFrame = 0;
int gShineX = -496;
// The same places drawQuotaIcons writes, 50 * k + 362, so flying items have a target before the
// icons are first drawn.
std::array<float, 6> gQuotaIconX{0, 412, 462, 512, 562, 612};
std::array<float, 6> gQuotaIconY{0, 24, 24, 24, 24, 24};
void (*gFrameStepObserver)(const char* step) = nullptr;

namespace {

constexpr int kBlendAlpha = 3;
constexpr int kHelpFrame = 35;
constexpr int kBreakLinesFrame = 5;
constexpr int kClockSyncFrame = 150;
constexpr int kBoardFadeStart = 52;
constexpr int kLastBoardFrame = 80;  // of the level-end sequence: the board runs until here

// Runs one operation of the frame, telling the observer first.
template <typename Operation>
void step(const char* name, Operation operation) {
  if (gFrameStepObserver) gFrameStepObserver(name);
  operation();
}

TSpieler* currentPlayer() { return gCurPl >= 1 && gCurPl <= kPlayerSlots ? &gPlayers[gCurPl] : nullptr; }

void resetPowerups(TSpieler* player) {
  for (int n = 1; n <= 4; ++n) {
    puEnabled[n] = 0;
    if (player) player->pu[n] = 0;  // the target pusoll stays
    // 838 lies below the 768-pixel screen, so the shells start out of sight. puStep must go to 0
    // too: while puStep[1] is set, Match3_FallItems keeps the items from falling.
    puY[n] = 838;
    puStep[n] = 0;
  }
}

// The first levels open the help at their start, each on its own page.
void openLevelHelp(const TSpieler* player) {
  if (gGameFrame != kHelpFrame) return;
  // Past 35 at once: the counter stands still while the popup is open.
  gGameFrame = kHelpFrame + 1;
  if (!player) return;
  int page = 0;
  switch (player->Level) {
    case 1: page = 1; break;
    case 2: page = 3; break;
    case 3: page = 4; break;
    case 7: page = 5; break;
    default: return;
  }
  gHelpPage = page;
  openPopup(kPopupHelp);
}

void developerKeys(TSpieler* player) {
  if (gDebugMode != 1) return;
  // The test for 0 keeps a held key from setting a running end sequence back to 1.
  if (gKeyF3 == 1 && gLevelEnd == 0) gLevelEnd = 1;
  if (gKeyF4 == 1 && gLevelEnd == 0 && player) {
    player->StoryLevel = 99;
    player->Level = 99;
    gLevelEnd = 1;
  }
}

// Three ramps, clamped to 0..1. Normally the board is invisible up to frame 52, half there at 72
// and full at 92; with resumeLevel above 7 it starts at once and is full at 40. A level end
// overrides both: gLevelEnd 40 gives 0.5 and 80 gives 0, the last count at which the board still
// runs.
float boardAlpha(const TSpieler* player) {
  float alpha = (gGameFrame - kBoardFadeStart) * 0.025f;
  if (player && player->resumeLevel > 7) alpha = gGameFrame * 0.025f;
  if (gLevelEnd > 0) alpha = 1 - gLevelEnd * 0.0125f;
  if (alpha < 0) alpha = 0;
  if (alpha > 1) alpha = 1;
  return alpha;
}

// The rules in their fixed order; each input tests the popup state itself, but the board is
// drawn only while no popup is up.
void runBoard(const TSpieler* player) {
  const int type = player ? player->gtGameType : 0;
  step("Match3_FallItems", Match3_FallItems);
  if (type == 1) step("Match3_InputChain", Match3_InputChain);
  if (type == 2) step("Match3_InputGroup", Match3_InputGroup);
  if (type == 3) step("Match3_InputSwap", Match3_InputSwap);
  if (type == 1 || type == 2) step("Match3_HintsConnected", Match3_HintsConnected);
  if (type == 3) {
    step("Match3_HintsSwap", Match3_HintsSwap);
    step("Match3_AnimateSwap", Match3_AnimateSwap);
  }
  step("Match3_ShuffleWave", Match3_ShuffleWave);
  // Comes after the inputs because Match3_InputChain clears selResolve and sets it anew in the
  // same frame; resolving first would act on last frame's request.
  step("Match3_ResolveSelection", Match3_ResolveSelection);
  if (gRunPopup <= 0) {
    step("Match3_DrawCells", Match3_DrawCells);
    step("Match3_DrawItems", Match3_DrawItems);
    step("Match3_DrawSwapPair", Match3_DrawSwapPair);
  }
  step("powerupsUpdate", powerupsUpdate);
}

void moveGlint() {
  gShineX += 24;
  // The draw spaces the sweeps unevenly: 20 restarts at -736, which is 31 frames from x 0 at 24
  // pixels a frame, and 190 restarts at -4816, 201 frames away.
  if (gShineX > 5000) gShineX = -256 - 24 * randomInt(20, 190);
}

void drawQuotaIcons(const TSpieler* player) {
  if (!player || gGameFrame <= kClockSyncFrame || gLevelEnd != 0) return;
  const int kinds = player->maxItemsToDestroy < kQuotaKinds ? player->maxItemsToDestroy : kQuotaKinds;
  for (int k = 1; k <= kinds; ++k) {
    const int left = player->getItemsLeftToDestroy(player->Level, k);
    const int x = 50 * k + 362;
    setDrawScale(0.8f, 0.8f);
    setDrawAlpha(left > 0 ? 1.0f : 0.4f);
    const int image = Match3_ItemImageIndex(k);
    if (image >= 1 && image < static_cast<int>(imgItem.size())) imgItem[image].PaintXY(x, 24);
    gQuotaIconX[k] = x;
    gQuotaIconY[k] = 24;
    // Scale goes back to 1 for the number, while alpha stays, so a met quota shows its icon and
    // its -- equally dimmed.
    setDrawScale(1, 1);
    std::string text = stringFromInt(left);
    if (text == "0") text = "--";
    drawTextLines(text, gFontHeadbar, static_cast<float>(x), 39);
    setDrawAlpha(1);
  }
}

void endPauseOnClick(TSpieler* player) {
  if (gRunPopup != 0 || gPaused != 1) return;
  setDrawAlpha(1);
  if (gMouseHit != 1) return;
  // Takes effect for the board in the next frame, as runBoard has already been passed over in this
  // one.
  gPaused = -1;
  if (player) player->isResume = 0;
}

// After the popups, so a popup's own sounds come first; a door opening makes no sound.
void playFrameSounds() {
  // -1 means silent. One x is kept per kind of sound, so several such events in one frame are
  // heard once.
  if (sfxStoneX > -1) {
    playSfx(35, sfxStoneX);
    playSfx(25, sfxStoneX);
  }
  if (sfxMossX > -1) playSfx(40, sfxMossX);
}

}  // namespace

int gamestuff_load_dynamic() {
  gameLog("-> gamestuff_load_dynamic()");
  imgLevelBG.LoadFromDisk(getCurrentBG(currentProfileLevel()), -1);
  gameLog("<- gamestuff_load_dynamic()");
  return 0;
}

int deletegamestuff_dynamic() {
  gameLog("-> deletegamestuff_dynamic()");
  imgLevelBG.Unload();
  gameLog("<- deletegamestuff_dynamic()");
  return 0;
}

int screenGamePrepare() {
  gameLog("-> screenGamePrepare()");
  gPrevScreen = gScreen;
  menustuff_delete_dynamic();
  if (gPrevScreen == kScreenRoadmap) screenRoadmapResetGfx();
  deletegamestuff_dynamic();
  gcCollect();
  gamestuff_load_dynamic();

  puSweepAnim = 0;
  gHelpPaging = 0;
  hintItem1 = 0;
  gIdleFrames = 0;
  gShuffleRadius = 0;

  // Also loads the quotas and, for a level not resumed, starts its points and counters at 0.
  Match3_LoadLevelFromDisk();
  clearFloatingTexts();
  clearEffects();

  resetPowerups(currentPlayer());
  gShineX = -496;
  gStatePopup = 0;
  gRunPopup = 0;
  gPaused = -1;

  game_predrawings();

  gConfig.musiklaut = 0;
  playMusic("ingame" + stringFromInt(randomInt(1, 3)) + ".ogg");

  gScreen = kScreenGame;
  gameLog("<- screenGamePrepare()");
  startFadeIn();
  return 0;
}

int screenGameShow() {
  TSpieler* player = currentPlayer();
  imgLevelBG.PaintXY(0, 0);
  sfxStoneX = sfxDoorX = sfxMossX = -1;
  if (gRunPopup == 0 && gPaused == -1) gGameFrame += 1;
  gPopupLayer = 1;
  // Match3_FallItems raises this if a higher slot is occupied, so it has to be reset before
  // runBoard.
  gItemBound = 259;

  openLevelHelp(player);
  if (player && player->gtGameType == 3 && gGameFrame == kBreakLinesFrame) {
    step("Match3_BreakStartLines", Match3_BreakStartLines);
  }
  // Drops the ticks that passed during the start, so counting begins afresh at frame 151: with the
  // timer at 40 here, the first second is counted when it reads 41 or more.
  if (gGameFrame == kClockSyncFrame) gClockLastTick = timerTicks(gClockTimer);
  if (gGameFrame > kClockSyncFrame && gPaused == -1 && gRunPopup == 0 && gLevelEnd == 0) {
    step("tickLevelClock", tickLevelClock);
  }
  if (gStatePopup > 0) gPopupLayer = 2;
  developerKeys(player);

  setViewport(0, 0, 1024, 768);
  setDrawColor(gFadeLevel, gFadeLevel, gFadeLevel);
  setDrawScale(1, 1);
  setBlendMode(kBlendAlpha);
  for (int n = 1; n <= 4; ++n) imgPuShell[n].PaintXY(puX[n], puY[n] + kPuShellDrop);

  gFxAlpha = boardAlpha(player);
  setDrawAlpha(gFxAlpha);
  if (gLevelEnd >= 0 && gLevelEnd <= kLastBoardFrame && gPaused == -1) runBoard(player);
  moveGlint();

  setDrawAlpha(1);
  imgM3UiUp.PaintXY(512, 44);
  step("screenWin", screenWin);
  step("drawGameOnBanner", drawGameOnBanner);
  // Runs outside runBoard, so effects still move during a pause and after the level is over.
  step("updateEffects", updateEffects);
  step("drawIngameHud", drawIngameHud);
  imgM3UiLongBar.PaintXY(512, 758);
  imgM3UiDown.PaintXY(512, 726);
  step("ingameGametypeButtons", ingameGametypeButtons);
  step("drawFloatingTexts", drawFloatingTexts);
  drawQuotaIcons(player);
  endPauseOnClick(player);

  setDrawAlpha(1);
  step("runPopups", runPopups);
  playFrameSounds();
  return 0;
}
