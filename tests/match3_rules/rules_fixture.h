// Shared fixture of the board-rule tests: small boards drawn as text, built through the board
// model's own slot functions, with a fresh current profile and open gates.
#pragma once

#include <string>
#include <vector>

#include "assets/profile_slots.h"
#include "frontend/popup_state.h"
#include "match3/board_input.h"
#include "match3/board_model.h"
#include "match3/effects.h"
#include "match3/floating_texts.h"
#include "match3/game_screen.h"
#include "match3/hints_shuffle.h"
#include "match3/powerups.h"
#include "match3/resolve_selection.h"
#include "platform/testing.h"
#include "shell/game_state.h"
#include "tests/harness/board_tables.h"
#include "tests/harness/harness.h"

namespace rules_test {

// Text grid (placed by board_test::gridX / gridY):
//   ' ' no cell   '.' empty cell   '1'..'5' colours   'B' bomb   'W' wildcard   'K' beetle
//   'S' stone     'D' door         'M' moss cell without an item   lower case 'a'..'e' = moss
//   under colour 1..5
using board_test::gridX;
using board_test::gridY;

class RulesTest : public harness::GameTest {
 protected:
  void SetUp() override {
    harness::GameTest::SetUp();
    resetBoard();
  }
  void TearDown() override {
    platform::testing::recordRandom(false);
    platform::testing::scriptRandom({});
    harness::GameTest::TearDown();
  }

  // Empty tables, open gates and a fresh profile, as between two levels.
  void resetBoard() {
    board_test::wipeBoard();
    selList.fill(0);
    selCount = selLast = selKind = selResolve = 0;
    gItemBound = 259;
    gGameFrame = 200;
    gLevelEnd = 0;
    gSettled = 1;
    gBombGiven = 0;
    gPaused = -1;
    gRunPopup = 0;
    gPuTargeting = 0;
    puEnabled.fill(0);
    puStep.fill(0);
    gShuffleRadius = 0;
    gIdleFrames = 0;
    hintItem1 = hintItem2 = hintItem3 = hintDir = 0;
    gFps = 40;
    gFrameCount = 0;
    gHitConsumed = 0;
    sfxStoneX = sfxDoorX = sfxMossX = -1;
    clearFloatingTexts();
    clearEffects();
    gCurPl = 1;
    gPlayers[1] = TSpieler{};
    // Level 2: no random bombs, and at global frame 0 the new kinds come from {1, 3, 4, 5}.
    gPlayers[1].Level = 2;
  }

  TSpieler& player() { return gPlayers[1]; }

  // Builds the grid; returns nothing, the slots are found with itemAt / cellAt.
  void board(const std::vector<std::string>& rows) {
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) addSquare(c, r, rows[r][c]);
    }
  }

  // Scans end at the highest slot in use, so the stuck-board bomb's random slot draws find the
  // few items of a small board at once.
  void packBound() {
    gItemBound = 1;
    for (int i = 1; i <= kCellSlots; ++i) {
      if (itemA[i] > 0) gItemBound = i;
    }
  }

  // An item standing on its cell, linked as the falling pass leaves it.
  int placeItem(int column, int row, int kind) {
    return board_test::placeItemOnCell(gridX(column), gridY(row), kind);
  }
  int cellAt(int column, int row) const { return board_test::cellAtPoint(gridX(column), gridY(row)); }
  int itemAt(int column, int row) const { return board_test::itemAtPoint(gridX(column), gridY(row)); }
  int kindAt(int column, int row) const {
    int i = itemAt(column, row);
    return i ? itemA[i] : 0;
  }
  // Items above the board: refills entering at y = -20 (or already a frame's fall lower).
  int refillsAbove(int column = -1) const {
    int n = 0;
    for (int i = 1; i <= kCellSlots; ++i) {
      if (itemA[i] > 0 && itemY[i] < 28 && (column < 0 || itemX[i] == gridX(column))) ++n;
    }
    return n;
  }

  // Hands a selection of grid squares over to the resolution, as the input does.
  void select(const std::vector<std::pair<int, int>>& squares) {
    for (auto [column, row] : squares) {
      int i = itemAt(column, row);
      board_input::appendToSelection(i);
      selLast = i;
    }
    selResolve = 1;
  }

  // A bomb pressed on its own, as the input hands it over: position 3 only.
  void selectLoneBomb(int column, int row) {
    board_input::selectLoneBomb(itemAt(column, row));
  }

  // Live effects of kinds lo..hi.
  static int effects(int lo, int hi = -1) {
    if (hi < 0) hi = lo;
    int n = 0;
    for (int i = 1; i <= kEffectSlots; ++i) n += fxKind[i] >= lo && fxKind[i] <= hi;
    return n;
  }
  // An exit marker below the cell at (column, row - 1).
  static int exitMarker(int column, int row) { return Match3_AddItem(gridX(column), gridY(row), kKindExitMarker, 0); }

  // Draws of randomInt(a, b) in the recorded log.
  static int draws(int a, int b) {
    int n = 0;
    for (const auto& call : platform::testing::randomLog()) n += call.a == a && call.b == b;
    return n;
  }

 private:
  void addSquare(int column, int row, char code) {
    if (code == ' ') return;
    bool moss = code == 'M' || (code >= 'a' && code <= 'e');
    int stone = code == 'S', door = code == 'D';
    Match3_AddCell(gridX(column), gridY(row), 1, moss ? 1 : 0, 0, stone, door);
    ++colCount[column + board_test::kGridColumn0];
    colX[column + board_test::kGridColumn0] = gridX(column);
    int kind = 0;
    if (code >= '1' && code <= '5') kind = code - '0';
    if (code >= 'a' && code <= 'e') kind = code - 'a' + 1;
    if (code == 'B') kind = kKindBomb;
    if (code == 'W') kind = kKindWildcard;
    if (code == 'K') kind = kKindBeetle;
    if (code == 'S') kind = kKindStone;
    if (code == 'D') kind = kKindDoor;
    if (kind == 0) return;
    int slot = placeItem(column, row, kind);
    if (kind == kKindBeetle) itemKaefCol[slot] = 1;
    if (stone || door) itemHeld[slot] = 1;
  }
};

}  // namespace rules_test
