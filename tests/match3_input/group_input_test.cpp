// Group mode: a press takes the pressed item's connected group of one kind in the same frame.
#include "tests/match3_input/input_fixture.h"

namespace {

using input_test::InputTest;
using input_test::Square;

struct GroupCase {
  const char* name;
  std::vector<std::string> rows;
  Square press;
  int count;  // selCount afterwards
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class GroupPress : public InputTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupPress, SelectsTheConnectedGroupAndResolvesIt) {
  const GroupCase& c = GetParam();
  board(c.rows);
  gIdleFrames = 30;
  frameOn(c.press, true, Match3_InputGroup);
  EXPECT_EQ(selCount, c.count);
  EXPECT_EQ(selResolve, 1);
  EXPECT_EQ(gIdleFrames, 0);
  const int pressed = itemAt(c.press);
  // Every selected item is of the pressed kind, marked on its cell, and listed once.
  std::set<int> listed;
  for (int p = 1; p <= selCount; ++p) {
    const int i = selList[p];
    if (i == 0) continue;
    EXPECT_TRUE(listed.insert(i).second) << p;
    EXPECT_EQ(itemA[i], itemA[pressed]);
    EXPECT_EQ(cellSelMark[itemCell[i]], 1);
  }
  EXPECT_EQ(selectedItems(), static_cast<int>(listed.size()));
  EXPECT_FALSE(played(3) || played(4));
}

INSTANTIATE_TEST_SUITE_P(Boards, GroupPress,
                         ::testing::Values(GroupCase{"WindingGroup", {"1122", "1312", "1111"}, {0, 0}, 8},
                                           GroupCase{"PressInTheMiddle", {"1122", "1312", "1111"}, {2, 1}, 8},
                                           GroupCase{"OtherKindsStayOut", {"1122", "1312", "1111"}, {3, 0}, 3},
                                           GroupCase{"LoneItem", {"121"}, {1, 0}, 1},
                                           GroupCase{"WildcardsDoNotJoinColours", {"1W1"}, {0, 0}, 1},
                                           GroupCase{"BombAlone", {"1B1"}, {1, 0}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, GroupActsOnlyOnThePressFrame) {
  board({"111"});
  frameOn({0, 0}, true, Match3_InputGroup);
  ASSERT_EQ(selCount, 3);
  selList.fill(0);
  selCount = 0;
  itemSelected.fill(0);
  // Held on: no new press, so nothing is selected or resolved.
  frameOn({1, 0}, true, Match3_InputGroup);
  EXPECT_EQ(selCount, 0);
  EXPECT_EQ(selResolve, 0);
  EXPECT_EQ(cellHover[cellAt(1, 0)], 9);
  // Released over an item: nothing either.
  frameOn({1, 0}, false, Match3_InputGroup);
  EXPECT_EQ(selResolve, 0);
}

TEST_F(InputTest, SevenFloodPassesTakeALongGroupInFallingSlotOrderOnlyInPart) {
  // A line of ten whose slots fall from left to right, pressed at its highest slot.
  for (int col = 0; col < 10; ++col) Match3_AddCell(input_test::gridX(col), input_test::gridY(0), 1, 0, 0, 0, 0);
  for (int col = 9; col >= 0; --col) placeItem(col, 0, 2);
  frameOn({0, 0}, true, Match3_InputGroup);
  EXPECT_EQ(selCount, 8);
  EXPECT_EQ(itemSelected[itemAt(7, 0)], 1);
  EXPECT_EQ(itemSelected[itemAt(8, 0)], 0);

  // In rising slot order one pass runs the whole line.
  resetBoard();
  board({"2222222222"});
  frameOn({0, 0}, true, Match3_InputGroup);
  EXPECT_EQ(selCount, 10);
}

TEST_F(InputTest, AnItemAlreadyInTheGroupIsNotPressedAgain) {
  board({"33"});
  const int first = itemAt(0, 0);
  itemSelected[first] = 1;
  selList[1] = first;
  selCount = 1;
  frameOn({0, 0}, true, Match3_InputGroup);
  EXPECT_EQ(selCount, 1);
  EXPECT_EQ(itemSelected[itemAt(1, 0)], 0);
}

}  // namespace
