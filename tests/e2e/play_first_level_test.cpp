// The whole game through its real input path: from the first start, through the splash pages,
// the loading screen, the main menu, a new profile, the story and the roadmap, to level 1, which
// is played with mouse drags (a bomb pressed on its own counts as a one-item drag) until it is
// won, and back to the story.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/profile_slots.h"
#include "frontend/popup_state.h"
#include "match3/board_model.h"
#include "platform/input.h"
#include "shell/game_state.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "tools/harness/game_driver.h"
#include "tests/harness/harness.h"

namespace fs = std::filesystem;
using namespace harness;
using namespace platform::testing;

namespace {

class PlayFirstLevel : public harness::GameTest {};

TEST_F(PlayFirstLevel, FromTheFirstStartToTheFirstWonLevel) {
  // Space skips the splash pages; the loading screen then runs its 430 frames.
  ASSERT_TRUE(bootToMainMenu());

  // "Start game" without a profile asks for a name first.
  ASSERT_TRUE(createProfileFromMenu("Tess"));
  ASSERT_EQ(gCurPl, 1);
  EXPECT_EQ(gPlayers[1].name, "Tess");

  // The first story page, the roadmap with its help, the story again, then level 1 with its
  // help pages leafed through by Enter, and chain mode.
  ASSERT_TRUE(menuToFirstLevel()) << "screen " << gScreen;
  ASSERT_EQ(gPlayers[1].Level, 1);
  ASSERT_EQ(gPlayers[1].gtGameType, 1);

  // Play chains until the level is won; a stuck board gets a bomb after a while, which a click
  // sets off. Every move scores.
  int moves = 0;
  int pointsBefore = gPlayers[1].LevelPoints;
  const bool won = playUntilWon([&] {
    ++moves;
    EXPECT_GT(gPlayers[1].LevelPoints, pointsBefore) << "move " << moves << " scored nothing";
    pointsBefore = gPlayers[1].LevelPoints;
  });
  ASSERT_TRUE(won) << "level 1 not won after " << moves << " moves";
  EXPECT_EQ(gMossLeft, 0);
  EXPECT_EQ(gPlayers[1].isAllItemsDestroyed(1), 1);

  // The win sequence waits for its "ok"; Enter ends it, the profile moves on and is saved, and
  // since level 2 is the story's level now, level 2 follows at once.
  ASSERT_TRUE(runUntil([] { return gLevelEnd >= 151; }, 400));
  tap(kVkEnter);
  ASSERT_TRUE(runUntil([] { return gPlayers[1].Level == 2 && gLevelEnd == 0 && gFadeState == 1; }, 400));
  EXPECT_EQ(gScreen, kScreenGame);
  EXPECT_EQ(gPlayers[1].StoryLevel, 2);
  EXPECT_GT(gPlayers[1].StoryPoints, 0);
  const fs::path saved = fs::path(appDataFolder()) / "Vantohaus" / "Korvalo" / "players1.ppp";
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(fs::file_size(saved), 7404u + 4u);  // "Tess"
}

}  // namespace
