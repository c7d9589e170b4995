// Resolving selections: points, the long-chain bomb, blasts and chain reactions, stones, doors,
// moss, and slots that refills reuse within one resolution.
#include "match3/resolve_selection.h"

#include <cmath>

#include "tests/match3_rules/rules_fixture.h"

namespace {

using rules_test::gridX;
using rules_test::gridY;
using rules_test::RulesTest;

// Items at y 0 or less are refills still waiting above the board; leaving them out keeps new kinds
// from being mistaken for what the resolution left behind.
int kindsOnBoard(int kind) {
  int n = 0;
  for (int i = 1; i <= kCellSlots; ++i) n += itemA[i] == kind && itemY[i] > 0;
  return n;
}

struct ChainCase {
  const char* name;
  std::string row;  // the chain, left to right, selected in that order
  // A chain item scores 30 plus 5 for each item in the chain: 45 for three, 50 for four, 55 for
  // five, 60 for six. The square that keeps a bomb scores nothing, so five 4s give 4 * 55 = 220.
  int points;
  int cleared;
  bool bombLeft;  // the first square keeps a bomb
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ChainResolution : public RulesTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainResolution, ScoresClearsAndRefills) {
  const ChainCase& c = GetParam();
  board({c.row});
  std::vector<std::pair<int, int>> squares;
  for (int col = 0; col < static_cast<int>(c.row.size()); ++col) squares.push_back({col, 0});
  int first = itemAt(0, 0);
  select(squares);
  Match3_ResolveSelection();

  EXPECT_EQ(player().LevelPoints, c.points);
  EXPECT_EQ(player().anzItems, c.cleared);
  EXPECT_EQ(player().skipfill, c.row.size() >= 3 ? 1 : 0);
  EXPECT_EQ(refillsAbove(), c.cleared);
  if (c.bombLeft) {
    EXPECT_EQ(itemA[first], kKindBomb);
    EXPECT_EQ(itemExploded[first], 0);
    EXPECT_EQ(itemCell[first], cellAt(0, 0));
  }
  EXPECT_EQ(kindsOnBoard(kKindBomb), c.bombLeft ? 1 : 0);
  // The selection is gone whatever happened.
  EXPECT_EQ(selCount, 0);
  EXPECT_EQ(selResolve, 0);
  EXPECT_EQ(selLast, 0);
  for (int j = 1; j <= kCellSlots; ++j) ASSERT_EQ(selList[j], 0);
  for (int i = 1; i <= kCellSlots; ++i) ASSERT_EQ(itemSelected[i], 0);
}

// In 4B444 the first square turns into a bomb, then the chain's own bomb blasts it and the two
// items up to 96 px to the right for 30 each. That bomb itself and the last item, 144 px away,
// score the chain's 55.
INSTANTIATE_TEST_SUITE_P(
    Selections, ChainResolution,
    ::testing::Values(ChainCase{"ThreeScore45Each", "111", 135, 3, false},
                      ChainCase{"FourScore50Each", "2222", 200, 4, false},
                      ChainCase{"FiveOfKind4LeaveABomb", "44444", 220, 4, true},
                      ChainCase{"FiveOfKind3ClearAll", "33333", 275, 5, false},
                      // The bomb made at the front is in reach of the chain's own bomb.
                      ChainCase{"ChainBombSetsOffTheNewBomb", "4B444", 3 * 30 + 2 * 55, 5, false},
                      ChainCase{"FourOfKind4AreTooShort", "4444", 200, 4, false},
                      ChainCase{"WildcardFirstMakesNoBomb", "W44444", 6 * 60, 6, false},
                      ChainCase{"TwoAreDropped", "11", 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RulesTest, DroppedSelectionClearsEveryMarkAndArrow) {
  board({"11.", "..."});
  // A mark and an arrow left on a cell whose item fell away meanwhile.
  cellSelMark[cellAt(2, 1)] = 3;
  cellArrow[cellAt(2, 1)] = 2;
  select({{0, 0}, {1, 0}});
  cellArrow[cellAt(0, 0)] = 1;
  Match3_ResolveSelection();
  for (int c = 1; c <= kCellSlots; ++c) {
    ASSERT_EQ(cellSelMark[c], 0) << c;
    ASSERT_EQ(cellArrow[c], 0) << c;
  }
  EXPECT_EQ(kindAt(0, 0), 1);
  EXPECT_EQ(player().LevelPoints, 0);
  // Index 0 stands for no cell, so a mark written there would belong to nothing on the board.
  EXPECT_EQ(cellSelMark[0], 0);
  EXPECT_EQ(cellArrow[0], 0);
}

TEST_F(RulesTest, NothingHappensUntilHandedOver) {
  board({"111"});
  select({{0, 0}, {1, 0}, {2, 0}});
  selResolve = 0;
  Match3_ResolveSelection();
  EXPECT_EQ(selCount, 3);
  EXPECT_EQ(kindAt(1, 0), 1);
}

// A spark takes two draws of -7..7, which gives 80 draws at 40 frames per second and 34 at 35.
TEST_F(RulesTest, LongChainBombSparksFollowTheFrameRate) {
  for (auto [fps, sparks] : {std::pair{40, 40}, std::pair{35, 17}}) {
    resetBoard();
    gFps = fps;
    board({"44444"});
    select({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    platform::testing::recordRandom(true);
    Match3_ResolveSelection();
    EXPECT_EQ(draws(-7, 7), 2 * sparks) << fps;
  }
}

TEST_F(RulesTest, RefilledSlotsAreNeitherClearedAgainNorReadByTheBombRule) {
  // Packed slots: every refill takes a slot freed earlier in the same resolution. With every
  // new kind scripted to 4, a slot read afresh would look like a chain of kind 4.
  board({"W44444"});
  platform::testing::scriptRandom(std::vector<int>(40, 4));
  select({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
  Match3_ResolveSelection();
  EXPECT_EQ(kindsOnBoard(kKindBomb), 0);
  // Full points and exactly six refills show that each slot was cleared once, although its refill
  // may already have been sitting in it.
  EXPECT_EQ(player().LevelPoints, 6 * 60);
  EXPECT_EQ(refillsAbove(), 6);
}

TEST_F(RulesTest, SlotRetakenWhileTheChainWasDraggedIsNotCleared) {
  // A projectile takes the middle item of a dragged chain; a refill then takes its slot and
  // waits above the board. Releasing the chain must leave that refill alone.
  board({"222"});
  select({{0, 0}, {1, 0}, {2, 0}});
  int middle = itemAt(1, 0);
  // The cell is unlinked first, because itemCell is still needed to find it. selList keeps naming
  // the slot, as it would during a real drag.
  cellItem[itemCell[middle]] = 0;
  itemCell[middle] = 0;
  itemA[middle] = 0;
  // The test depends on the refill landing in the very slot the selection still names; with
  // another slot it would prove nothing.
  ASSERT_EQ(Match3_AddItem(gridX(1), -20, 3, 0), middle);
  Match3_ResolveSelection();
  EXPECT_EQ(itemA[middle], 3);
  // The chain still counts as three long, so the two remaining items score 45 each.
  EXPECT_EQ(player().LevelPoints, 2 * 45);
  EXPECT_EQ(player().anzItems, 2);
}

// The first item is cleared before the bomb's turn comes. The blast then takes the items 48 and 96
// px to the right, and when the chain reaches their entries they must not score or refill a second
// time.
TEST_F(RulesTest, BombInsideAChainClearsTheRestOnceByItsBlast) {
  board({"2B22"});
  select({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  Match3_ResolveSelection();
  // First item and the bomb at the chain's 50, the two behind it at the blast's 30.
  EXPECT_EQ(player().LevelPoints, 50 + 30 + 30 + 50);
  EXPECT_EQ(player().anzItems, 4);
  EXPECT_EQ(refillsAbove(), 4);
  EXPECT_EQ(gBombGiven, 0);
  for (int col = 0; col < 4; ++col) EXPECT_EQ(itemAt(col, 0), 0) << col;
}

// The blast reaches less than 110 px on a 48 px grid: 107 px for a knight's move is inside, 136 px
// for two squares diagonally is not, which leaves 20 cells. The bomb itself scores 45, as in a
// chain of three, because it is handed over at position 3.
TEST_F(RulesTest, LoneBombBlastsTwentyCellsAndShakesTheRest) {
  std::vector<std::string> rows(7, "1111111");
  rows[3][3] = 'B';
  rows[0][0] = 'S';
  board(rows);
  int stone = itemAt(0, 0), corner = itemAt(6, 6), twoTwo = itemAt(1, 1);
  gBombGiven = 1;
  selectLoneBomb(3, 3);
  Match3_ResolveSelection();

  EXPECT_EQ(player().LevelPoints, 45 + 20 * 30);
  EXPECT_EQ(player().anzItems, 21);
  EXPECT_EQ(gBombGiven, 0);
  EXPECT_EQ(refillsAbove(), 21);
  EXPECT_EQ(itemAt(4, 5), 0);  // a knight's move away is in reach
  EXPECT_EQ(itemAt(3, 3), 0);  // the bomb is cleared by the resolution
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 7; ++c) {
      double d = 48.0 * std::sqrt((c - 3) * (c - 3) + (r - 3) * (r - 3));
      EXPECT_EQ(itemAt(c, r) == 0, d < 110) << c << "," << r;
    }
  }
  // 203 px: 30 - 10.15; 135 px: 30 - 6.75.
  EXPECT_EQ(itemShake[corner], 19);
  EXPECT_EQ(itemShake[twoTwo], 23);
  EXPECT_EQ(itemShake[stone], 0);  // blockers never shake
}

TEST_F(RulesTest, BlastsLeaveBeetlesAndRefillsAlone) {
  board({"K1", ".B"});
  int beetle = itemAt(0, 0);
  // This refill is 144 px above the bomb, out of the blast but near enough to shake by 30 - 7.2 if
  // it counted as part of the board. The beetle, 68 px away, would be cleared if it were a colour.
  int refill = Match3_AddItem(gridX(1), -20, 3, 0);
  selectLoneBomb(1, 1);
  Match3_ResolveSelection();
  EXPECT_EQ(itemA[beetle], kKindBeetle);
  EXPECT_EQ(itemShake[beetle], 0);
  EXPECT_EQ(itemA[refill], 3);
  EXPECT_EQ(itemShake[refill], 0);
  EXPECT_EQ(kindAt(1, 0), 0);
}

// On the second board the bombs are 96 px apart, so the first sets off the other, which then
// reaches an item 192 px from the first. The points are 45 for the pressed bomb and 30 each for
// the other three.
TEST_F(RulesTest, BombsInReachGoOffInTheSameBlast) {
  board({"1B..B1"});
  int far = itemAt(5, 0);
  selectLoneBomb(1, 0);
  Match3_ResolveSelection();
  // 144 px between the bombs is out of reach; the second bomb stays.
  EXPECT_EQ(itemA[far], 1);
  EXPECT_EQ(kindAt(4, 0), kKindBomb);
  resetBoard();
  board({"1B.B.1"});
  selectLoneBomb(1, 0);
  Match3_ResolveSelection();
  EXPECT_EQ(itemAt(5, 0), 0);  // cleared by the second bomb, 96 px from it
  EXPECT_EQ(player().LevelPoints, 45 + 30 + 30 + 30);
}

// The stone touches the chain items at (0, 0) and (1, 1). A second hit would show as another 500
// points, a fifth cleared item and extra refills.
TEST_F(RulesTest, StoneNextToTwoChainItemsIsHitOnce) {
  board({"11.", "S1.", "..."});
  int stone = itemAt(0, 1);
  itemHeld[stone] = 2;
  select({{0, 0}, {1, 0}, {1, 1}});
  Match3_ResolveSelection();
  EXPECT_EQ(itemAt(0, 1), 0);
  EXPECT_EQ(cellStone[cellAt(0, 1)], 0);
  EXPECT_EQ(sfxStoneX, gridX(0));
  EXPECT_EQ(sfxDoorX, -1);
  EXPECT_EQ(player().LevelPoints, 3 * 45 + 500);
  EXPECT_EQ(player().anzItems, 4);
  // One refill for the first chain item plus the two the stone releases.
  EXPECT_EQ(refillsAbove(0), 3);
}

struct BlockerCase {
  const char* name;
  char blocker;
  int held;
  int columnCells;
  int refills;
};

void PrintTo(const BlockerCase& c, std::ostream* os) { *os << c.name; }

class BlockerRefills : public RulesTest, public ::testing::WithParamInterface<BlockerCase> {};

// A stone frees its own cell too, so it releases at least one refill and at most one per cell of
// the column. A door keeps its cell: held 3 releases 2, held 1 releases none, and a stale 9 in
// three cells stops at 2.
TEST_P(BlockerRefills, ReleaseWhatTheyHeldWithinTheirColumn) {
  const BlockerCase& c = GetParam();
  std::vector<std::string> rows{std::string(1, c.blocker)};
  for (int r = 1; r < c.columnCells; ++r) rows.push_back(".");
  board(rows);
  int blocker = itemAt(0, 0);
  itemHeld[blocker] = c.held;
  platform::testing::scriptRandom(std::vector<int>(40, 1));
  platform::testing::recordRandom(true);
  int opened = Match3_HitBlocker(blocker);
  EXPECT_EQ(refillsAbove(0), c.refills);
  EXPECT_EQ(player().LevelPoints, 500);
  EXPECT_EQ(player().anzItems, 1);
  // Two draws for each of the 20 pieces counted below.
  EXPECT_EQ(draws(1, 7), 40);
  // A door reports 1 because its slot lives on as a new item, a stone reports 0, and gHitConsumed
  // repeats that answer for the caller.
  EXPECT_EQ(opened, c.blocker == 'D' ? 1 : 0);
  EXPECT_EQ(gHitConsumed, opened);
  EXPECT_EQ(cellStone[cellAt(0, 0)] + cellDoor[cellAt(0, 0)], 0);
  bool door = c.blocker == 'D';
  EXPECT_EQ(effects(door ? 306 : 307), 1);
  EXPECT_EQ(effects(door ? 1006 : 1007), 20);
  EXPECT_EQ(effects(door ? 10018 : 10007), 1);
}

INSTANTIATE_TEST_SUITE_P(Blockers, BlockerRefills,
                         ::testing::Values(BlockerCase{"StoneHeldTwo", 'S', 2, 3, 2},
                                           BlockerCase{"StoneStaleZeroStillFillsItsCell", 'S', 0, 3, 1},
                                           BlockerCase{"StoneStaleLargeStopsAtTheColumn", 'S', 9, 3, 3},
                                           BlockerCase{"DoorHeldThree", 'D', 3, 4, 2},
                                           BlockerCase{"DoorHeldOneKeepsItsCell", 'D', 1, 3, 0},
                                           BlockerCase{"DoorStaleLargeStopsAtTheColumn", 'D', 9, 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cell flag alone does not make its item a blocker: the kind in the slot has to match,
// otherwise the hit scores and releases nothing.
TEST_F(RulesTest, FlagWithoutItsBlockerBreaksNothing) {
  board({"1", "."});
  cellStone[cellAt(0, 0)] = 1;
  cellDoor[cellAt(0, 1)] = 1;
  int item = itemAt(0, 0);
  EXPECT_EQ(Match3_HitBlocker(item), 0);
  EXPECT_EQ(itemA[item], 1);
  EXPECT_EQ(player().LevelPoints, 0);
  EXPECT_EQ(refillsAbove(), 0);
  EXPECT_EQ(sfxStoneX, -1);
}

struct DoorCase {
  int level;
  int draw;
  int kind;
};

class DoorOpening : public RulesTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(DoorOpening, TurnsIntoABombOrWildcardOnItsCell) {
  const DoorCase& c = GetParam();
  player().Level = c.level;
  board({"D"});
  int door = itemAt(0, 0);
  // The 40 ones feed the flying pieces, so the coin is draw 41. The door holds a single item and
  // asks for no refill, which would otherwise use up draws in between and shift the script.
  std::vector<int> script(40, 1);
  script.push_back(c.draw);
  platform::testing::scriptRandom(script);
  platform::testing::recordRandom(true);
  EXPECT_EQ(Match3_HitBlocker(door), 1);
  EXPECT_EQ(itemA[door], c.kind);
  EXPECT_EQ(itemCell[door], cellAt(0, 0));
  EXPECT_EQ(sfxDoorX, gridX(0));
  EXPECT_EQ(sfxStoneX, -1);
  // The coin is always tossed, also where the level alone decides.
  ASSERT_FALSE(platform::testing::randomLog().empty());
  EXPECT_EQ(platform::testing::randomLog().back().a, 1);
  EXPECT_EQ(platform::testing::randomLog().back().b, 2);
}

// Up to level 81 the coin decides, 1 for a bomb and 2 for a wildcard. At 82 a bomb appears even on
// a 2.
INSTANTIATE_TEST_SUITE_P(Levels, DoorOpening,
                         ::testing::Values(DoorCase{5, 1, kKindBomb}, DoorCase{5, 2, kKindWildcard},
                                           DoorCase{81, 2, kKindWildcard}, DoorCase{82, 2, kKindBomb}));

// Level 82 makes the door a bomb for certain, and at 96 px it stands within reach of the blast
// that opens it. It must survive with its exploded flag clear, ready to be used later.
TEST_F(RulesTest, DoorOpenedByABlastIsNotSetOffByIt) {
  player().Level = 82;
  board({"1B.D", "...."});
  selectLoneBomb(1, 0);
  Match3_ResolveSelection();
  int door = itemAt(3, 0);
  ASSERT_NE(door, 0);
  EXPECT_EQ(itemA[door], kKindBomb);
  EXPECT_EQ(itemExploded[door], 0);
  EXPECT_EQ(cellDoor[cellAt(3, 0)], 0);
  EXPECT_EQ(player().LevelPoints, 45 + 30 + 500);
}

// The stone is 68 px away diagonally. It scores its own 500 in place of the 30 a blasted item
// would bring, and fills the two cells it held back.
TEST_F(RulesTest, StoneInReachReleasesItsColumnAndScores500) {
  board({"B.", ".S", ".."});
  int stone = itemAt(1, 1);
  itemHeld[stone] = 2;
  selectLoneBomb(0, 0);
  Match3_ResolveSelection();
  EXPECT_EQ(itemAt(1, 1), 0);
  EXPECT_EQ(refillsAbove(1), 2);
  EXPECT_EQ(player().LevelPoints, 45 + 500);
}

struct MossCase {
  int fps;
  int pieces;
};

class MossScrubbing : public RulesTest, public ::testing::WithParamInterface<MossCase> {};

// Two draws of 1..7 belong to each piece. The expected counts fit a quarter of the frame rate
// rounded down, 40 / 4 = 10 and 35 / 4 = 8, with a flat 4 at 34 and below.
TEST_P(MossScrubbing, UnderAChainItemCountsOnce) {
  gFps = GetParam().fps;
  board({"a11"});
  platform::testing::recordRandom(true);
  select({{0, 0}, {1, 0}, {2, 0}});
  Match3_ResolveSelection();
  EXPECT_EQ(cellMoss[cellAt(0, 0)], 0);
  EXPECT_EQ(player().anzMoss, 1);
  EXPECT_EQ(sfxMossX, gridX(0));
  EXPECT_EQ(draws(1, 7), 2 * GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, MossScrubbing,
                         ::testing::Values(MossCase{40, 10}, MossCase{35, 8}, MossCase{34, 4}, MossCase{30, 4}));

// The item keeps its position over the mossy cell but is unlinked and marked as falling, so
// position alone must not scrub. Addressing the cell directly works without an item.
TEST_F(RulesTest, MossUnderAFallingItemStays) {
  board({"a", "M"});
  int item = itemAt(0, 0);
  cellItem[itemCell[item]] = 0;
  itemCell[item] = 0;
  itemFalling[item] = 1;
  Match3_RemoveMossUnderItem(item);
  EXPECT_EQ(cellMoss[cellAt(0, 0)], 1);
  Match3_RemoveMossAtCell(cellAt(0, 1));
  EXPECT_EQ(cellMoss[cellAt(0, 1)], 0);
  EXPECT_EQ(sfxMossX, gridX(0));
  EXPECT_EQ(player().anzMoss, 1);
  // Cell numbers on either side of the table are ignored and leave the count alone.
  Match3_RemoveMossAtCell(0);
  Match3_RemoveMossAtCell(261);
  EXPECT_EQ(player().anzMoss, 1);
}

struct QuotaCase {
  int destroyed;
  int flyers;
  int risers;
};

class QuotaEffects : public RulesTest, public ::testing::WithParamInterface<QuotaCase> {};

// A kind with an open quota spawns flyers at 95700 + kind, otherwise risers at 95800 + kind. With
// 4 of 5 destroyed only one item is missing, yet both 2s fly; at 5 of 5 both rise. The wildcard
// has no quota here and rises in every case.
TEST_P(QuotaEffects, ClearedItemsFlyToAnOpenQuotaOnly) {
  player().itemsToDestroyData[2][2] = 5;
  player().itemsDestroyed[2] = GetParam().destroyed;
  board({"22W"});
  select({{0, 0}, {1, 0}, {2, 0}});
  Match3_ResolveSelection();
  EXPECT_EQ(effects(95702), GetParam().flyers);
  EXPECT_EQ(effects(95802), GetParam().risers);
  EXPECT_EQ(effects(95700 + kKindWildcard), 0);
  EXPECT_EQ(effects(95800 + kKindWildcard), 1);
  for (int i = 1; i <= kEffectSlots; ++i) {
    if (fxKind[i] >= 95700) {
      // Risers start upward, since y grows downward, while flyers start without vertical speed.
      EXPECT_EQ(fxVY[i], fxKind[i] >= 95800 ? -15.0f : 0.0f) << fxKind[i];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Quotas, QuotaEffects, ::testing::Values(QuotaCase{0, 2, 0}, QuotaCase{4, 2, 0}, QuotaCase{5, 0, 2}));

// The blasted 3 leaves an effect of 10000 + kind. The pressed bomb takes the path of a chain item
// instead and shows up as a riser, 95800 + 10.
TEST_F(RulesTest, BlastedItemsVanishInPlace) {
  board({"3B"});
  selectLoneBomb(1, 0);
  Match3_ResolveSelection();
  EXPECT_EQ(effects(10003), 1);
  EXPECT_EQ(effects(10010), 0);  // the bomb itself is cleared by the resolution
  EXPECT_EQ(effects(95810), 1);
  EXPECT_EQ(effects(2000), 1);
  EXPECT_EQ(effects(109), 30);
}

// 10 - 30 stops at 0, but the text still shows the full -30. A negative x adds the points without
// a text, so slot 2 stays free for the next call; x = 0 is a valid position and does show one.
TEST_F(RulesTest, LevelPointsNeverDropBelowZero) {
  player().LevelPoints = 10;
  addLevelPoints(5, 6, -30);
  EXPECT_EQ(player().LevelPoints, 0);
  EXPECT_EQ(ftAge[1], 1);
  EXPECT_EQ(ftText[1], "-30");
  EXPECT_EQ(ftX[1], 5);
  EXPECT_EQ(ftY[1], 6);
  addLevelPoints(-1, 6, 30);
  EXPECT_EQ(player().LevelPoints, 30);
  EXPECT_EQ(ftAge[2], 0);
  addLevelPoints(0, 6, 7);
  EXPECT_EQ(ftText[2], "7");
}

TEST_F(RulesTest, ChainItemScoresShowAtTheItem) {
  board({"111"});
  select({{0, 0}, {1, 0}, {2, 0}});
  Match3_ResolveSelection();
  EXPECT_EQ(ftText[1], "45");
  EXPECT_EQ(ftX[1], gridX(0) - 5);
  EXPECT_EQ(ftY[1], gridY(0) - 7);
}

// A colour item, slot 0 and a slot past the table must all return without clearing or shaking a
// neighbour.
TEST_F(RulesTest, ExplodeBombIgnoresAnythingButABomb) {
  board({"11", "11"});
  explodeBomb(itemAt(0, 0));
  explodeBomb(0);
  explodeBomb(261);
  EXPECT_EQ(kindAt(1, 1), 1);
  EXPECT_EQ(itemShake[itemAt(1, 1)], 0);
}

}  // namespace
