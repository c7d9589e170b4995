// The falling pass: speed and resting distance, the frame and strike gates, relinking, and
// beetles leaving at their exit marker.
#include "match3/falling_refill.h"

#include "tests/match3_rules/rules_fixture.h"

namespace {

using rules_test::gridX;
using rules_test::gridY;
using rules_test::RulesTest;

// Builds small columns of items, runs Match3_FallItems() one pass at a time and checks position,
// falling flag, bounce and links after it. An item falls until it is 48 pixels above the next
// thing in its column, and an exit marker counts as such a support, which is why most boards end
// in one. Links run both ways, itemCell and cellItem; a falling item has neither, and landing sets
// both again. A beetle that rests on its marker leaves during the pass, paying points and possibly
// setting a power-up's target.
TEST_F(RulesTest, RefillFallsTwelvePixelsAFrameAndLandsOnTheNinth) {
  board({".", "1"});
  // Without the marker the item in row 1 would have nothing to rest on and would fall as well.
  exitMarker(0, 2);
  int below = itemAt(0, 1);
  int refill = Match3_AddItem(gridX(0), -20, 3, 0);
  for (int frame = 1; frame <= 8; ++frame) {
    Match3_FallItems();
    EXPECT_EQ(itemY[refill], -20 + 12 * frame) << frame;
    EXPECT_EQ(itemFalling[refill], 1) << frame;
    EXPECT_EQ(itemCell[refill], 0) << frame;
    EXPECT_EQ(itemBounce[refill], -1) << frame;
  }
  EXPECT_EQ(itemY[refill], gridY(0));
  // Eight passes cover the 96 pixels from -20 to the row. The ninth finds no distance left, and
  // only then is the item landed, linked and given its bounce.
  Match3_FallItems();
  EXPECT_EQ(itemY[refill], gridY(0));
  EXPECT_EQ(itemFalling[refill], 0);
  EXPECT_EQ(itemBounce[refill], 6);
  EXPECT_EQ(itemCell[refill], cellAt(0, 0));
  EXPECT_EQ(cellItem[cellAt(0, 0)], refill);
  // The item beneath never moved and kept its cell.
  EXPECT_EQ(itemY[below], gridY(1));
  EXPECT_EQ(itemBounce[below], 0);
  EXPECT_EQ(cellItem[cellAt(0, 1)], below);
  EXPECT_EQ(gSettled, 1);
  // Index 0 means "no item" and "no cell", so relinking must never write to it.
  EXPECT_EQ(cellItem[0], 0);
  EXPECT_EQ(itemCell[0], 0);
}

struct GapCase {
  int gap;
  int moved;
  int falling;
  int bounce;
};

class FallingGap : public RulesTest, public ::testing::WithParamInterface<GapCase> {};

// The move is the gap minus 48, capped at 12. A gap of 55 moves 7 and lands; 60 moves the full 12
// and still counts as falling until the next pass.
TEST_P(FallingGap, ComesToRestFortyEightPixelsAboveWhatIsBelow) {
  const GapCase& c = GetParam();
  int item = Match3_AddItem(400, 100, 2, 0);
  Match3_AddItem(400, 100 + c.gap, kKindStone, 0);
  Match3_AddItem(448, 130, kKindExitMarker, 0);  // another column never blocks
  Match3_FallItems();
  EXPECT_EQ(itemY[item], 100 + c.moved);
  EXPECT_EQ(itemFalling[item], c.falling);
  EXPECT_EQ(itemBounce[item], c.bounce);
}

// At 48 the item never fell, so it gets no bounce. With a gap of 0 or -48 the other item isn't
// below, so it gives no support.
INSTANTIATE_TEST_SUITE_P(Gaps, FallingGap,
                         ::testing::Values(GapCase{48, 0, 0, 0}, GapCase{49, 1, 0, 6}, GapCase{55, 7, 0, 6},
                                           GapCase{60, 12, 1, -1}, GapCase{200, 12, 1, -1}, GapCase{0, 12, 1, -1},
                                           GapCase{-48, 12, 1, -1}));

TEST_F(RulesTest, NothingFallsInTheLevelsFirstFiftyFrames) {
  board({"1", "."});
  int item = itemAt(0, 0);
  int loose = Match3_AddItem(gridX(0), -20, 2, 0);
  // Frame 50 is still held and 51 is the first that moves anything. While held, flags and links
  // stay as they were too.
  gGameFrame = 50;
  Match3_FallItems();
  EXPECT_EQ(itemY[loose], -20);
  EXPECT_EQ(itemFalling[loose], 0);
  EXPECT_EQ(itemCell[item], cellAt(0, 0));
  gGameFrame = 51;
  Match3_FallItems();
  EXPECT_EQ(itemY[loose], -8);
  EXPECT_EQ(itemY[item], gridY(0) + 12);
  EXPECT_EQ(itemCell[item], 0);
}

// With the strike armed, ordinary items stay where they are but count as falling and lose their
// links on both sides, while the stone keeps its own. One pass after the strike ends, the
// supported item is linked again.
TEST_F(RulesTest, StrikeHoldsEveryItemUnlinked) {
  board({"1", "S", "."});
  exitMarker(0, 3);
  int item = itemAt(0, 0), stone = itemAt(0, 1);
  int loose = Match3_AddItem(gridX(0), -20, 2, 0);
  puStep[1] = 1;
  // This is past the first fifty frames, so the strike alone is what holds the items.
  gGameFrame = 60;
  Match3_FallItems();
  EXPECT_EQ(itemY[loose], -20);
  EXPECT_EQ(itemFalling[loose], 1);
  EXPECT_EQ(itemFalling[item], 1);
  EXPECT_EQ(itemCell[item], 0);
  EXPECT_EQ(cellItem[cellAt(0, 0)], 0);
  EXPECT_EQ(itemCell[stone], cellAt(0, 1));
  EXPECT_EQ(itemFalling[stone], 0);
  puStep[1] = 0;
  Match3_FallItems();
  EXPECT_EQ(itemCell[item], cellAt(0, 0));
}

TEST_F(RulesTest, PassCountsBeetlesAndRaisesTheBound) {
  gItemBound = 0;
  Match3_AddItem(100, 100, kKindBeetle, 0);
  Match3_AddItem(200, 100, 1, 0);
  // Written straight into the table, leaving empty slots before it: the pass has to look beyond
  // gItemBound and past gaps to find it.
  itemA[40] = kKindBeetle;
  itemX[40] = 300;
  Match3_FallItems();
  EXPECT_EQ(gItemBound, 40);
  EXPECT_EQ(gBeetlesLeft, 2);
}

struct BeetleCase {
  const char* name;
  int colour;
  int enabled;
  int charge;
  int glow;
  bool charges;
};

// The test framework finds this by name and prints the case's name on failure instead of its raw
// bytes.
void PrintTo(const BeetleCase& c, std::ostream* os) { *os << c.name; }

class BeetleExit : public RulesTest, public ::testing::WithParamInterface<BeetleCase> {};

// The target becomes 120 just for an enabled power-up that isn't ready yet. The 200-range effect
// depends on being enabled alone, so it also appears for a ready one; the 300 and 100 ranges
// appear in each case.
TEST_P(BeetleExit, LeavesForPointsARefillAndACharge) {
  const BeetleCase& c = GetParam();
  board({"1", "K"});
  exitMarker(0, 2);
  int beetle = itemAt(0, 1);
  itemKaefCol[beetle] = c.colour;
  puEnabled[c.colour] = c.enabled;
  player().pu[c.colour] = c.charge;
  platform::testing::recordRandom(true);
  Match3_FallItems();

  EXPECT_EQ(itemAt(0, 1), 0);
  EXPECT_EQ(cellItem[cellAt(0, 1)], 0);
  EXPECT_EQ(itemCell[beetle], 0);
  EXPECT_EQ(gBeetlesLeft, 1);  // counted before it left
  EXPECT_EQ(refillsAbove(0), 1);
  EXPECT_EQ(player().anzKaefer, 1);
  EXPECT_EQ(player().LevelPoints, 500);
  EXPECT_EQ(ftText[1], "500");
  EXPECT_EQ(ftX[1], gridX(0) - 5);
  EXPECT_EQ(ftY[1], gridY(1) - 7);
  EXPECT_EQ(player().pusoll[c.colour], c.charges ? 120 : 0);
  EXPECT_EQ(effects(200 + c.glow), c.enabled);
  EXPECT_EQ(effects(300 + c.glow), 1);
  EXPECT_EQ(effects(100 + c.glow), 20);
  // The refill's kind is drawn first, then twenty speed pairs.
  ASSERT_FALSE(platform::testing::randomLog().empty());
  EXPECT_EQ(platform::testing::randomLog().front().b, 30);
  EXPECT_EQ(draws(-100, 100), 40);
}

// The effect number doesn't follow the colour: colours 1, 2, 3 and 4 use 4, 2, 6 and 5. Colour 1
// starts at a charge of 60 and still gets a target of 120, not 180.
INSTANTIATE_TEST_SUITE_P(Colours, BeetleExit,
                         ::testing::Values(BeetleCase{"Colour2Enabled", 2, 1, 0, 2, true},
                                           BeetleCase{"Colour2Disabled", 2, 0, 0, 2, false},
                                           BeetleCase{"Colour2AlreadyReady", 2, 1, 10000, 2, false},
                                           BeetleCase{"Colour1", 1, 1, 60, 4, true},
                                           BeetleCase{"Colour3", 3, 1, 0, 6, true},
                                           BeetleCase{"Colour4", 4, 1, 0, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RulesTest, BeetleLeavesOnlyOnceItReachesTheMarker) {
  board({"K", "1"});
  exitMarker(0, 2);
  int beetle = itemAt(0, 0);
  Match3_FallItems();
  EXPECT_EQ(itemA[beetle], kKindBeetle);
  EXPECT_EQ(player().anzKaefer, 0);
  // The item beneath goes; the beetle needs four frames to fall 48 pixels, and leaves in the
  // frame it is found resting on the marker.
  int below = itemAt(0, 1);
  itemA[below] = 0;
  int frames = 0;
  // The limit of 10 turns a beetle that never leaves into a failed check instead of an endless
  // loop.
  while (player().anzKaefer == 0 && frames < 10) {
    Match3_FallItems();
    ++frames;
  }
  EXPECT_EQ(frames, 5);
}

TEST_F(RulesTest, BeetleLandingOnItsMarkerLeavesInThatFrame) {
  Match3_AddCell(gridX(0), gridY(0), 1, 0, 0, 0, 0);
  // Seven pixels are less than one full move, so the beetle lands within this pass and is taken
  // off in it, unlike after an exact 12.
  int beetle = Match3_AddItem(gridX(0), gridY(0) - 7, kKindBeetle, 1);
  itemKaefCol[beetle] = 1;
  exitMarker(0, 1);
  Match3_FallItems();
  EXPECT_EQ(itemA[beetle], 0);
  EXPECT_EQ(player().anzKaefer, 1);
}

TEST_F(RulesTest, BeetleLeavesAFullTableWithoutARefill) {
  board({"K"});
  exitMarker(0, 1);
  // The beetle and the marker hold the first two slots, and this fills the rest. The items stand
  // in columns of their own far to the right, so they don't touch the beetle's.
  for (int i = 3; i <= kItemSlots; ++i) Match3_AddItem(2000 + 48 * i, 100, 1, 0);
  Match3_FallItems();
  EXPECT_EQ(itemAt(0, 0), 0);
  EXPECT_EQ(refillsAbove(), 0);
  EXPECT_EQ(player().anzKaefer, 1);
  EXPECT_EQ(player().LevelPoints, 500);
}

}  // namespace
