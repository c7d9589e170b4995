// The shipped levels as the game draws them: every open side of every cell shows the frame, and
// a board of each outline family is written as a PNG under <build>/board-pictures/ to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "assets/profile_slots.h"
#include "match3/board_drawing.h"
#include "match3/board_frame.h"
#include "match3/board_model.h"
#include "match3/game_pictures.h"
#include "match3/level_loading.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/game_state.h"
#include "tests/harness/harness.h"

namespace {

class ShippedFrames : public harness::GameTest {
 protected:
  void SetUp() override {
    harness::GameTest::SetUp();
    match3stuff_load();
    gamestuff_load();
    gCurPl = 1;
    gPlayers[1] = TSpieler{};
    gPlayers[1].Erase();
  }

  // Builds the level and draws its cells and items alone on a black screen.
  platform::testing::Frame drawLevel(int level) {
    gPlayers[1].Level = level;
    gPlayers[1].isResume = 0;
    Match3_LoadLevelFromDisk();
    game_predrawings();
    clearScreen();
    setDrawColor(255, 255, 255);
    setDrawAlpha(1);
    setDrawScale(1, 1);
    Match3_DrawCells();
    // Items as they stand once faded in.
    gFxAlpha = 1;
    for (int k = 1; k < kItemTableSize; ++k) itemFadeIn[k] = 20;
    Match3_DrawItems();
    return platform::testing::readFrame();
  }
};

bool cellAt(int x, int y) {
  for (int j = 1; j <= kCellSlots; ++j)
    if (cellActive[j] != 0 && cellX[j] == x && cellY[j] == y) return true;
  return false;
}

TEST_F(ShippedFrames, EveryOpenCellSideShowsTheFrame) {
  // Sample the band along each bare side, 9 pixels out, leaving its rounded ends alone.
  constexpr int kOut = 24 + 9;
  const int dirs[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  for (int level = 1; level <= 100; ++level) {
    const platform::testing::Frame frame = drawLevel(level);
    int bare = 0;
    std::string first;
    for (int j = 1; j <= kCellSlots; ++j) {
      if (cellActive[j] == 0) continue;
      for (const auto& d : dirs) {
        if (cellAt(cellX[j] + 48 * d[0], cellY[j] + 48 * d[1])) continue;
        for (int t = -16; t <= 16; t += 4) {
          const int x = cellX[j] + d[0] * kOut + (d[0] == 0 ? t : 0);
          const int y = cellY[j] + d[1] * kOut + (d[1] == 0 ? t : 0);
          if (y < 74) continue;  // above the frame picture
          if ((frame.pixel(x, y) & 0xFFFFFF00u) == 0) {
            if (!bare++) first = "cell (" + std::to_string(cellX[j]) + "," + std::to_string(cellY[j]) + ") shape " +
                                 std::to_string(cellShape[j]);
            break;
          }
        }
      }
    }
    EXPECT_EQ(bare, 0) << "level " << level << ": first bare side at " << first;
  }
}

// Not a check: one board per outline family (and the heart) for a person to look at.
TEST_F(ShippedFrames, BoardsOfEachOutlineFamilyAsPngs) {
  const std::filesystem::path folder = std::filesystem::path(harness::startFolder()) / "board-pictures";
  std::filesystem::create_directories(folder);
  for (int level : {1, 2, 4, 5, 6, 9, 12, 22, 23, 31, 32, 33, 41, 42, 52, 71, 72, 100}) {
    char name[32];
    std::snprintf(name, sizeof name, "level%03d.png", level);
    ASSERT_TRUE(platform::testing::writePng(drawLevel(level), (folder / name).string()));
  }
}

}  // namespace
