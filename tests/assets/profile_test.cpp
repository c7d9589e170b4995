// The profile's story progress, level cycle, erase rules and item quotas.
#include "assets/profile.h"

#include "tests/assets/assets_fixture.h"

namespace {

using ProfileTest = AssetsTest;

// A stage begins at level 1 and then at 11, 21 and so on up to 101. Level 1 gives page 1, the
// others (level - 1) / 10 + 2, so 11 gives 3 and 101 gives 12. At a level inside a stage the page
// stays as it was: level 100 keeps 11.
TEST_F(ProfileTest, StoryPageFollowsTheFirstLevelOfEachStage) {
  struct Case {
    int level, pageBefore, page, show;
  };
  const Case cases[] = {{1, 7, 1, 1},   {11, 1, 3, 1},  {21, 1, 4, 1},  {31, 1, 5, 1}, {41, 1, 6, 1},
                        {51, 1, 7, 1},  {61, 1, 8, 1},  {71, 1, 9, 1},  {81, 1, 10, 1}, {91, 1, 11, 1},
                        {101, 1, 12, 1}, {12, 3, 3, 0}, {2, 2, 2, 0},   {100, 11, 11, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    TSpieler p;
    p.Level = c.level;
    p.StoryPage = c.pageBefore;
    // Starts from the opposite of the expected flag, so checkStoryPage() has to write 0 as well as
    // 1.
    p.isStoryPageShow = 1 - c.show;
    p.checkStoryPage();
    EXPECT_EQ(p.StoryPage, c.page);
    EXPECT_EQ(p.isStoryPageShow, c.show);
  }
}

// Level goes up in each case, while StoryLevel follows only if both were equal before the call. At
// 100 the story level stops: Level becomes 101, StoryLevel stays 100 and isStoryFinished turns to
// 1.
TEST_F(ProfileTest, LevelUpRaisesTheStoryOnlyAtItsFront) {
  struct Case {
    int level, storyLevel, finished;
    int levelAfter, storyAfter, finishedAfter;
  };
  const Case cases[] = {
      {5, 5, 0, 6, 6, 0},        // the front of the story moves on
      {3, 5, 0, 4, 5, 0},        // a replayed level raises only Level
      {99, 99, 0, 100, 100, 0},  // 100 is reached without finishing
      {100, 100, 0, 101, 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    TSpieler p;
    p.Level = c.level;
    p.StoryLevel = c.storyLevel;
    p.isStoryFinished = c.finished;
    p.LevelUp();
    EXPECT_EQ(p.Level, c.levelAfter);
    EXPECT_EQ(p.StoryLevel, c.storyAfter);
    EXPECT_EQ(p.isStoryFinished, c.finishedAfter);
  }
}

// The level's points must be added before they are cleared, or they would be lost: 100 + 55 gives
// 155, then LevelPoints is 0.
TEST_F(ProfileTest, LevelDoneBanksThePointsAndClearsTheLevel) {
  TSpieler p;
  p.StoryPoints = 100;
  p.LevelPoints = 55;
  p.time = 60;
  p.isResume = 1;
  p.resumeLevel = 4;
  p.anzItems = p.anzMoss = p.anzKaefer = 3;
  p.itemsDestroyed = {0, 1, 2, 3, 4, 5};
  p.LevelDone();
  EXPECT_EQ(p.StoryPoints, 155);
  EXPECT_EQ(p.LevelPoints, 0);
  EXPECT_EQ(p.time, 0);
  EXPECT_EQ(p.isResume, 0);
  EXPECT_EQ(p.resumeLevel, -1);
  EXPECT_EQ(p.anzItems + p.anzMoss + p.anzKaefer, 0);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(p.itemsDestroyed[k], 0);
}

// Each of the three resets works on its own copy of one filled profile, so none sees the effect of
// another. NewKorvalo() keeps the name, the game type, the help flag and even LevelPoints while
// the story restarts; Erase() clears the name and sets game type and help to fixed values.
TEST_F(ProfileTest, EraseNewGameAndResetResumeKeepWhatTheyShould) {
  TSpieler p;
  p.name = "Ann";
  p.isIntroDone = 1;
  p.gtGameType = 2;
  p.isHelp = 0;
  p.LevelPoints = 40;
  p.StoryLevel = 30;
  p.StoryPoints = 9000;
  p.skipfill = 17;
  p.isStoryPageShow = 1;
  p.resumeTime = 33;
  p.pusoll[3] = 120;
  p.pu[2] = 50;
  p.itemsToDestroyData[4][2] = 9;

  TSpieler fresh = p;
  fresh.NewKorvalo();
  EXPECT_EQ(fresh.name, "Ann");
  EXPECT_EQ(fresh.isIntroDone, 1);
  EXPECT_EQ(fresh.gtGameType, 2);
  EXPECT_EQ(fresh.isHelp, 0);
  EXPECT_EQ(fresh.LevelPoints, 40);
  EXPECT_EQ(fresh.StoryLevel, 1);
  EXPECT_EQ(fresh.StoryPoints, 0);
  EXPECT_EQ(fresh.skipfill, 2);
  // A new game points the resume level at 1, whereas ResetResume() sets it to -1.
  EXPECT_EQ(fresh.resumeLevel, 1);
  EXPECT_EQ(fresh.pusoll[3], 0);

  TSpieler erased = p;
  erased.Erase();
  EXPECT_EQ(erased.name, "");
  EXPECT_EQ(erased.gtGameType, 3);
  EXPECT_EQ(erased.isHelp, 1);
  EXPECT_EQ(erased.LevelPoints, 0);
  // Erase() does not touch this flag, pu or the quota table. A completely fresh profile therefore
  // needs a new TSpieler, not just Erase().
  EXPECT_EQ(erased.isStoryPageShow, 1);
  EXPECT_EQ(erased.pu[2], 50);
  EXPECT_EQ(erased.itemsToDestroyData[4][2], 9);

  TSpieler resumed = p;
  resumed.time = 80;
  resumed.ResetResume();
  EXPECT_EQ(resumed.time, 0);
  // Only the running time is cleared; the stored resumeTime of 33 survives.
  EXPECT_EQ(resumed.resumeTime, 33);
  EXPECT_EQ(resumed.resumeLevel, -1);
}

TEST_F(ProfileTest, QuotasComeFromTheTableFile) {
  // The table holds 100 levels of 5 kinds with 4 bytes each, 2000 bytes in all. An entry lies at
  // 20 * (level - 1) + 4 * (kind - 1), so level 100, kind 3 is at 1988.
  Bytes table(2000);
  table.int32(0, 5).int32(4, 0).int32(16, 12);           // level 1: kinds 1, 2, 5
  table.int32(20 * 99 + 8, 30);                           // level 100, kind 3
  writeBytes("data/levels/lvla000.lvl", table.str() + "trailing bytes are ignored");
  TSpieler p;
  p.loadAllItemsToDestroyFromDisk("data/levels/lvla000.lvl");
  EXPECT_EQ(p.itemsToDestroyData[1][1], 5);
  EXPECT_EQ(p.itemsToDestroyData[1][5], 12);
  EXPECT_EQ(p.itemsToDestroyData[100][3], 30);
  EXPECT_TRUE(logged("-> loadAllItemsToDestroyFromDisk(data/levels/lvla000.lvl)"));
  EXPECT_TRUE(logged("<- loadAllItemsToDestroyFromDisk(data/levels/lvla000.lvl)"));

  p.itemsDestroyed = {0, 7, 0, 0, 0, 3};
  struct Case {
    int level, kind, left;
  };
  // What is left is the quota minus the destroyed count and does not drop below 0: kind 1 has 5 -
  // 7, which gives 0, and kind 5 has 12 - 3 = 9. Levels outside 1 to 100 and kinds outside 1 to 5
  // also give 0.
  const Case cases[] = {{1, 1, 0}, {1, 5, 9}, {1, 2, 0}, {1, 10, 0}, {1, 0, 0}, {0, 1, 0}, {101, 1, 0}, {-1, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << "/" << c.kind);
    EXPECT_EQ(p.getItemsLeftToDestroy(c.level, c.kind), c.left);
  }
  EXPECT_EQ(p.isAllItemsDestroyed(1), 0);
  // A level without quotas counts as done at once; level 1 waits until kind 5 reaches 12.
  EXPECT_EQ(p.isAllItemsDestroyed(2), 1);
  p.itemsDestroyed[5] = 12;
  EXPECT_EQ(p.isAllItemsDestroyed(1), 1);
}

TEST_F(ProfileTest, ShortOrMissingQuotaTableGivesZeroForTheRest) {
  // Six bytes hold one whole entry and half of the next. The half entry counts as 0, not as a
  // number made from the bytes that are there.
  writeBytes("data/levels/lvla000.lvl", Bytes().int32(0, 4).int32(4, 6).str().substr(0, 6));
  TSpieler p;
  // Old values are planted so that the loader must overwrite entries the file does not reach.
  p.itemsToDestroyData[1][2] = 99;
  p.itemsToDestroyData[50][1] = 99;
  p.loadAllItemsToDestroyFromDisk("data/levels/lvla000.lvl");
  EXPECT_EQ(p.itemsToDestroyData[1][1], 4);
  EXPECT_EQ(p.itemsToDestroyData[1][2], 0);
  EXPECT_EQ(p.itemsToDestroyData[50][1], 0);

  p.itemsToDestroyData[1][1] = 8;
  // A missing file clears the table as well, so quotas from an earlier load cannot linger.
  p.loadAllItemsToDestroyFromDisk("data/levels/none.lvl");
  EXPECT_EQ(p.itemsToDestroyData[1][1], 0);
}

}  // namespace
