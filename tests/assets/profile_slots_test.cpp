// Profile slots: the manager's order, the champions list, saving with a snapshot, the current slot.
#include "assets/profile_slots.h"

#include <vector>

#include "match3/board_model.h"
#include "shell/game_state.h"
#include "tests/assets/assets_fixture.h"

namespace {

// Every test starts with ten emptied profiles, each tied to its own numbered file, and with no
// current slot. The functions under test work on these globals, so a test changes the globals
// first, calls the function and then reads them back.
class ProfileSlotsTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // Slot 0 gets a path as well, although the manager uses only 1 to 9. A stray save of slot 0
    // would therefore create players0.ppp, and the tests can check that it does not exist.
    for (int slot = 0; slot <= 9; ++slot) {
      gPlayers[slot] = TSpieler{};
      gPlayers[slot].setUrl(path("players" + std::to_string(slot) + ".ppp"));
      gPlayers[slot].Erase();
    }
    gCurPl = -1;
    gScreen = 0;
    gLevelEnd = 0;
  }
  void use(int slot, const std::string& name, int points, int storyLevel = 1) {
    gPlayers[slot].name = name;
    gPlayers[slot].StoryPoints = points;
    gPlayers[slot].StoryLevel = storyLevel;
  }
  // Ranks count from 1, so entry 0 is skipped and the half-open range yields the nine entries 1 to
  // 9.
  std::vector<int> order() const { return {gPlayerOrder.begin() + 1, gPlayerOrder.begin() + 10}; }
};

// Slots without points still take a rank. With 50 points in slots 2 and 5 and 80 in slot 7, the
// order opens 7, 2, 5 and the rest follow by slot number.
TEST_F(ProfileSlotsTest, OrderIsByPointsWithTiesInSlotOrder) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> slotPoints;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"rising points", {{1, 100}, {2, 200}, {3, 300}}, {3, 2, 1, 4, 5, 6, 7, 8, 9}},
      {"tie keeps slot order", {{2, 50}, {5, 50}, {7, 80}}, {7, 2, 5, 1, 3, 4, 6, 8, 9}},
      {"zero-point profiles after", {{1, 0}, {2, 0}, {4, 50}}, {4, 1, 2, 3, 5, 6, 7, 8, 9}},
      {"all equal", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"last slot highest", {{9, 1}}, {9, 1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share the global profiles, so points from the case before must go first.
    for (int slot = 1; slot <= 9; ++slot) gPlayers[slot].Erase();
    for (auto [slot, points] : c.slotPoints) use(slot, 'P' + std::to_string(slot), points);
    sortPlayersByPoints();
    EXPECT_EQ(order(), c.expected);
  }
}

// Sue and Bob share story level 5, so slot 6 comes before slot 8. Ann's 999 points do not lift her
// level 3 above them.
TEST_F(ProfileSlotsTest, ChampionsAreByStoryLevelThenSlot) {
  use(6, "Sue", 10, 5);
  use(2, "Ann", 999, 3);
  use(8, "Bob", 1, 5);
  gPlayers[4].StoryLevel = 90;  // a free slot never shows
  buildChampionsList();
  EXPECT_EQ(gChampName[1], "Sue");
  EXPECT_EQ(gChampName[2], "Bob");
  EXPECT_EQ(gChampName[3], "Ann");
  EXPECT_EQ(gChampLevel[3], 3);
  EXPECT_EQ(gChampPoints[3], 999);
  for (int row = 4; row <= 9; ++row) {
    EXPECT_EQ(gChampLevel[row], -1);
    EXPECT_EQ(gChampName[row], "");
  }
}

// A save marks the level as suspended only if the slot is the current one, the screen is 12 and
// gLevelEnd is 0. Each later case breaks exactly one of these conditions.
TEST_F(ProfileSlotsTest, SavePlayerSuspendsOnlyALevelBeingPlayed) {
  struct Case {
    const char* what;
    int screen, levelEnd, slot;
    bool suspended;
  };
  const Case cases[] = {
      {"current slot in play", 12, 0, 3, true},
      {"win sequence running", 12, 5, 3, false},
      {"roadmap", 13, 0, 3, false},
      {"another slot", 12, 0, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int slot = 1; slot <= 9; ++slot) gPlayers[slot].Erase();
    gCurPl = 3;
    gScreen = c.screen;
    gLevelEnd = c.levelEnd;
    gPlayers[c.slot].Level = 8;
    savePlayer(c.slot);
    EXPECT_EQ(gPlayers[c.slot].isResume, c.suspended ? 1 : 0);
    std::optional<std::string> file = readBytes("players" + std::to_string(c.slot) + ".ppp");
    ASSERT_TRUE(file);
    // The flag must be in the file as well as in memory, so it has to be set before the profile is
    // written.
    EXPECT_EQ(int32At(*file, 20), c.suspended ? 1 : 0);
  }
  // Slots outside 1 to 9 are ignored.
  savePlayer(0);
  savePlayer(10);
  EXPECT_FALSE(readBytes("players0.ppp"));
}

TEST_F(ProfileSlotsTest, ResetAndLoadCoverSlotsOneToNine) {
  resetAllPlayers();
  for (int slot = 1; slot <= 9; ++slot) {
    EXPECT_EQ(readBytes("players" + std::to_string(slot) + ".ppp")->size(), 7404u);
  }
  EXPECT_FALSE(readBytes("players0.ppp"));
  gPlayers[4].name = "Ann";
  gPlayers[4].SaveToDisk();
  // The name is blanked in memory after the save, so "Ann" can only come back from the disk.
  gPlayers[4].name = "";
  loadAllPlayers();
  EXPECT_EQ(gPlayers[4].name, "Ann");
}

// A slot counts as used when its profile has a name. An unused or out-of-range current slot gives
// way to the lowest used one, or to -1 if there is none: 12 with only slot 8 used becomes 8.
TEST_F(ProfileSlotsTest, CurrentSlotIsSettledAgainstTheProfiles) {
  struct Case {
    const char* what;
    int curPl;
    std::vector<int> used;
    int expected;
  };
  const Case cases[] = {
      {"used slot stays", 5, {2, 5}, 5},
      {"empty slot falls to the first used", 5, {3, 7}, 3},
      {"none with profiles takes the first used", -1, {4, 6}, 4},
      {"none without profiles stays none", -1, {}, -1},
      {"out of range", 12, {8}, 8},
      {"empty slot without profiles", 2, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int slot = 1; slot <= 9; ++slot) gPlayers[slot].name = "";
    for (int slot : c.used) gPlayers[slot].name = 'P';
    gCurPl = c.curPl;
    settleCurrentPlayer();
    EXPECT_EQ(gCurPl, c.expected);
  }
}

}  // namespace
