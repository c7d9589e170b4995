// The level validator on small hand-made boards: each breaks one rule and must be rejected for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tools/datakit/level_validator.h"

namespace {

// A grid as the file stores it: 13 rows of 20 ints, -1 where there is no cell.
struct Grid {
  std::vector<int> v = std::vector<int>(260, -1);
  // Columns and rows count from 1 and the rows are stored one after another, so (7, 5) is int 4 *
  // 20 + 6 = 86. Nothing checks the range; callers stay within 20 columns and 13 rows.
  void set(int c, int r, int value) { v[(r - 1) * 20 + (c - 1)] = value; }
  // Both ends are included: columns 5 to 10 and rows 3 to 7 make 6 x 5 = 30 cells. Cells already
  // set are overwritten, so the order of edits matters.
  void fill(int c0, int c1, int r0, int r1, int value) {
    for (int c = c0; c <= c1; ++c)
      for (int r = r0; r <= r1; ++r) set(c, r, value);
  }
  // Rows of text from grid row `row0`, column `col0`: o plain, m moss, B beetle, S stone, D door.
  void draw(int col0, int row0, const std::vector<std::string>& rows) {
    // A letter's place in this string minus one is its stored value: '.' is -1, 'o' 0, 'B' 2, 'm'
    // 3, 'S' 4 and 'D' 5. The '-' only holds the place of value 1, so removing it would shift
    // every code after it.
    const std::string codes = ".o-BmSD";
    for (std::size_t y = 0; y < rows.size(); ++y)
      for (std::size_t x = 0; x < rows[y].size(); ++x)
        set(col0 + static_cast<int>(x), row0 + static_cast<int>(y), static_cast<int>(codes.find(rows[y][x])) - 1);
  }
};

// Little-endian int32 bytes, written out here so the checks never lean on the kit's own writer.
std::string le32(const std::vector<int>& ints) {
  std::string out;
  for (int i : ints) {
    // Shifting the unsigned form keeps the bit pattern: -1 becomes four FF bytes. A whole grid of
    // 260 ints makes 1040 bytes.
    const auto u = static_cast<std::uint32_t>(i);
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>((u >> 8) & 0xFF);
    out += static_cast<char>((u >> 16) & 0xFF);
    out += static_cast<char>((u >> 24) & 0xFF);
  }
  return out;
}

// Keeps each rule id once, so the tests compare which rules were broken, not how often or in what
// order.
std::set<std::string> errorIds(const kit::LevelCheck& check) {
  std::set<std::string> ids;
  for (const kit::Finding& f : check.errors) ids.insert(f.id);
  return ids;
}

std::set<std::string> warningIds(const kit::LevelCheck& check) {
  std::set<std::string> ids;
  for (const kit::Finding& f : check.warnings) ids.insert(f.id);
  return ids;
}

// A valid 6 x 5 board in columns 5-10, rows 3-7.
Grid baseBoard() {
  Grid g;
  // The board has no errors, as the "Base" case demands, but it is off centre and draws warning
  // W5. Error tests can ignore that; warning tests must allow for it.
  g.fill(5, 10, 3, 7, 0);
  return g;
}

// Asks for five each of kinds 3 and 5, so that a board without moss still has something to do.
// With an all-zero quota the same board breaks V13.
constexpr kit::LevelQuota kSomeQuota{0, 0, 5, 0, 5};

struct BoardCase {
  const char* name;
  std::function<void(Grid&)> defect;
  std::set<std::string> errors;
  // Last and defaulted, so only the cases about having nothing to do need to name a quota.
  kit::LevelQuota quota = kSomeQuota;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// BoardCase. Failures then show the case name instead of a dump of bytes.
void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

class BoardDefects : public testing::TestWithParam<BoardCase> {};

TEST_P(BoardDefects, RejectedForExactlyThatRule) {
  Grid g = baseBoard();
  GetParam().defect(g);
  const kit::LevelCheck check = kit::checkLevelFile(50, le32(g.v), GetParam().quota);
  // The sets must be equal, so a board that also breaks a second rule fails. Each defect has to be
  // built to break its own rule alone.
  EXPECT_EQ(errorIds(check), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(
    Validator, BoardDefects,
    testing::Values(
        BoardCase{"Base", [](Grid&) {}, {}},
        BoardCase{"HoleInColumn", [](Grid& g) { g.set(7, 5, -1); }, {"V3"}},
        BoardCase{"CellInRowTwo", [](Grid& g) { g.set(5, 2, 0); }, {"V2"}},
        BoardCase{"CellInColumnOne", [](Grid& g) { g.set(1, 5, 3); }, {"V2"}},
        BoardCase{"FullBoardOverflowsItemSlots", [](Grid& g) { g.fill(2, 14, 3, 13, 0); }, {"V4"}},
        BoardCase{"TooFewCells",
                  [](Grid& g) {
                    g.fill(5, 10, 3, 7, -1);
                    g.fill(5, 7, 3, 8, 0);
                  },
                  {"V5"}},
        BoardCase{"TwoStonesInOneColumn",
                  [](Grid& g) {
                    g.set(6, 4, 4);
                    g.set(6, 6, 4);
                  },
                  {"V6"}},
        BoardCase{"BeetleBelowStone",
                  [](Grid& g) {
                    g.set(6, 4, 4);
                    g.set(6, 6, 2);
                  },
                  {"V7"}},
        BoardCase{"SealedStones",
                  [](Grid& g) {
                    g.fill(12, 14, 3, 5, 0);
                    g.fill(12, 14, 3, 3, 4);
                  },
                  {"V8"}},
        // (13,3) cracks from (14,3)'s column; only then can (12,3) crack from (13,3)'s.
        BoardCase{"StonesCrackedOneAfterAnother",
                  [](Grid& g) {
                    g.fill(12, 14, 3, 5, 0);
                    g.fill(12, 13, 3, 3, 4);
                  },
                  {}},
        BoardCase{"TinyIsland", [](Grid& g) { g.fill(13, 14, 3, 4, 0); }, {"V9"}},
        BoardCase{"MossOffEveryLine",
                  [](Grid& g) {
                    g.fill(10, 11, 8, 9, 0);
                    g.set(11, 8, 3);
                  },
                  {"V10"}},
        // Moss needs one straight run of three cells, across or down; either will do.
        BoardCase{"MossOnARunDownOnly",
                  [](Grid& g) {
                    g.fill(9, 10, 8, 10, 0);
                    g.set(10, 10, 3);
                  },
                  {}},
        BoardCase{"MossOnARunAcrossOnly",
                  [](Grid& g) {
                    g.fill(11, 13, 6, 7, 0);
                    g.set(13, 6, 3);
                  },
                  {}},
        // A staircase of one-cell steps: its middle cell has two open sides and cells on both
        // ends of the diagonal, and no border tile frames that; one case per corner.
        BoardCase{"OneCellStairAtTopLeft", [](Grid& g) { g.draw(5, 3, {"..", "."}); }, {"V14"}},
        BoardCase{"OneCellStairAtTopRight", [](Grid& g) { g.draw(9, 3, {"..", "o."}); }, {"V14"}},
        BoardCase{"OneCellStairAtBottomLeft", [](Grid& g) { g.draw(5, 6, {".o", ".."}); }, {"V14"}},
        BoardCase{"OneCellStairAtBottomRight", [](Grid& g) { g.draw(9, 6, {"o.", ".."}); }, {"V14"}},
        BoardCase{"StairOfTwoCellSteps", [](Grid& g) { g.draw(5, 3, {"....", ".."}); }, {}},
        BoardCase{"StairOfTwoRowSteps", [](Grid& g) { g.draw(5, 3, {"..", ".", "."}); }, {}},
        // One cell thick: the tile a lone row or column picks frames only one of its long sides.
        BoardCase{"ArmOneRowHigh", [](Grid& g) { g.fill(11, 13, 5, 5, 0); }, {"V14"}},
        BoardCase{"ArmOneColumnWide", [](Grid& g) { g.fill(8, 8, 8, 10, 0); }, {"V14"}},
        BoardCase{"NothingToDo", [](Grid&) {}, {"V13"}, kit::LevelQuota{}},
        BoardCase{"MossAloneIsEnough", [](Grid& g) { g.set(7, 5, 3); }, {}, kit::LevelQuota{}},
        BoardCase{"UnknownValue", [](Grid& g) { g.set(6, 5, 6); }, {"V1"}},
        BoardCase{"CodeThatMakesPhantomCells", [](Grid& g) { g.set(16, 9, 98); }, {"V1"}}),
    [](const testing::TestParamInfo<BoardCase>& info) { return std::string(info.param.name); });

TEST(Validator, LevelFileOfWrongSizeIsRejected) {
  const std::string bytes = le32(baseBoard().v);
  // One int short of 1040 bytes, one int too long, and empty. All three must give V1 and nothing
  // else.
  for (const std::string& b : {bytes.substr(0, 1036), bytes + std::string(4, '\0'), std::string()}) {
    EXPECT_EQ(errorIds(kit::checkLevelFile(50, b, kSomeQuota)), std::set<std::string>{"V1"}) << b.size();
  }
}

TEST(Validator, QuotaTableChecks) {
  // 100 levels of 5 kinds make 500 ints, or 2000 bytes.
  std::vector<int> q(500, 3);
  q[3] = 0;  // level 1 kind 4
  EXPECT_TRUE(kit::checkQuotaFile(le32(q)).empty());

  struct Case {
    // Takes the table by value, so a case edits its own copy and the next one starts again from
    // the valid table.
    std::function<std::string(std::vector<int>)> file;
    const char* id;
  };
  // In order: one int missing, a last entry of 61, a negative entry, and a level 1 that asks for
  // kind 4.
  const Case cases[] = {
      {[](std::vector<int> v) { return le32(v).substr(0, 1996); }, "V11"},
      {[](std::vector<int> v) { v[499] = 61; return le32(v); }, "V11"},
      {[](std::vector<int> v) { v[7] = -1; return le32(v); }, "V11"},
      {[](std::vector<int> v) { v[3] = 2; return le32(v); }, "V12"},
  };
  for (const Case& c : cases) {
    std::set<std::string> ids;
    for (const kit::Finding& f : kit::checkQuotaFile(c.file(q))) ids.insert(f.id);
    EXPECT_EQ(ids, std::set<std::string>{c.id});
  }
}

TEST(Validator, QuotaOfReadsLevelMajorAndZeroPastTheEnd) {
  std::vector<int> q(500, 0);
  q[(17 - 1) * 5 + 2] = 9;  // level 17 kind 3
  q[499] = 22;              // level 100 kind 5
  const std::string bytes = le32(q);
  EXPECT_EQ(kit::quotaOf(bytes, 17), (kit::LevelQuota{0, 0, 9, 0, 0}));
  EXPECT_EQ(kit::quotaOf(bytes, 100)[4], 22);
  // Level 100 starts at byte 99 * 5 * 4 = 1980, so the cut at 1990 goes through its row. The
  // answer must be all zeros, not a partly read row.
  EXPECT_EQ(kit::quotaOf(bytes.substr(0, 1990), 100), kit::LevelQuota{});
}

// The two boards the level plan draws for levels 1 and 7 keep every rule, hard and soft (level 7
// with its stones off the beetle's way down and no moss in the bottom corners).
TEST(Validator, PlannedExampleBoardsPassClean) {
  Grid l1;
  l1.draw(8, 5, {".ooooo.",
                 "ooooooo",
                 "oommmoo",
                 "oommmoo",
                 "ommommo",
                 ".ooooo."});
  Grid l7;
  l7.draw(8, 5, {".oooooo.",
                 "oomoomoo",
                 "ooooBooo",
                 "omommomo",
                 "oomoomoo",
                 "oSooooSo",
                 ".oooooo."});
  const kit::LevelCheck c1 = kit::checkLevelFile(1, le32(l1.v), {0, 0, 5, 0, 5});
  const kit::LevelCheck c7 = kit::checkLevelFile(7, le32(l7.v), {4, 0, 7, 7, 0});
  EXPECT_TRUE(c1.errors.empty() && c1.warnings.empty()) << kit::reportLine(c1);
  EXPECT_TRUE(c7.errors.empty() && c7.warnings.empty()) << kit::reportLine(c7);
  EXPECT_EQ(c1.facts.cells, 38);
  EXPECT_EQ(c1.facts.cells + c1.facts.runs, 45);
  EXPECT_EQ(c1.facts.centreX, 512);
  EXPECT_EQ(c1.facts.centreY, 340);
  EXPECT_EQ(c7.facts.cells, 52);
  EXPECT_EQ(c7.facts.belowBlockers, 2);
  EXPECT_EQ(c7.facts.centreX, 536);
}

// Soft rules: each board plays, but badly in one way the warning names.
struct SoftCase {
  const char* name;
  // Some soft rules depend on how early the level comes, so each case brings its own number.
  int level;
  std::function<void(Grid&)> change;
  const char* warning;
};

void PrintTo(const SoftCase& c, std::ostream* os) { *os << c.name; }

class SoftRules : public testing::TestWithParam<SoftCase> {};

TEST_P(SoftRules, Warned) {
  Grid g = baseBoard();
  GetParam().change(g);
  const kit::LevelCheck check = kit::checkLevelFile(GetParam().level, le32(g.v), kSomeQuota);
  // A soft case must stay playable: if its change also broke a hard rule, the warning would prove
  // little.
  EXPECT_TRUE(check.errors.empty()) << kit::reportLine(check);
  // Looks for the named warning only and lets others pass, because the base board already brings
  // W5 along.
  EXPECT_EQ(warningIds(check).count(GetParam().warning), 1u) << kit::reportLine(check);
}

INSTANTIATE_TEST_SUITE_P(
    Validator, SoftRules,
    testing::Values(
        SoftCase{"ColumnsMeetInOneRow", 50, [](Grid& g) { g.fill(11, 12, 7, 10, 0); }, "W1"},
        SoftCase{"BeetleOnTheExit", 50, [](Grid& g) { g.set(8, 7, 2); }, "W2"},
        SoftCase{"BeetleAboveStone", 50,
                 [](Grid& g) {
                   g.set(8, 4, 2);
                   g.set(8, 6, 4);
                 },
                 "W2"},
        SoftCase{"BeetleBeforeItsHelpPage", 2, [](Grid& g) { g.set(8, 4, 2); }, "W3"},
        SoftCase{"StoneBeforeItsHelpPage", 6, [](Grid& g) { g.set(8, 6, 4); }, "W3"},
        SoftCase{"DoorWhereKindTwoLooksLikeTheWildcard", 45, [](Grid& g) { g.set(8, 5, 5); }, "W4"},
        SoftCase{"DoorOnTheBottomCell", 50, [](Grid& g) { g.set(8, 7, 5); }, "W4"},
        SoftCase{"OffCentre", 50, [](Grid&) {}, "W5"},
        SoftCase{"IslandsTooEarly", 12,
                 [](Grid& g) {
                   g.fill(12, 14, 3, 5, 0);
                 },
                 "W6"},
        SoftCase{"StonesSideBySideEarly", 25,
                 [](Grid& g) {
                   g.set(7, 6, 4);
                   g.set(8, 6, 4);
                 },
                 "W7"},
        SoftCase{"MossHiddenTooEarly", 15,
                 [](Grid& g) {
                   g.set(7, 5, 4);
                   g.set(7, 6, 3);
                 },
                 "W8"},
        SoftCase{"MossAtTheEndOfALineEarly", 15,
                 [](Grid& g) {
                   g.fill(11, 12, 6, 7, 0);
                   g.set(12, 7, 3);
                 },
                 "W8"}),
    [](const testing::TestParamInfo<SoftCase>& info) { return std::string(info.param.name); });

// Moss and a beetle's way down need lines that can clear them, counted without the cells stones
// and doors hold empty; each rejected board has a near twin that is accepted.
struct ReachCase {
  const char* name;
  std::function<void(Grid&)> change;
  const char* warning;
  bool warned;
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class ClearingLines : public testing::TestWithParam<ReachCase> {};

TEST_P(ClearingLines, WarnedOnlyWhereFewLinesReach) {
  Grid g = baseBoard();
  GetParam().change(g);
  const kit::LevelCheck check = kit::checkLevelFile(50, le32(g.v), kSomeQuota);
  EXPECT_TRUE(check.errors.empty()) << kit::reportLine(check);
  EXPECT_EQ(warningIds(check).count(GetParam().warning), GetParam().warned ? 1u : 0u) << kit::reportLine(check);
}

INSTANTIATE_TEST_SUITE_P(
    Validator, ClearingLines,
    testing::Values(
        // A corner lies on one line across and one down.
        ReachCase{"MossInTheCorner", [](Grid& g) { g.set(5, 3, 3); }, "W10", true},
        ReachCase{"MossBesideTheCorner", [](Grid& g) { g.set(6, 3, 3); }, "W10", false},
        // On the bottom row, or below a stone, the same three lines are one short.
        ReachCase{"MossBesideTheCornerOnTheBottomRow", [](Grid& g) { g.set(6, 7, 3); }, "W10", true},
        ReachCase{"MossOnTheLeftEdgeBelowAStone",
                  [](Grid& g) {
                    g.set(5, 5, 4);
                    g.set(5, 6, 3);
                  },
                  "W10", true},
        ReachCase{"MossOnTheLeftEdge", [](Grid& g) { g.set(5, 6, 3); }, "W10", false},
        // The stone holds (8,6) and (8,7) empty: two of the three lines across the bottom are gone.
        ReachCase{"MossBesideCellsAStoneHoldsEmpty",
                  [](Grid& g) {
                    g.set(8, 5, 4);
                    g.set(7, 7, 3);
                  },
                  "W10", true},
        ReachCase{"MossFarFromCellsAStoneHoldsEmpty",
                  [](Grid& g) {
                    g.set(10, 5, 4);
                    g.set(7, 7, 3);
                  },
                  "W10", false},
        // Moss under its own stone is counted as it lies once that stone is broken.
        ReachCase{"MossUnderItsStone",
                  [](Grid& g) {
                    g.set(7, 4, 4);
                    g.set(7, 5, 3);
                  },
                  "W10", false},
        // Under a beetle only lines across and lines down from the cell count.
        ReachCase{"MossUnderABeetle",
                  [](Grid& g) {
                    g.set(6, 4, 2);
                    g.set(6, 6, 3);
                  },
                  "W10", true},
        ReachCase{"MossWithoutTheBeetle", [](Grid& g) { g.set(6, 6, 3); }, "W10", false},
        ReachCase{"BeetleOnTheEdgeColumn", [](Grid& g) { g.set(5, 4, 2); }, "W2", true},
        ReachCase{"BeetleOneColumnIn", [](Grid& g) { g.set(6, 4, 2); }, "W2", false},
        ReachCase{"BeetleBesideAStone",
                  [](Grid& g) {
                    g.set(6, 4, 2);
                    g.set(7, 4, 4);
                  },
                  "W2", true},
        ReachCase{"BeetleTwoColumnsFromAStone",
                  [](Grid& g) {
                    g.set(6, 4, 2);
                    g.set(8, 4, 4);
                  },
                  "W2", false}),
    [](const testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

TEST(Validator, QuotaWarnings) {
  struct Case {
    kit::LevelQuota q;
    int level;
    bool warned;
  };
  // The last two entries ask for the same amounts, but level 54 is warned and level 60 is not: the
  // level number counts as well as the quota.
  const Case cases[] = {
      {{0, 0, 5, 0, 5}, 50, false},  {{41, 0, 5, 0, 0}, 51, true},  {{0, 0, 40, 40, 41}, 52, true},
      {{6, 0, 7, 0, 0}, 53, true},   {{3, 3, 6, 6, 6}, 54, true},   {{3, 3, 6, 6, 6}, 60, false},
  };
  Grid g = baseBoard();
  g.set(7, 5, 3);
  for (const Case& c : cases) {
    const kit::LevelCheck check = kit::checkLevelFile(c.level, le32(g.v), c.q);
    // Checks W9 alone, since this off-centre board has other warnings too.
    EXPECT_EQ(check.hasWarning("W9"), c.warned) << kit::reportLine(check);
  }
}

}  // namespace
