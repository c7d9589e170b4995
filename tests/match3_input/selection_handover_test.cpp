// The input's selection as the rest of the frame takes it: the resolution clearing or dropping
// it, and a change of game type dropping a half-dragged chain.
#include "match3/hud_drawing.h"
#include "match3/resolve_selection.h"
#include "tests/match3_input/input_fixture.h"

namespace {

using input_test::InputTest;
using input_test::gridX;
using input_test::gridY;
using input_test::Square;

// The input of the current type, then the resolution, as in a game frame.
void chainFrame() {
  Match3_InputChain();
  Match3_ResolveSelection();
}
void groupFrame() {
  Match3_InputGroup();
  Match3_ResolveSelection();
}

int marksLeft() {
  int n = 0;
  for (int c = 1; c <= kCellSlots; ++c) n += cellSelMark[c] + cellArrow[c];
  return n;
}

struct ReleaseCase {
  const char* name;
  std::string row;
  int dragged;
  int cleared;
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class ChainRelease : public InputTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ChainRelease, ReleaseResolvesTheChainAndDropsShortOnes) {
  const ReleaseCase& c = GetParam();
  board({c.row});
  for (int col = 0; col < c.dragged; ++col) frameOn({col, 0}, true, chainFrame);
  // Held, nothing is resolved yet.
  EXPECT_EQ(selCount, c.dragged);
  frameOn({c.dragged - 1, 0}, false, chainFrame);
  int left = 0;
  for (int col = 0; col < static_cast<int>(c.row.size()); ++col) left += itemAt(col, 0) != 0;
  EXPECT_EQ(left, static_cast<int>(c.row.size()) - c.cleared);
  EXPECT_EQ(selCount, 0);
  EXPECT_EQ(selectedItems(), 0);
  EXPECT_EQ(marksLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(Chains, ChainRelease,
                         ::testing::Values(ReleaseCase{"TwoAreDropped", "1111", 2, 0},
                                           ReleaseCase{"ThreeAreCleared", "1111", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, GroupIsClearedInThePressFrame) {
  board({"1112", "2222"});
  frameOn({0, 0}, true, groupFrame);
  EXPECT_EQ(kindAt(0, 0) + kindAt(1, 0) + kindAt(2, 0), 0);
  EXPECT_EQ(kindAt(3, 0), 2);
  EXPECT_EQ(selCount, 0);
}

// A projectile takes the chain's first item while the chain is dragged, and the item that falls
// in next retakes its slot and is dragged into the same chain. The chain's first entry is gone:
// it makes no long-chain bomb, yet still hits the stone beside where it stood.
TEST_F(InputTest, SlotRetakenAndDraggedIntoTheSameChainIsNotItsFirstItem) {
  board({"4444.", "S...3"});
  for (int col = 0; col < 4; ++col) frameOn({col, 0}, true, chainFrame);
  ASSERT_EQ(selCount, 4);
  const int first = itemAt(0, 0);
  // The shot's own refill comes first, so it takes another slot; then the first item goes.
  Match3_AddItem(gridX(0), -20, 3, 0);
  cellItem[itemCell[first]] = 0;
  itemCell[first] = 0;
  itemA[first] = 0;
  ASSERT_EQ(board_test::placeItemOnCell(gridX(4), gridY(0), 4), first);
  frameOn({4, 0}, true, chainFrame);
  ASSERT_EQ(selCount, 5);
  frameOn({4, 0}, false, chainFrame);
  EXPECT_EQ(gPlayers[1].LevelPoints, 4 * 55 + 500);
  EXPECT_EQ(gPlayers[1].anzItems, 4 + 1);  // four chain items and the stone
  EXPECT_EQ(kindAt(4, 1), 3);
  for (int i = 1; i <= kCellSlots; ++i) EXPECT_NE(itemA[i], kKindBomb) << i;
}

TEST_F(InputTest, ChangingTheGameTypeDropsAHalfDraggedChain) {
  board({"111", "22."});
  gScreen = 12;
  gPlayers[1].gtGameType = 1;
  frameOn({0, 1}, true, Match3_InputChain);
  frameOn({1, 1}, true, Match3_InputChain);
  ASSERT_EQ(selCount, 2);
  gMouseWheel = 1;  // chain -> group
  ingameGametypeButtons();
  gMouseWheel = 0;
  EXPECT_EQ(gPlayers[1].gtGameType, 2);
  EXPECT_EQ(selCount, 0);
  EXPECT_EQ(selLast, 0);
  EXPECT_EQ(selectedItems(), 0);
  EXPECT_EQ(marksLeft(), 0);
  // A group press now takes only its own group, not the dropped chain as well.
  frameOn({2, 0}, false, Match3_InputGroup);
  frameOn({2, 0}, true, Match3_InputGroup);
  EXPECT_EQ(selection(), slotsOf({{2, 0}, {1, 0}, {0, 0}}));
}

}  // namespace
