// Hints for the connected and swap types, the bomb for a stuck board, and the shuffle wave.
#include "match3/hints_shuffle.h"

#include <set>

#include "tests/match3_rules/rules_fixture.h"

namespace {

using rules_test::gridX;
using rules_test::gridY;
using rules_test::RulesTest;

// Checks the search for a possible move, the hint that shows it, the bomb given when there is
// none, and the wave that re-rolls the board. A hint call adds one to gIdleFrames and searches on
// ticks 150 frames apart: 1, 151, 301 and 451. A move found is stored in hintItem1 and its
// companions at once but lit through itemHint only past 400 idle frames, while a board without a
// move gets a bomb past 100. The two thresholds and the tick are separate, so a test has to set
// gGameFrame and gIdleFrames together before the call.
int bombsOnBoard() {
  int n = 0;
  for (int i = 1; i <= kCellSlots; ++i) n += itemA[i] == kKindBomb;
  return n;
}

TEST_F(RulesTest, ConnectedSearchFindsTheCornerOfAnL) {
  board({"234", "225", "341"});
  gGameFrame = 151;
  Match3_HintsConnected();
  EXPECT_EQ(hintItem1, itemAt(0, 1));
  EXPECT_EQ(hintItem2, itemAt(1, 1));  // the last neighbour
  EXPECT_EQ(hintItem3, itemAt(0, 0));  // the first neighbour
  EXPECT_EQ(bombsOnBoard(), 0);
  // Found, but not shown: the player was idle for only one frame.
  for (int i = 1; i <= kCellSlots; ++i) ASSERT_EQ(itemHint[i], 0);
  // Off the tick the call clears the stored move, so hintItem1 has to be read right after a tick.
  gGameFrame = 152;
  Match3_HintsConnected();
  EXPECT_EQ(hintItem1, 0);
}

// The call raises the idle count from 400 to 401, just past the limit. Both middle items of the
// column of four have two equal neighbours, and the lower one is stored; the light still spreads
// to all four, beyond the three stored items.
TEST_F(RulesTest, ConnectedHintLightsTheWholeGroup) {
  board({"21", "23", "24", "25"});
  gGameFrame = 301;
  gIdleFrames = 400;
  Match3_HintsConnected();
  EXPECT_EQ(hintItem1, itemAt(0, 2));  // the highest-numbered centre wins
  EXPECT_EQ(gIdleFrames, 0);
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(itemHint[itemAt(0, row)], 1) << row;
    EXPECT_EQ(itemHint[itemAt(1, row)], 0) << row;
  }
}

struct IdleCase {
  const char* name;
  int idle;  // after the call's own count
  bool shown;
};

// GoogleTest finds this overload by the parameter's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.name; }

class ConnectedHintIdle : public RulesTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(ConnectedHintIdle, ShowsOnlyPastFourHundredIdleFrames) {
  board({"21", "23", "24", "25"});
  gGameFrame = 301;
  // The call counts one frame itself before it compares, so the start value is one lower than the
  // count being tested.
  gIdleFrames = GetParam().idle - 1;
  Match3_HintsConnected();
  // The move is found in both cases; only lighting it depends on the idle count.
  EXPECT_NE(hintItem1, 0);
  EXPECT_EQ(itemHint[itemAt(0, 2)], GetParam().shown ? 1 : 0);
  EXPECT_EQ(gIdleFrames, GetParam().shown ? 0 : GetParam().idle);
}

INSTANTIATE_TEST_SUITE_P(Idle, ConnectedHintIdle,
                         ::testing::Values(IdleCase{"FourHundred", 400, false}, IdleCase{"FourHundredOne", 401, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lower two rows form a checkerboard, so no 1 touches another 1. Three in a row that need
// wildcards to connect them do not count as a move here.
TEST_F(RulesTest, ConnectedSearchIgnoresBlockersBeetlesAndMixedWildcards) {
  board({"SSS", "KKK", "W1W", "1W1"});
  gGameFrame = 151;
  Match3_HintsConnected();
  EXPECT_EQ(hintItem1, 0);
}

// The row of three is found on ticks 1, 151 and 301 too, but the idle count equals the frame
// number and is still 400 or less. At 151 it is already enough for a bomb, and none comes because
// a move exists.
TEST_F(RulesTest, FirstHintOfAQuietLevelComesAtFrame451) {
  board({"111", "234"});
  int firstHint = 0;
  for (gGameFrame = 1; gGameFrame <= 451 && firstHint == 0; ++gGameFrame) {
    Match3_HintsConnected();
    if (itemHint[itemAt(0, 0)] > 0) firstHint = gGameFrame;
  }
  EXPECT_EQ(firstHint, 451);
  EXPECT_EQ(bombsOnBoard(), 0);
}

// Tick 1 passes without a bomb because the idle count is then only 1; at tick 151 it is 151 and
// above 100.
TEST_F(RulesTest, StuckBoardGetsOneBombAtFrame151) {
  board({"12", "34"});
  packBound();
  for (gGameFrame = 1; gGameFrame <= 151; ++gGameFrame) Match3_HintsConnected();
  EXPECT_EQ(bombsOnBoard(), 1);
  EXPECT_EQ(gBombGiven, 1);
  EXPECT_EQ(effects(109), 50);
  EXPECT_EQ(effects(309), 1);
  EXPECT_EQ(gIdleFrames, 151);  // a bomb is no hint: the idle count goes on
  // Still stuck: no second bomb until some bomb has gone off.
  gGameFrame = 301;
  Match3_HintsConnected();
  EXPECT_EQ(bombsOnBoard(), 1);
  // gBombGiven is the only thing that held the second bomb back: the idle count is never reset
  // here and stays above 100.
  gBombGiven = 0;
  gGameFrame = 451;
  Match3_HintsConnected();
  EXPECT_EQ(bombsOnBoard(), 2);
}

struct StuckCase {
  const char* name;
  int idle;  // before the call, which adds one
  int frame;
  bool bomb;
};

void PrintTo(const StuckCase& c, std::ostream* os) { *os << c.name; }

class StuckBoardTiming : public RulesTest, public ::testing::WithParamInterface<StuckCase> {};

// The count after the call must exceed 100, so 99 before it gives exactly 100 and no bomb. Frame 1
// is a tick like 151, and frame 152 is none however long the player has been idle.
TEST_P(StuckBoardTiming, BombOnlyOnATickAfterAHundredIdleFrames) {
  board({"12", "34"});
  packBound();
  gIdleFrames = GetParam().idle;
  gGameFrame = GetParam().frame;
  Match3_HintsConnected();
  EXPECT_EQ(bombsOnBoard(), GetParam().bomb ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Timing, StuckBoardTiming,
                         ::testing::Values(StuckCase{"Idle101OnTick", 100, 151, true},
                                           StuckCase{"Idle100OnTick", 99, 151, false},
                                           StuckCase{"OffTick", 200, 152, false},
                                           StuckCase{"FirstFrameTick", 200, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GateCase {
  const char* name;
  int levelEnd, targeting, popup, paused;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class HintGates : public RulesTest, public ::testing::WithParamInterface<GateCase> {};

// Every case is ripe for a hint and a bomb at tick 451 with 500 idle frames, so only the gate can
// hold them back. The first half has a move and shows that even the search is skipped, while the
// idle count goes on; the second half is stuck and tries both hint types.
TEST_P(HintGates, ClosedGateMeansNoSearchNoHintNoBomb) {
  const GateCase& c = GetParam();
  gLevelEnd = c.levelEnd;
  gPuTargeting = c.targeting;
  gRunPopup = c.popup;
  gPaused = c.paused;
  gGameFrame = 451;
  board({"111", "234"});
  gIdleFrames = 500;
  Match3_HintsConnected();
  EXPECT_EQ(hintItem1, 0);
  EXPECT_EQ(itemHint[itemAt(0, 0)], 0);
  EXPECT_EQ(gIdleFrames, 501);
  resetBoard();
  // The gate is set again after resetBoard, so that the second half does not depend on what the
  // reset leaves standing.
  gLevelEnd = c.levelEnd;
  gPuTargeting = c.targeting;
  gRunPopup = c.popup;
  gPaused = c.paused;
  gGameFrame = 451;
  board({"12", "34"});
  gIdleFrames = 500;
  Match3_HintsConnected();
  Match3_HintsSwap();
  EXPECT_EQ(bombsOnBoard(), 0);
}

INSTANTIATE_TEST_SUITE_P(Gates, HintGates,
                         ::testing::Values(GateCase{"LevelEnding", 1, 0, 0, -1}, GateCase{"PowerUpArmed", 0, 1, 0, -1},
                                           GateCase{"PopupOpen", 0, 0, 16, -1}, GateCase{"Paused", 0, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the gates above, a running wave does not stop the search: the move is stored but not lit.
TEST_F(RulesTest, ShuffleWaveHidesTheHint) {
  board({"111", "234"});
  gGameFrame = 451;
  gIdleFrames = 500;
  gShuffleRadius = 16;
  Match3_HintsConnected();
  EXPECT_NE(hintItem1, 0);
  EXPECT_EQ(itemHint[itemAt(0, 0)], 0);
}

struct DrawCase {
  int emptyDraws;  // draws of the empty slot before the plain item's slot
  bool bomb;
};

class StuckBombDraws : public RulesTest, public ::testing::WithParamInterface<DrawCase> {};

// Slots are drawn at random until one holds a plain item, and a hit counts only within the first
// 259 draws. With 258 empty draws the 259th hits and becomes a bomb; with 259 the 260th hits too
// late. Drawing stops at 261 at the latest, so 300 scripted misses are not used up and a board
// with no plain item cannot hang the game.
TEST_P(StuckBombDraws, GivesUpAfter259Draws) {
  int plain = Match3_AddItem(200, 200, 3, 0);
  std::vector<int> script(GetParam().emptyDraws, 2);
  script.push_back(plain);
  platform::testing::scriptRandom(script);
  platform::testing::recordRandom(true);
  gGameFrame = 151;
  gIdleFrames = 200;
  Match3_HintsConnected();
  EXPECT_EQ(itemA[plain], GetParam().bomb ? kKindBomb : 3);
  EXPECT_EQ(gBombGiven, GetParam().bomb ? 1 : 0);
  EXPECT_EQ(draws(1, 259), std::min(GetParam().emptyDraws + 1, 261));
}

INSTANTIATE_TEST_SUITE_P(Draws, StuckBombDraws,
                         ::testing::Values(DrawCase{0, true}, DrawCase{258, true}, DrawCase{259, false},
                                           DrawCase{260, false}, DrawCase{300, false}));

// Moving the 1 at the left into the middle of the right column makes three in a line. The partner
// that moves is stored first, the item it trades places with second, and direction 1 points right.
TEST_F(RulesTest, SwapHintFindsANeighbourLandingBetweenTwoOfItsKind) {
  board({".1", "12", ".1"});
  int p = itemAt(0, 1), i = itemAt(1, 1);
  gGameFrame = 451;
  gIdleFrames = 400;
  Match3_HintsSwap();
  EXPECT_EQ(hintItem1, p);
  EXPECT_EQ(hintItem2, i);
  EXPECT_EQ(hintDir, 1);
  EXPECT_EQ(cellArrow[cellAt(0, 1)], 1);  // from the partner toward the item, pointing right
  EXPECT_EQ(itemHint[p], 1);
  EXPECT_EQ(itemHint[i], 1);
  EXPECT_EQ(gIdleFrames, 0);
  // Only the kinds stay as they were; nothing was swapped.
  EXPECT_EQ(itemA[p], 1);
  EXPECT_EQ(itemA[i], 2);
}

struct SwapCase {
  const char* name;
  std::vector<std::string> rows;
  bool found;
};

void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

class SwapSearch : public RulesTest, public ::testing::WithParamInterface<SwapCase> {};

// With 201 idle frames after the call a bomb is due but no hint is lit yet, so the result is read
// from hintItem1. A move that only completes the bottom end of a column counts as no move, and
// such a board is given a bomb.
TEST_P(SwapSearch, FindsOnlyLinesThroughTheTopOrLeftOrMiddle) {
  board(GetParam().rows);
  packBound();
  gGameFrame = 151;
  gIdleFrames = 200;
  // Some boards already contain bombs, so only the increase is compared.
  const int bombsBefore = bombsOnBoard();
  Match3_HintsSwap();
  EXPECT_EQ(hintItem1 != 0, GetParam().found);
  // A board without a move gets its bomb in the same tick.
  EXPECT_EQ(bombsOnBoard() - bombsBefore, GetParam().found ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, SwapSearch,
    ::testing::Values(SwapCase{"MiddleOfAColumn", {".1", "12", ".1"}, true},
                      SwapCase{"TopOfAColumn", {"12", ".1", ".1"}, true},
                      SwapCase{"LeftEndOfARow", {"1..", "311"}, true},
                      SwapCase{"BottomEndIsNotTested", {".1", ".1", "12"}, false},
                      SwapCase{"OnlyWildcardsWouldMoveIt", {".W", "W1", ".W"}, false},
                      SwapCase{"NoPartnerNoMove", {"1.1", "...", "1.1"}, false},
                      // Only the plain colours make a swap hint, as line and as partner.
                      SwapCase{"BeetleLine", {".K", "K2", ".K"}, false},
                      SwapCase{"StoneLine", {".S", "S2", ".S"}, false},
                      SwapCase{"DoorLine", {".D", "D2", ".D"}, false},
                      SwapCase{"BombLine", {".B", "B2", ".B"}, false},
                      SwapCase{"BeetleInTheWay", {".1", "1K", ".1"}, false},
                      SwapCase{"StoneInTheWay", {".1", "1S", ".1"}, false},
                      SwapCase{"DoorInTheWay", {".1", "1D", ".1"}, false},
                      SwapCase{"BombInTheWay", {".1", "1B", ".1"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// While items are still falling a missing move proves nothing, so neither a hint nor a bomb may
// come. The first half has a move and the second has none.
TEST_F(RulesTest, SwapHintWaitsForASettledBoard) {
  board({".1", "12", ".1"});
  gSettled = 0;
  gGameFrame = 451;
  gIdleFrames = 500;
  Match3_HintsSwap();
  EXPECT_EQ(hintItem1, 0);
  resetBoard();
  board({"12", "34"});
  gSettled = 0;
  gGameFrame = 451;
  gIdleFrames = 500;
  Match3_HintsSwap();
  EXPECT_EQ(bombsOnBoard(), 0);
}

// The radius grows by 15 a frame from 1, so the 40th frame uses 1 + 39 x 15 = 586 and the wave
// then resets to 0. Beetles, stones, bombs, wildcards and doors must come through unchanged
// although the ring passes over them.
TEST_F(RulesTest, ShuffleWaveRunsFortyFramesAndKeepsSpecialKinds) {
  board({"KSBWD", "KSBWD"});
  Match3_AddItem(300, 300, kKindStone, 0);
  std::vector<int> kinds(itemA.begin(), itemA.end());
  gShuffleRadius = 1;
  std::vector<int> radii;
  // The size limit ends the loop if the radius never returns to 0, so the test fails instead of
  // hanging.
  while (gShuffleRadius > 0 && radii.size() < 100) {
    radii.push_back(gShuffleRadius);
    Match3_ShuffleWave();
  }
  ASSERT_EQ(radii.size(), 40u);
  EXPECT_EQ(radii.back(), 586);
  EXPECT_EQ(std::vector<int>(itemA.begin(), itemA.end()), kinds);
  Match3_ShuffleWave();  // no wave, nothing happens
  EXPECT_EQ(gShuffleRadius, 0);
}

struct WaveCase {
  int dx, dy;
  std::vector<int> radii;  // ring radii at which the item is re-rolled
};

class ShuffleBand : public RulesTest, public ::testing::WithParamInterface<WaveCase> {};

// An item is re-rolled while it lies a short way ahead of the ring. At (60, 80) the distance is
// 100: radius 46 is still 54 away and does nothing, 61, 76 and 91 re-roll it, and 106 has passed
// it. At distance 650 even the last radius, 586, stays 64 short.
TEST_P(ShuffleBand, RerollsAnItemWhileTheRingPassesIt) {
  const WaveCase& c = GetParam();
  int item = Match3_AddItem(512 + c.dx, 384 + c.dy, 1, 0);
  gShuffleRadius = 1;
  std::vector<int> rerolled;
  while (gShuffleRadius > 0) {
    // The call moves the radius on, so the value it worked with is kept beforehand.
    int r = gShuffleRadius;
    platform::testing::recordRandom(true);
    Match3_ShuffleWave();
    // A draw from 1 to 30 marks a re-roll even when the new kind happens to equal the old one,
    // which comparing kinds would miss.
    if (draws(1, 30) > 0) rerolled.push_back(r);
    ASSERT_GE(itemA[item], 1);
  }
  EXPECT_EQ(rerolled, c.radii);
}

INSTANTIATE_TEST_SUITE_P(Distances, ShuffleBand,
                         ::testing::Values(WaveCase{60, 80, {61, 76, 91}}, WaveCase{0, 530, {481, 496, 511, 526}},
                                           WaveCase{18, 24, {1, 16}}, WaveCase{0, 650, {}}));

// The item lies 100 from the centre and radius 61 is within reach, so it is re-rolled at both
// frame rates. One effect from 1301 to 1309 comes either way; above 30 frames per second a spark
// from 101 to 109 joins it, at the cost of two draws from -10 to 10 and one more from 1 to 9.
TEST_F(RulesTest, ShuffleSparksNeedMoreThanThirtyFrames) {
  for (int fps : {30, 31}) {
    resetBoard();
    gFps = fps;
    Match3_AddItem(512 + 60, 384 + 80, 1, 0);
    gShuffleRadius = 61;
    platform::testing::recordRandom(true);
    Match3_ShuffleWave();
    bool sparks = fps > 30;
    EXPECT_EQ(draws(-10, 10), sparks ? 2 : 0) << fps;
    EXPECT_EQ(draws(1, 9), sparks ? 2 : 1) << fps;
    EXPECT_EQ(effects(1301, 1309), 1) << fps;
    EXPECT_EQ(effects(101, 109), sparks ? 1 : 0) << fps;
  }
}

}  // namespace
