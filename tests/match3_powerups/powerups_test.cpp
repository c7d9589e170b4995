// The four power-ups on small boards: the strike's targets and timeline, the shuffle's comet
// and wave, the moss sweep's columns and odds, and the dynamite's choice of target.
#include <cmath>

#include "tests/match3_powerups/powerup_fixture.h"

namespace powerups_test {
namespace {

// Plays each power-up from arming to the frame that spends it, checking the step counter, the
// effects it spawns and the charge and target that end at 0. The strike is mostly put straight
// into its armed state and then given a click on an item, while the others are armed by a real
// click, which already runs their first step. Frame counts in the tests therefore start from step
// 11 for the shuffle and step 2 for the sweep and the dynamite. Random scripts are set after
// arming, so that the arming frame cannot use up their values.
class PowerupsTest : public PowerupTest {
 protected:
  // Skips the click and its frame, so the next frame() is the first to see the strike armed.
  void armStrike() {
    charge(1) = kPuReady;
    puStep[1] = 1;
  }
  // Arms power-up n by a click on its holder in one frame; returns with the pointer away.
  void arm(int n) {
    charge(n) = kPuReady;
    clickHolder(n);
    frame();
    // A failed ASSERT leaves only this helper, not the calling test, and the pointer then stays on
    // the holder. For the sweep the caller must set gMossDrawn above 0 first, or the click is
    // refused and this check fails.
    ASSERT_GT(puStep[n], 0);
    pointerAway();
  }
};

// Firing takes the strike from step 1 to 3 within the click's frame. A target that is not allowed
// leaves it armed and the click unused, so the player can choose again. The win fade bars arming
// and disarming but not the shot of a strike that is already armed.
TEST_F(PowerupsTest, StrikeFiresAtTheHoveredItemOfATargetableKind) {
  struct Case {
    const char* name;
    int kind;
    int levelEnd;
    bool fires;
  };
  const Case cases[] = {
      {"ordinary item", 3, 0, true},   {"stone", 7, 0, true},          {"bomb", 10, 0, true},
      {"wildcard", 12, 0, true},       {"door", 18, 0, true},          {"beetle", 6, 0, false},
      {"kind 13", 13, 0, false},       {"kind 16", 16, 0, false},      {"exit marker", 999, 0, false},
      {"empty board", 0, 0, false},    {"during the win fade", 5, 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearEffects();
    cellActive.fill(0);
    itemA.fill(0);
    cellHover.fill(0);
    armStrike();
    gLevelEnd = c.levelEnd;
    const int item = itemOnCell(10, 5, c.kind == 0 ? 1 : c.kind);
    // The item is placed first and its kind cleared afterwards, so the empty case still clicks a
    // real cell position with no item on it.
    if (c.kind == 0) itemA[item] = 0;
    clickAt(itemX[item], itemY[item]);
    frame();
    const auto shots = effects(13004);
    if (!c.fires) {
      EXPECT_EQ(puStep[1], 1);
      EXPECT_EQ(gMouseHit, 1);  // left to the rest of the frame
      EXPECT_TRUE(shots.empty());
      continue;
    }
    EXPECT_EQ(puStep[1], 3);
    EXPECT_EQ(gMouseHit, 0);
    EXPECT_EQ(cellHover[itemCell[item]], 9);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].target, item);
    EXPECT_FLOAT_EQ(shots[0].x, 106);
    EXPECT_FLOAT_EQ(shots[0].y, 701);
    // The shot covers a fiftieth of the way from the holder to the item per frame.
    EXPECT_FLOAT_EQ(shots[0].vx, (itemX[item] - 106) * 0.02f);
    EXPECT_FLOAT_EQ(shots[0].vy, (itemY[item] - 701) * 0.02f);
    EXPECT_EQ(effects(22001).size(), 1u);
    EXPECT_EQ(gSfxPlayed[34], 1);
  }
}

TEST_F(PowerupsTest, StrikeTargetChoiceWaitsWhileAPopupIsUp) {
  armStrike();
  const int item = itemOnCell(10, 5, 2);
  gRunPopup = 16;
  clickAt(itemX[item], itemY[item]);
  frame();
  EXPECT_EQ(puStep[1], 1);
  EXPECT_EQ(gMouseHit, 1);
  EXPECT_TRUE(effects(13004).empty());
}

// The click's frame is f = 0 and ends at step 3, so frame f ends at 3 + f until frame 22 resets
// the step to 0. Each picture lasts three frames, (f + 2) / 3 in whole numbers: f = 4 gives 2.
// Frame 22 would give 8 and stays at 7, so the last picture is shown four times.
TEST_F(PowerupsTest, StrikeAnimatesAndIsSpentTwentyTwoFramesAfterTheClick) {
  std::array<std::string, 8> frameSource;
  for (int j = 1; j <= 7; ++j) {
    // Each picture gets its own size so that its source text differs, which is how the draw log is
    // matched to an animation frame below.
    opaquePicture(imgPuAnim[1][j], j, j, true);
    frameSource[j] = imageSource(imgPuAnim[1][j].data);
  }
  armStrike();
  const int item = itemOnCell(10, 5, 2);
  std::vector<int> shown;  // animation frame per frame of the firing, 0 for none
  for (int f = 0; f <= 22; ++f) {
    if (f == 0) clickAt(itemX[item], itemY[item]);
    platform::testing::recordDraws(true);
    platform::testing::clearDrawLog();
    frame();
    platform::testing::recordDraws(false);
    if (f == 0) pointerAway();
    int j = 0;
    for (const auto& r : platform::testing::drawLog()) {
      for (int k = 1; k <= 7; ++k) j = r.source == frameSource[k] ? k : j;
    }
    shown.push_back(j);
    if (f < 22) {
      ASSERT_EQ(puStep[1], 3 + f);
    }
  }
  const std::vector<int> expected = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 7};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(puStep[1], 0);
  EXPECT_EQ(charge(1), 0);
  EXPECT_EQ(target(1), 0);
  for (int j = 1; j <= 7; ++j) imgPuAnim[1][j] = TBild{};
}

// The step rises by 10 a frame from 11: 191 after 18 frames, 201 with the comet's first row after
// 19, and 511 after 50. Frame 51 starts the wave and spends the charge together.
TEST_F(PowerupsTest, ShuffleCometThenWaveFiftyOneFramesAfterArmingAtRest) {
  arm(2);
  EXPECT_EQ(puStep[2], 11);
  for (int f = 1; f <= 18; ++f) frame();
  EXPECT_EQ(puStep[2], 191);
  EXPECT_TRUE(effects(2).empty());
  frame();  // the comet's first frame: its head one row above the holder's start row
  ASSERT_EQ(effects(2).size(), 1u);
  // The head leans from x 288 toward 512 over 357 rows, about 0.63 per row, so one row up it is
  // near 288.63.
  const float headX = 288.0f - (288.0f - 512.0f) / (721 - 364);
  EXPECT_NEAR(effects(2)[0].x, headX - 5, 1e-3);
  EXPECT_FLOAT_EQ(effects(2)[0].y, 720);
  // The start sound follows one frame after the comet appears, not with it.
  EXPECT_EQ(gSfxPlayed[34], 0);
  frame();
  EXPECT_EQ(gSfxPlayed[34], 1);
  for (int f = 21; f <= 50; ++f) frame();
  EXPECT_EQ(puStep[2], 511);
  EXPECT_EQ(gShuffleRadius, 0);
  frame();
  // Radius 1 only starts the wave; carrying it over the board is left to the code that reads
  // gShuffleRadius.
  EXPECT_EQ(gShuffleRadius, 1);
  EXPECT_EQ(puStep[2], 0);
  EXPECT_EQ(charge(2), 0);
  EXPECT_EQ(target(2), 0);
  ASSERT_EQ(effects(302).size(), 1u);
  EXPECT_FLOAT_EQ(effects(302)[0].x, 512);
  const auto ring = effects(152);
  ASSERT_EQ(ring.size(), 60u);
  for (int i = 1; i <= 60; ++i) {
    // The i-th spark is taken to be the i-th direction, which holds because effects() lists them
    // in slot order and the effects were cleared at the start.
    const Spawned& s = ring[i - 1];
    const double speed = std::hypot(s.vx, s.vy);
    EXPECT_EQ(s.x, 512);
    EXPECT_EQ(s.y, 384);
    // Each axis has its own speed from 4 to 8 along the i-th of 60 directions.
    EXPECT_LE(speed, 8 * std::sqrt(2.0) + 1e-3);
    // Dividing by a cosine near 0 would blow up rounding errors. Only i = 15 and i = 45, straight
    // up and down, are left out, as the next closest cosine is about 0.105.
    if (std::fabs(cosDegrees(6.0 * i)) > 0.1) {
      const double sx = s.vx / cosDegrees(6.0 * i);
      EXPECT_NEAR(sx, std::round(sx), 1e-3);
      EXPECT_GE(std::round(sx), 4);
      EXPECT_LE(std::round(sx), 8);
    }
  }
}

// The sweep needs four frames per column, starting with column 2 one frame after arming: column 10
// comes at 1 + 8 x 4 = 33 and column 20 at 1 + 18 x 4 = 73. From step 2, the 118th frame reaches
// 120 and ends it.
TEST_F(PowerupsTest, MossSweepShootsEachMossColumnOnceAndIsSpentAtStep120) {
  const int columns[] = {2, 10, 20};
  int cells[3];
  for (int i = 0; i < 3; ++i) cells[i] = Match3_AddCell(cellXOfColumn(columns[i]), cellYOfRow(4), 1, 1, 0, 0, 0);
  Match3_AddCell(cellXOfColumn(11), cellYOfRow(4), 1, 0, 0, 0, 0);  // no moss: nothing fired
  gMossDrawn = 3;  // fewer than 8: every moss cell passed is shot
  arm(3);
  std::vector<std::pair<int, int>> shots;  // (frames after arming, cell)
  for (int f = 1; f <= 118; ++f) {
    // Clearing before each frame leaves only new shots in the list, so one still in flight is not
    // counted twice.
    clearEffects();
    frame();
    for (const Spawned& s : effects(13003)) shots.push_back({f, s.target});
    if (f < 118) {
      ASSERT_EQ(puStep[3], 2 + f);
    }
  }
  const std::vector<std::pair<int, int>> expected = {{1, cells[0]}, {33, cells[1]}, {73, cells[2]}};
  EXPECT_EQ(shots, expected);
  EXPECT_EQ(puStep[3], 0);
  EXPECT_EQ(charge(3), 0);
  EXPECT_EQ(target(3), 0);
}

// With 8 or more left a draw of 1 shoots and a 2 passes the cell by; with 7 left the same 2 still
// shoots.
TEST_F(PowerupsTest, MossSweepShootsHalfTheMossWhileEightOrMoreAreLeft) {
  struct Case {
    int mossDrawn;
    int draw;
    bool shot;
  };
  const Case cases[] = {{8, 1, true}, {8, 2, false}, {7, 2, true}, {30, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mossDrawn * 10 + c.draw);
    clearEffects();
    cellActive.fill(0);
    puStep[3] = 0;
    const int cell = Match3_AddCell(cellXOfColumn(2), cellYOfRow(6), 1, 1, 0, 0, 0);
    gMossDrawn = c.mossDrawn;
    arm(3);
    // Arming has already moved this counter, so it is zeroed to show that the shot sets it to 1.
    puSweepAnim = 0;
    platform::testing::scriptRandom({c.draw});
    frame();
    const auto shots = effects(13003);
    ASSERT_EQ(shots.size(), c.shot ? 1u : 0u);
    if (!c.shot) continue;
    EXPECT_EQ(shots[0].target, cell);
    EXPECT_FLOAT_EQ(shots[0].x, 756);
    EXPECT_FLOAT_EQ(shots[0].y, 681);
    EXPECT_FLOAT_EQ(shots[0].vx, -13.52f);  // a fiftieth of the way to the cell at (80, 268)
    EXPECT_FLOAT_EQ(shots[0].vy, -8.26f);
    EXPECT_EQ(puSweepAnim, 1);  // a shot restarts the holder animation
  }
}

// Each rejected item breaks one condition only, and the single draw from 1 to 150 shows that
// rejected items are not drawn for at all. The throw comes at step 15, 13 frames after arming, and
// the sequence ends 35 frames later.
TEST_F(PowerupsTest, DynamiteTargetsOnlyLinkedItemsThatAreNoStones) {
  itemOnCell(5, 5, 7);                          // stone
  const int door = itemOnCell(6, 5, 18);        // the only candidate
  itemOnCell(7, 5, 999);                        // exit marker
  const int left = itemOnCell(8, 5, 1);
  itemX[left] = 30;                             // too far left
  const int top = itemOnCell(9, 5, 1);
  itemY[top] = 50;                              // too high
  const int loose = Match3_AddItem(cellXOfColumn(10), 100, 2, 1);
  itemCell[loose] = 0;                          // still falling in
  arm(4);
  frames(12);
  EXPECT_EQ(puStep[4], 14);
  platform::testing::recordRandom(true);
  platform::testing::scriptRandom({1});
  frame();
  int draws = 0;
  for (const auto& call : platform::testing::randomLog()) draws += call.a == 1 && call.b == 150;
  platform::testing::recordRandom(false);
  EXPECT_EQ(draws, 1);
  const auto sticks = effects(13205);
  ASSERT_EQ(sticks.size(), 1u);
  EXPECT_EQ(sticks[0].target, door);
  EXPECT_FLOAT_EQ(sticks[0].x, 938);
  EXPECT_FLOAT_EQ(sticks[0].y, 686);
  EXPECT_FLOAT_EQ(sticks[0].vx, (itemX[door] - 938) * 0.03f);
  EXPECT_FLOAT_EQ(sticks[0].vy, (itemY[door] - 686) * 0.03f);
  EXPECT_EQ(gSfxPlayed[5], 1);
  frames(34);
  EXPECT_EQ(puStep[4], 49);
  frame();
  EXPECT_EQ(puStep[4], 0);
  EXPECT_EQ(charge(4), 0);
}

// Each candidate draws in turn and a 1 wins, but a later winner replaces an earlier one: 1, 5, 1
// picks the third. If a pass has no winner the draws start over, so in 5, 5, 5, 5, 1, 5 the second
// pass picks the second candidate.
TEST_F(PowerupsTest, DynamiteTakesTheLastWinnerAndRepeatsPassesWithoutOne) {
  struct Case {
    std::vector<int> draws;
    int winner;  // index into the three candidates
  };
  const Case cases[] = {{{1, 5, 1}, 2}, {{1, 5, 5}, 0}, {{5, 5, 5, 5, 1, 5}, 1}};
  for (const Case& c : cases) {
    clearEffects();
    itemA.fill(0);
    cellActive.fill(0);
    // The pass before stopped at step 15, and a click arms only an idle power-up.
    puStep[4] = 0;
    const int candidates[] = {itemOnCell(3, 3, 1), itemOnCell(4, 3, 2), itemOnCell(5, 3, 3)};
    arm(4);
    frames(12);
    platform::testing::scriptRandom(c.draws);
    frame();
    const auto sticks = effects(13205);
    ASSERT_EQ(sticks.size(), 1u);
    EXPECT_EQ(sticks[0].target, candidates[c.winner]);
  }
}

// Passes repeat until someone wins, so an empty candidate list has to be caught before them or the
// frame would never end.
TEST_F(PowerupsTest, DynamiteWithoutAnyCandidateThrowsNothingAndIsStillSpent) {
  itemOnCell(5, 5, 7);
  itemOnCell(6, 5, 7);
  arm(4);
  frames(13);
  EXPECT_TRUE(effects(13205).empty());
  // frame() clears the sound record each time, so this speaks for the throw's frame alone, the
  // 13th after arming.
  EXPECT_EQ(gSfxPlayed[5], 0);
  frames(35);
  EXPECT_EQ(puStep[4], 0);
  EXPECT_EQ(charge(4), 0);
}

TEST_F(PowerupsTest, PowerupsGoOnWhenNoEffectSlotIsFree) {
  const int item = itemOnCell(10, 5, 2);
  charge(1) = kPuReady;
  puStep[1] = 1;
  for (int i = 1; i < kEffectSlots; ++i) fxKind[i] = 500;  // occupied by a kind that never ends
  clickAt(itemX[item], itemY[item]);
  frame();
  pointerAway();
  EXPECT_EQ(puStep[1], 3);
  // Slot 0 lies outside the range that effects() reads, and the shot's target must not end up
  // there.
  EXPECT_EQ(fxTarget[0], 0);
  // The strike is spent by its own step counter, 22 frames after firing as usual, however crowded
  // the effect slots are.
  frames(22);
  EXPECT_EQ(puStep[1], 0);
  EXPECT_EQ(charge(1), 0);
}

}  // namespace
}  // namespace powerups_test
