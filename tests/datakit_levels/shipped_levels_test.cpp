// The generated level files and quota table: all pass the validator, features arrive on schedule,
// and the designer makes the same bytes every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/datakit/level_design.h"
#include "tools/datakit/level_validator.h"

namespace {

std::string dataDir() {
  const char* d = std::getenv("KORVALO_DATA");
  return d ? d : "data";
}

// A missing file reads as an empty string, so it shows up later as a failed check instead of
// stopping the load.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string levelPath(int level) {
  char name[40];
  // Pads to three digits: level 7 is lvla007.lvl. Number 000 is the quota table, so levels must
  // start at 1.
  std::snprintf(name, sizeof name, "/levels/lvla%03d.lvl", level);
  return dataDir() + name;
}

// Reads int i of a little-endian file by hand.
int intAt(const std::string& bytes, std::size_t i) {
  std::uint32_t u = 0;
  // Goes from the highest byte down, so int 3 is built from bytes 15, 14, 13 and 12. at() throws
  // on a short file instead of reading past its end.
  for (int b = 3; b >= 0; --b) u = (u << 8) | static_cast<unsigned char>(bytes.at(4 * i + b));
  return static_cast<int>(u);
}

class ShippedLevels : public testing::Test {
 protected:
  // Reads and checks all files once for the whole suite. The tests share the results and must only
  // read them.
  static void SetUpTestSuite() {
    // Has to be loaded before the loop, because each level is checked together with its own row of
    // this table.
    quota_ = readFile(dataDir() + "/levels/lvla000.lvl");
    for (int level = 1; level <= kit::kLevelCount; ++level) {
      const std::string bytes = readFile(levelPath(level));
      checks_.push_back(kit::checkLevelFile(level, bytes, kit::quotaOf(quota_, level)));
      // Filled in step with checks_, so level n is at n - 1 in both vectors.
      files_.push_back(bytes);
    }
  }
  // The level counts from 1; 0 or a number past the last level would index outside the vector.
  static const kit::LevelFacts& facts(int level) { return checks_[level - 1].facts; }

  static std::string quota_;
  static std::vector<std::string> files_;
  static std::vector<kit::LevelCheck> checks_;
};

std::string ShippedLevels::quota_;
std::vector<std::string> ShippedLevels::files_;
std::vector<kit::LevelCheck> ShippedLevels::checks_;

TEST_F(ShippedLevels, EveryLevelPassesAndKeepsOnlyAllowedWarnings) {
  for (const kit::LevelCheck& c : checks_) {
    // The detail is taken only when there is an error, because errors[0] must not be touched on an
    // empty list.
    EXPECT_TRUE(c.errors.empty()) << kit::reportLine(c) << "\n" << (c.errors.empty() ? "" : c.errors[0].detail);
    // Errors are never excused, but a level may keep the warnings listed for it.
    const std::vector<std::string> allowed = kit::allowedWarnings(c.facts.level);
    for (const kit::Finding& w : c.warnings)
      EXPECT_NE(std::find(allowed.begin(), allowed.end(), w.id), allowed.end()) << kit::reportLine(c) << " " << w.detail;
  }
}

TEST_F(ShippedLevels, QuotaTableIsCompleteAndLevelOneNeverAsksForKindFour) {
  // 100 levels x 5 kinds x 4 bytes. An ASSERT, so that the reads below do not run on a short
  // table.
  ASSERT_EQ(quota_.size(), 2000u);
  EXPECT_TRUE(kit::checkQuotaFile(quota_).empty());
  EXPECT_EQ(intAt(quota_, 3), 0);  // level 1, kind 4
  // Every level has something to do: moss or a quota.
  for (int level = 1; level <= kit::kLevelCount; ++level) {
    int sum = 0;
    for (int k = 0; k < 5; ++k) sum += intAt(quota_, (level - 1) * 5 + k);
    EXPECT_GT(sum + facts(level).moss, 0) << level;
  }
}

TEST_F(ShippedLevels, FirstRowAndColumnStayEmpty) {
  for (int level = 1; level <= kit::kLevelCount; ++level) {
    ASSERT_EQ(files_[level - 1].size(), 1040u) << level;
    // The first row is ints 0 to 19; the first column, on the next line, is every twentieth int:
    // 0, 20, up to 240.
    for (int c = 1; c <= 20; ++c) EXPECT_EQ(intAt(files_[level - 1], c - 1), -1) << level;
    for (int r = 1; r <= 13; ++r) EXPECT_EQ(intAt(files_[level - 1], (r - 1) * 20), -1) << level;
  }
}

// Features arrive when the help pages introduce them, and grow over the stages.
TEST_F(ShippedLevels, FeaturesFirstAppearOnSchedule) {
  // Gives the lowest level with the feature, or 0 when none has it. As the expected levels are all
  // 1 or more, a feature that is missing altogether also fails.
  auto first = [](auto has) {
    for (int level = 1; level <= kit::kLevelCount; ++level)
      if (has(facts(level))) return level;
    return 0;
  };
  EXPECT_EQ(first([](const kit::LevelFacts& f) { return f.moss > 0; }), 1);
  EXPECT_EQ(first([](const kit::LevelFacts& f) { return f.beetles > 0; }), 3);
  EXPECT_EQ(first([](const kit::LevelFacts& f) { return f.stones > 0; }), 7);
  EXPECT_EQ(first([](const kit::LevelFacts& f) { return f.doors > 0; }), 12);
  EXPECT_GE(first([](const kit::LevelFacts& f) { return f.components > 1; }), 31);  // islands from stage 4
  EXPECT_EQ(first([](const kit::LevelFacts& f) { return f.doors > 3; }), 82);  // doors always bombs from here
  for (int level : {3, 4, 5}) {
    EXPECT_GE(facts(level).beetles, 1) << level;
    EXPECT_LE(facts(level).beetles, 2) << level;
  }
  EXPECT_GT(facts(5).moss, 0);
  EXPECT_GT(facts(2).quota[3], 0);  // bombs from long kind-4 chains
  // Both end columns count, hence the + 1.
  EXPECT_GE(facts(2).colMax - facts(2).colMin + 1, 7);
  // Moss hidden under stones from stage 3.
  auto hiddenMoss = [this](int level) {
    const std::string& b = files_[level - 1];
    // Column 1 and the top rows hold no cells, so the search skips them. Rows stop at 12 because
    // the row below is read too: for (7,5) the stone is int 86 and the moss under it int 106.
    for (int c = 2; c <= 20; ++c)
      for (int r = 3; r < 13; ++r)
        if (intAt(b, (r - 1) * 20 + c - 1) == 4 && intAt(b, r * 20 + c - 1) == 3) return true;
    return false;
  };
  int firstHidden = 0;
  for (int level = 1; level <= kit::kLevelCount && !firstHidden; ++level)
    if (hiddenMoss(level)) firstHidden = level;
  // A result of 0, no hidden moss anywhere, fails here as well.
  EXPECT_GE(firstHidden, 21);
  EXPECT_LE(firstHidden, 30);
}

TEST_F(ShippedLevels, BoardsAndQuotasGrowOverTheStages) {
  int previousCells = 0, previousMajor = 0;
  for (int stage = 1; stage <= 10; ++stage) {
    int cells = 0, major = 0;
    // Stage 1 is levels 1 to 10 and stage 10 is levels 91 to 100.
    for (int level = 10 * stage - 9; level <= 10 * stage; ++level) {
      cells += facts(level).cells;
      // Adds the largest quota among kinds 3, 4 and 5; kinds 1 and 2 do not count. A quota of {4,
      // 0, 7, 7, 0} adds 7.
      major += std::max({facts(level).quota[2], facts(level).quota[3], facts(level).quota[4]});
    }
    // Growth is strict and over stage totals, so a single level may be smaller than the one before
    // it.
    EXPECT_GT(cells, previousCells) << stage;
    EXPECT_GT(major, previousMajor) << stage;
    previousCells = cells, previousMajor = major;
  }
  // Stage finales ask for every kind; the sixth level of a stage is about moss alone.
  for (int stage = 1; stage <= 10; ++stage) {
    for (int k = 0; k < 5; ++k) EXPECT_GT(facts(10 * stage).quota[k], 0) << stage;
    if (stage == 1) continue;  // level 6 still asks for kinds 4 and 5
    for (int k = 0; k < 5; ++k) EXPECT_EQ(facts(10 * stage - 4).quota[k], 0) << stage;
  }
}

// The next level always looks new: its cells never sit exactly where the last level's did.
TEST_F(ShippedLevels, NoTwoLevelsInARowShareAnOutline) {
  for (int level = 2; level <= kit::kLevelCount; ++level) {
    bool same = true;
    for (std::size_t i = 0; i < 260 && same; ++i)
      same = (intAt(files_[level - 2], i) == -1) == (intAt(files_[level - 1], i) == -1);
    EXPECT_FALSE(same) << level;
  }
}

TEST_F(ShippedLevels, DesignerIsDeterministicAndMatchesTheFiles) {
  const kit::LevelKit a = kit::buildLevelKit();
  // A second build in the same process shows up state left over from the first or anything random.
  const kit::LevelKit b = kit::buildLevelKit();
  EXPECT_EQ(a.levelBytes, b.levelBytes);
  EXPECT_EQ(a.quotaBytes, b.quotaBytes);
  // Ties the files on disk to the designer: after a change to the design, the data must be
  // generated again or this fails.
  EXPECT_EQ(a.levelBytes, files_);
  EXPECT_EQ(a.quotaBytes, quota_);
}

}  // namespace
