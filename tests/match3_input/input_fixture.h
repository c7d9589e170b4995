// Fixture of the board-input tests: small boards drawn as text, the real pick mask and pointer
// probe from the data folder, open gates, and a frame driver that moves the pointer and button
// as the main loop's input snapshot does.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "assets/images.h"
#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "assets/sounds.h"
#include "frontend/popup_state.h"
#include "match3/board_input.h"
#include "match3/board_model.h"
#include "match3/game_screen.h"
#include "match3/hints_shuffle.h"
#include "match3/powerups.h"
#include "platform/testing.h"
#include "shell/game_state.h"
#include "tests/harness/board_tables.h"
#include "tests/harness/harness.h"

namespace input_test {

// Text grid (placed by board_test::gridX / gridY):
//   ' ' no cell   '.' empty cell   '1'..'5' colours   'B' bomb   'W' wildcard   'K' beetle   'S' stone
using board_test::gridX;
using board_test::gridY;

struct Square {
  int column, row;
};

class InputTest : public harness::GameTest {
 protected:
  void SetUp() override {
    harness::GameTest::SetUp();
    // The pictures the game's loaders use; loading a path already held costs nothing.
    imgCellMask.LoadFromDisk("data/match3/cellmask.png", -1);
    imgCellMask.Center();
    imgColl.LoadFromDisk("data/UI/coll.png", 0);
    ASSERT_EQ(imgCellMask.isLoaded, 1);
    ASSERT_EQ(imgColl.isLoaded, 1);
    for (int k : {1, 2, 3, 4, 5, 10}) {
      imgItem[k].LoadFromDisk("data/match3/item1-" + std::to_string(k) + ".png", -1);
      imgItem[k].Center();
    }
    for (int slot : {3, 4, 5, 6, 45}) gSfx[slot] = loadSfx(kSfxFiles(slot), 0);
    resetBoard();
  }
  void TearDown() override {
    platform::testing::recordRandom(false);
    platform::testing::scriptRandom({});
    platform::testing::recordDraws(false);
    harness::GameTest::TearDown();
  }

  static const char* kSfxFiles(int slot) {
    switch (slot) {
      case 3: return "mark1.ogg";
      case 4: return "mark2.ogg";
      case 5: return "turnup.ogg";
      case 6: return "turndown.ogg";
      default: return "puno.ogg";
    }
  }

  void resetBoard() {
    board_test::wipeBoard();
    selList.fill(0);
    selCount = selLast = selKind = selResolve = 0;
    swapA = swapB = swapProgress = swapPhase = 0;
    swapDX1 = swapDX2 = swapDY1 = swapDY2 = swapZoom1 = swapZoom2 = 0;
    gItemBound = 259;
    gGameFrame = 200;
    gLevelEnd = 0;
    gSettled = 1;
    gRunPopup = 0;
    gPuTargeting = 0;
    gShuffleRadius = 0;
    gIdleFrames = 0;
    gFrameCount = 0;
    gMouseX = gMouseY = gMouseDown = gMouseHeld = gMouseHit = 0;
    gConfig.soundlaut = 210;
    gSfxPlayed.fill(0);
    gCurPl = 1;
    gPlayers[1] = TSpieler{};
    gPlayers[1].Level = 1;
  }

  // Builds the grid; items stand on their cells, linked as the falling pass leaves them.
  void board(const std::vector<std::string>& rows) {
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) addSquare(c, r, rows[r][c]);
    }
  }
  int placeItem(int column, int row, int kind) {
    return board_test::placeItemOnCell(gridX(column), gridY(row), kind);
  }
  int cellAt(int column, int row) const { return board_test::cellAtPoint(gridX(column), gridY(row)); }
  int itemAt(int column, int row) const { return board_test::itemAtPoint(gridX(column), gridY(row)); }
  int itemAt(Square s) const { return itemAt(s.column, s.row); }
  int kindAt(int column, int row) const {
    const int i = itemAt(column, row);
    return i ? itemA[i] : 0;
  }

  // One pass of the game loop's input: the pointer at (x, y), the left button as given, then
  // the board functions of this frame. Sound flags are renewed per frame as the music update does.
  void frameAt(int x, int y, bool down, const std::function<void()>& logic) {
    gSfxPlayed.fill(0);
    gMouseX = x;
    gMouseY = y;
    gMouseHit = down && gMouseDown == 0 ? 1 : 0;
    gMouseDown = down ? 1 : 0;
    gMouseHeld = down ? gMouseHeld + 1 : 0;
    logic();
  }
  void frameOn(Square s, bool down, const std::function<void()>& logic) {
    frameAt(gridX(s.column), gridY(s.row), down, logic);
  }
  bool played(int slot) const { return gSfxPlayed[slot] == 1; }

  std::vector<int> selection() const {
    std::vector<int> list;
    for (int p = 1; p <= selCount; ++p) list.push_back(selList[p]);
    return list;
  }
  std::vector<int> slotsOf(const std::vector<Square>& squares) const {
    std::vector<int> slots;
    for (Square s : squares) slots.push_back(itemAt(s));
    return slots;
  }
  int selectedItems() const {
    int n = 0;
    for (int i = 1; i <= kCellSlots; ++i) n += itemSelected[i];
    return n;
  }

 private:
  void addSquare(int column, int row, char code) {
    if (code == ' ') return;
    Match3_AddCell(gridX(column), gridY(row), 1, 0, 0, code == 'S', 0);
    int kind = 0;
    if (code >= '1' && code <= '5') kind = code - '0';
    if (code == 'B') kind = kKindBomb;
    if (code == 'W') kind = kKindWildcard;
    if (code == 'K') kind = kKindBeetle;
    if (code == 'S') kind = kKindStone;
    if (kind != 0) placeItem(column, row, kind);
  }
};

}  // namespace input_test
