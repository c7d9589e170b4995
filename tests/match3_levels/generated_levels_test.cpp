// The data kit's 100 levels: each builds without a warning, and its preview has the game's cells.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "match3/level_preview.h"
#include "tests/match3_levels/level_fixture.h"

namespace levels_test {
namespace {

// Runs in the build folder, beside the generated data folder.
class GeneratedLevels : public harness::GameTest {
 protected:
  // A fatal failure in here makes gtest skip the test body, so a data folder that was not
  // generated gives one clear message.
  void SetUp() override {
    harness::GameTest::SetUp();
    const char* data = std::getenv("KORVALO_DATA");
    // KORVALO_DATA replaces the default folder "data" when set. Finding the file of level 100 is
    // taken as the sign that the set was generated.
    ASSERT_TRUE(std::filesystem::exists(std::string(data ? data : "data") + "/levels/lvla100.lvl"))
        << "generate the data folder first (datakit --out <build folder>)";
    gCurPl = 1;
    gPlayers[1] = TSpieler{};
    gPlayers[1].Erase();
  }
};

// Matches either of two texts, since the message for a missing or short level file need not
// contain the word "warning".
bool warned(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.find("warning") != std::string::npos || line.find("missing or short") != std::string::npos) return true;
  }
  return false;
}

TEST_F(GeneratedLevels, EveryLevelBuildsCleanlyAndItsPreviewHasTheSameCells) {
  load_for_preview_match3();
  ASSERT_FALSE(warned(debugLines()));
  for (int level = 1; level <= 100; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    gPlayers[1].Level = level;
    // With isResume at 1 the loader would continue a suspended board instead of building this
    // level's file.
    gPlayers[1].isResume = 0;
    Match3_LoadLevelFromDisk();
    ASSERT_FALSE(warned(debugLines()));
    ASSERT_GE(cellsInUse(), 20);

    // The search below would not notice a surplus preview cell; comparing the counts does.
    int previewCells = 0;
    for (int j = 1; j <= 260; ++j) previewCells += pvCellCode[level][j] != 0 ? 1 : 0;
    EXPECT_EQ(previewCells, cellsInUse());
    for (int j = 1; j <= kCellSlots; ++j) {
      if (cellActive[j] == 0) continue;
      // The preview grid sits 16 pixels right and 20 down of the game's.
      int p = 0;
      // Slots start at 1, so p = 0 can mean "not found yet" and ends the loop at the first match.
      // For column 3, row 3 the game's 128, 124 must meet the preview's 144, 144.
      for (int s = 1; s <= 260 && p == 0; ++s) {
        if (pvCellCode[level][s] != 0 && pvCellX[level][s] == cellX[j] + 16 && pvCellY[level][s] == cellY[j] + 20) p = s;
      }
      ASSERT_NE(p, 0) << "cell " << cellX[j] << "," << cellY[j];
      EXPECT_EQ(pvCellShape[level][p], cellShape[j]);
      EXPECT_EQ(pvCellMoss[level][p], cellMoss[j]);
      EXPECT_EQ(pvCellStone[level][p], cellStone[j]);
      EXPECT_EQ(pvCellBeetleStart[level][p], cellBeetleStart[j]);
    }
    for (int c = 1; c <= 30; ++c) {
      EXPECT_EQ(pvColCount[level][c], colCount[c]) << c;
      // A column without counted cells has the preview top 1000, so the 20 pixel shift applies
      // only where colCount is not 0.
      EXPECT_EQ(pvColTop[level][c], colCount[c] ? colTop[c] + 20 : 1000) << c;
    }
  }
}

}  // namespace
}  // namespace levels_test
