// A random player on the real game: the main loop runs headless, the player moves, presses,
// drags and releases the mouse over the board and its holders and switches the game type with
// the keys 1 to 3. Debug mode is on, switched on as a player does it (F3 held on a splash page),
// so F2 charges every power-up and the player fires them during cascades and shuffle waves.
// After every frame the board must still be whole: no two pieces on one cell, no cell empty once
// everything rests, no column short of its pieces, index 0 of every table untouched, and the
// score never below 0.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "assets/profile_slots.h"
#include "frontend/popup_layer.h"
#include "frontend/popup_state.h"
#include "match3/board_model.h"
#include "match3/effects.h"
#include "match3/floating_texts.h"
#include "match3/game_screen.h"
#include "match3/powerups.h"
#include "platform/input.h"
#include "shell/game_state.h"
#include "shell/screen_machine.h"
#include "shell/startup.h"
#include "tools/harness/game_driver.h"
#include "tests/harness/harness.h"

namespace {

using namespace harness;
namespace pt = platform::testing;

constexpr int kFramesPerRun = 2500;

bool boardKind(int kind) { return kind >= 1 && kind <= 998; }
bool blocker(int kind) { return kind == kKindStone || kind == kKindDoor; }

// A stone or door stands above the cell and holds back the pieces of the cells below it.
bool heldBack(int cell) {
  for (int k = 1; k < kItemTableSize; ++k) {
    if (!blocker(itemA[k]) || itemX[k] != cellX[cell]) continue;
    const int below = cellY[cell] - itemY[k];
    if (below > 0 && below <= kCellPitch * (itemHeld[k] - 1)) return true;
  }
  return false;
}

// What is wrong with the board after this frame; empty when nothing.
std::string brokenInvariant() {
  std::ostringstream why;
  const TSpieler& p = gPlayers[gCurPl];
  if (p.LevelPoints < 0 || p.StoryPoints < 0) why << "score below 0: " << p.LevelPoints << " " << p.StoryPoints << "; ";

  bool zeroWritten = false;
  for (const CellTable* t : {&cellX, &cellY, &cellActive, &cellMoss, &cellHover, &cellSelMark, &cellArrow, &cellItem,
                             &cellBeetleStart, &cellStone, &cellDoor, &cellShape}) {
    zeroWritten = zeroWritten || (*t)[0] != 0;
  }
  for (const ItemTable* t : {&itemX, &itemY, &itemA, &itemFalling, &itemCell, &itemKaefCol, &itemFadeIn, &itemBounce,
                             &itemShake, &itemHeld, &itemSelected, &itemExploded, &itemHint, &itemSerial}) {
    zeroWritten = zeroWritten || (*t)[0] != 0;
  }
  zeroWritten = zeroWritten || selList[0] || selSerial[0] || selX[0] || selY[0] || colCount[0] || colX[0] ||
                colTop[0] || lvlBuffer[0] || fxKind[0] || fxAge[0] || fxTarget[0] || fxX[0] != 0 || fxY[0] != 0 ||
                ftAge[0] || ftX[0] || ftY[0] || puEnabled[0] || puStep[0] || puX[0] != 0 || puY[0] != 0 ||
                gQuotaIconX[0] != 0 || gQuotaIconY[0] != 0 || p.pu[0] || p.pusoll[0] || p.itemsDestroyed[0];
  if (zeroWritten) why << "a table's index 0 was written; ";

  // Pieces per cell, and whether every piece rests on a cell.
  bool resting = gGameFrame > 50;
  for (int i = 1; i < kItemTableSize; ++i) {
    if (!boardKind(itemA[i])) continue;
    if (itemFalling[i] != 0) resting = false;
    bool onCell = false;
    for (int c = 1; c <= kCellSlots && !onCell; ++c) {
      onCell = cellActive[c] != 0 && cellX[c] == itemX[i] && cellY[c] == itemY[i];
    }
    if (!onCell) resting = false;
  }
  for (int c = 1; c <= kCellSlots; ++c) {
    if (cellActive[c] == 0) continue;
    int pieces = 0;
    for (int i = 1; i < kItemTableSize; ++i) pieces += boardKind(itemA[i]) && itemX[i] == cellX[c] && itemY[i] == cellY[c];
    if (pieces > 1) why << pieces << " pieces on the cell at " << cellX[c] << "," << cellY[c] << "; ";
    if (resting && pieces == 0 && !heldBack(c)) why << "the cell at " << cellX[c] << "," << cellY[c] << " is empty at rest; ";
  }

  // Each column holds a piece per cell, counting what its stones and doors still hold back.
  for (int col = 1; col < kColumnTableSize; ++col) {
    if (colCount[col] <= 0) continue;
    int pieces = 0;
    for (int i = 1; i < kItemTableSize; ++i) {
      if (!boardKind(itemA[i]) || itemX[i] != colX[col]) continue;
      pieces += 1 + (blocker(itemA[i]) ? itemHeld[i] - 1 : 0);
    }
    if (pieces != colCount[col]) why << "column " << col << " holds " << pieces << " of " << colCount[col] << "; ";
  }
  if (swapA != 0 && itemA[swapA] == 0) why << "the swap selection is a free slot; ";
  if (swapB != 0 && itemA[swapB] == 0) why << "the swap partner is a free slot; ";
  return why.str();
}

struct LevelRun {
  int level;
  int gameType;  // 1 chain, 2 group, 3 swap: the key pressed first (2, 3 and 1)
};

struct SoakCase {
  const char* name;
  unsigned seed;
  std::vector<LevelRun> runs;
};
void PrintTo(const SoakCase& c, std::ostream* os) { *os << c.name; }

// The player: wanders over the board's cells, presses, drags to neighbours and lets go, now and
// then charges the power-ups with F2, clicks a holder or a game-type button, or presses a key
// from 1 to 3. A strike once armed is aimed at a cell as any other press.
class Player {
 public:
  explicit Player(unsigned seed) : random_(seed) {}

  void act() {
    if (charging_) {
      pt::keyRelease(pt::scancodeOf(kVkF2));
      charging_ = false;
    } else if (chance(60)) {
      pt::keyPress(pt::scancodeOf(kVkF2));
      charging_ = true;
    }
    if (chance(250)) {
      const int keys[] = {kVk1, kVk2, kVk3};
      pt::tapKey(pt::scancodeOf(keys[pick(0, 2)]));
    }
    if (held_) {
      if (chance(2)) moveToNeighbour();
      if (--dragLeft_ <= 0) {
        pt::mouseButton(1, false);
        held_ = false;
      }
      return;
    }
    if (chance(30)) {
      // The dynamite's holder half of the time: it is thrown at any item, doors among them.
      const int holders[] = {106, 268, 756, 918, 918, 918};
      moveTo(holders[pick(0, 5)], 701);
      press(0);
      return;
    }
    if (chance(900)) {
      const int buttons[] = {402, 514, 626};
      moveTo(buttons[pick(0, 2)], 726);
      press(0);
      return;
    }
    if (chance(5)) moveToCell();
    if (chance(8)) press(pick(0, 6));
  }

 private:
  bool chance(int oneIn) { return pick(1, oneIn) == 1; }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  void moveTo(int x, int y) {
    x_ = x;
    y_ = y;
    pt::mouseMove(x, y);
  }
  void moveToCell() {
    std::vector<int> cells;
    for (int c = 1; c <= kCellSlots; ++c) {
      if (cellActive[c] != 0) cells.push_back(c);
    }
    if (cells.empty()) return;
    const int c = cells[static_cast<std::size_t>(pick(0, static_cast<int>(cells.size()) - 1))];
    moveTo(cellX[c] + pick(-10, 10), cellY[c] + pick(-10, 10));
  }
  void moveToNeighbour() {
    const int dx[] = {kCellPitch, -kCellPitch, 0, 0}, dy[] = {0, 0, kCellPitch, -kCellPitch};
    const int d = pick(0, 3);
    moveTo(x_ + dx[d], y_ + dy[d]);
  }
  void press(int dragFrames) {
    pt::mouseButton(1, true);
    held_ = true;
    dragLeft_ = dragFrames;
  }

  std::mt19937 random_;
  int x_ = 512, y_ = 384;
  bool held_ = false;
  bool charging_ = false;
  int dragLeft_ = 0;
};

// startup() with F3 held over the splash pages, which turns debug mode on, then on to the menu
// as bootToMainMenu goes; F3 is let go before any level, where it would end the level.
bool bootInDebugMode() {
  startup();
  pt::keyPress(pt::scancodeOf(kVkF3));
  pt::keyPress(pt::scancodeOf(kVkSpace));
  if (!runUntil([] { return gScreen == kScreenLoading; }, 3000)) return false;
  pt::keyRelease(pt::scancodeOf(kVkF3));
  pt::keyRelease(pt::scancodeOf(kVkSpace));
  if (!runUntil([] { return gScreen == kScreenMenu && gInputEnabled == 1; }, 600)) return false;
  idle(60);
  return gDebugMode == 1;
}

class RandomPlayer : public harness::GameTest, public ::testing::WithParamInterface<SoakCase> {
 protected:
  // Starts the level as the roadmap's level popup does, plays it for the run's game frames and
  // checks the board after every one of them. A won level leads on to the next; the screens in
  // between are passed by starting a level again.
  void play(const LevelRun& run, Player& player, int runIndex) {
    std::array<int, kPowerups + 1> stepBefore{};
    TSpieler& p = gPlayers[gCurPl];
    p.Level = run.level;
    p.StoryLevel = run.level;
    p.isResume = 0;
    p.resumeLevel = -1;
    changeScreen(kScreenGame, 0);
    ASSERT_TRUE(runUntil([] { return gScreen == kScreenGame && gFadeState == 1; }, 60));
    const int keyOf[] = {0, kVk2, kVk3, kVk1};
    tap(keyOf[run.gameType]);
    ASSERT_EQ(p.gtGameType, run.gameType);

    const int pointsBefore = p.StoryPoints + p.LevelPoints;
    int played = 0;
    for (int pass = 0; played < kFramesPerRun; ++pass) {
      ASSERT_LT(pass, 4 * kFramesPerRun) << "run " << runIndex << " stopped playing";
      if (gScreen != kScreenGame && gNextScreen != kScreenGame) changeScreen(kScreenGame, 0);
      if (gScreen == kScreenGame && gStatePopup == kPopupHelp && gRunPopup == 16) {
        tap(kVkEnter);
        continue;
      }
      const int frameBefore = gGameFrame;
      if (gScreen == kScreenGame && gStatePopup == 0) player.act();
      harness::pass();
      if (gScreen != kScreenGame) continue;
      if (gGameFrame != frameBefore) ++played;
      for (int n = 1; n <= kPowerups; ++n) {
        // The strike counts once its shot is out, the others once armed.
        const int firedAt = n == 1 ? 2 : 1;
        if (puStep[n] >= firedAt && stepBefore[n] < firedAt) ++fired[n];
        stepBefore[n] = puStep[n];
      }
      const std::string broken = brokenInvariant();
      ASSERT_TRUE(broken.empty()) << "run " << runIndex << " (level " << p.Level << ", type " << p.gtGameType
                                  << ") at game frame " << gGameFrame << ": " << broken;
    }
    // A player who never scored would prove nothing.
    EXPECT_GT(p.StoryPoints + p.LevelPoints, pointsBefore) << "run " << runIndex;
  }

  std::array<int, kPowerups + 1> fired{};
};

TEST_P(RandomPlayer, BoardStaysWholeEveryFrame) {
  const SoakCase& c = GetParam();
  ASSERT_TRUE(bootInDebugMode());
  ASSERT_TRUE(createProfileFromMenu("Rando"));
  Player player(c.seed);
  for (std::size_t r = 0; r < c.runs.size(); ++r) {
    play(c.runs[r], player, static_cast<int>(r) + 1);
    if (HasFatalFailure()) return;
  }
  // The strike, the shuffle and the dynamite went off in every set; the sweep needs moss.
  for (int n : {1, 2, 4}) EXPECT_GT(fired[n], 0) << "power-up " << n;
}

// Twenty runs over levels from every stage (beetles from 3, stones from 7, doors from 12 on),
// each game type in every set.
INSTANTIATE_TEST_SUITE_P(Runs, RandomPlayer,
                         ::testing::Values(SoakCase{"Set1", 11, {{4, 3}, {12, 1}}}, SoakCase{"Set2", 22, {{25, 2}, {38, 3}}},
                                           SoakCase{"Set3", 33, {{5, 1}, {16, 2}}}, SoakCase{"Set4", 44, {{27, 3}, {43, 1}}},
                                           SoakCase{"Set5", 55, {{6, 2}, {19, 3}}}, SoakCase{"Set6", 66, {{52, 1}, {64, 2}}},
                                           SoakCase{"Set7", 77, {{8, 3}, {33, 1}}}, SoakCase{"Set8", 88, {{71, 2}, {86, 3}}},
                                           SoakCase{"Set9", 99, {{14, 1}, {58, 3}}},
                                           SoakCase{"Set10", 110, {{92, 2}, {99, 3}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
