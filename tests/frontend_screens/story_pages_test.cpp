// The story pages: the page loaded for the profile, a clean start, and where "continue" leads.
#include <gtest/gtest.h>

#include "frontend/story_pages.h"
#include "match3/effects.h"
#include "match3/floating_texts.h"
#include "tests/frontend_screens/screens_fixture.h"

namespace screens_test {
namespace {

class StoryPages : public ScreensTest {};

struct ContinueCase {
  const char* what;
  int page, level, storyLevel;
  int screen, levelAfter;
};

TEST_F(StoryPages, ContinueLeadsOnByThePage) {
  // A stage page leads into the game when its level is the newest one (11 of 11) and back to the
  // map when an older level is replayed (51 of 58). Only the closing page changes Level, from 101
  // back to 1.
  const std::vector<ContinueCase> cases{
      {"the introduction goes to the map", 1, 1, 1, 13, 1},
      {"the page before level 1 goes into the game", 2, 1, 1, 12, 1},
      {"a stage page goes into its first level", 3, 11, 11, 12, 11},
      {"a stage page reached by replaying goes to the map", 7, 51, 58, 13, 51},
      {"the closing page returns to the menu at level 1", 12, 101, 100, 0, 1},
  };
  for (const ContinueCase& c : cases) {
    SCOPED_TRACE(c.what);
    TSpieler& p = chooseProfile(2, "Ann", c.storyLevel);
    p.StoryPage = c.page;
    p.Level = c.level;
    p.isStoryPageShow = 1;
    gFadeState = 1;
    // No screen has the number -5, so a 0 afterwards is a real choice of the menu and not a
    // leftover.
    gNextScreen = -5;
    gMouseX = 900, gMouseY = 730, gMouseHit = 1;
    screenStoryShow();
    EXPECT_EQ(gNextScreen, c.screen);
    EXPECT_EQ(gFadeState, 2);
    EXPECT_EQ(p.Level, c.levelAfter);
    EXPECT_EQ(p.isStoryPageShow, 0);
  }
}

TEST_F(StoryPages, ContinueWaitsWhileAPopupIsUpOrAFadeOutRuns) {
  TSpieler& p = chooseProfile(1, "Ann");
  p.StoryPage = 1;
  p.isStoryPageShow = 1;
  // Each pass has a single reason to wait: fade state 1 with the exit popup up, then fade state 2
  // with no popup.
  for (int fade : {1, 2}) {
    gStatePopup = fade == 1 ? kPopupExit : 0;
    gRunPopup = fade == 1 ? kPopupOpen : 0;
    gFadeState = fade;
    gNextScreen = -5;
    gMouseX = 900, gMouseY = 730, gMouseHit = 1;
    screenStoryShow();
    EXPECT_EQ(gNextScreen, -5) << fade;
    // The story page must stay marked as due, since the press was not taken.
    EXPECT_EQ(p.isStoryPageShow, 1);
  }
}

TEST_F(StoryPages, PrepareLoadsThePageAndStartsClean) {
  TSpieler& p = chooseProfile(3, "Ann", 11);
  p.StoryPage = 3;
  // An effect, a floating text, an open popup and a music volume are left over on purpose, so that
  // the checks below see the prepare clear them.
  spawnEffect(100, 100, 300, 0, 0);
  addFloatingText(10, 10, "+50");
  gStatePopup = kPopupIngameMenu;
  gRunPopup = kPopupOpen;
  gConfig.musiklaut = 200;
  gScreen = 12;
  screenStoryPrepare();
  EXPECT_EQ(imgStory.url, "data/story/story3.jpg");
  EXPECT_EQ(imgStory.isLoaded, 1);
  // The slots are counted from 1 up to and including kEffectSlots, so index 0 is not part of the
  // check. The floating texts are counted the same way.
  for (int i = 1; i <= kEffectSlots; ++i) ASSERT_EQ(fxKind[i], 0) << i;
  for (int i = 1; i <= kFloatingTextSlots; ++i) ASSERT_EQ(ftAge[i], 0) << i;
  EXPECT_EQ(gStatePopup, 0);
  EXPECT_EQ(gRunPopup, 0);
  EXPECT_EQ(gConfig.musiklaut, 0);
  EXPECT_EQ(gScreen, 14);
  EXPECT_EQ(gFadeLevel, 0);
  EXPECT_NE(platform::testing::channelInfo(gMusicChannel).source.find("introstory.ogg"), std::string::npos);
}

TEST_F(StoryPages, AMissingPageLeavesOnlyTheButtonWhichStillWorks) {
  TSpieler& p = chooseProfile(1, "Ann");
  // There is no picture for page 13. The prepare leaves the story picture unloaded, and the show
  // that follows has to cope with that.
  p.StoryPage = 13;
  screenStoryPrepare();
  EXPECT_EQ(imgStory.isLoaded, 0);
  gFadeState = 1;
  gMouseX = 900, gMouseY = 730, gMouseHit = 1;
  screenStoryShow();
  // chooseProfile set both Level and StoryLevel to 1, so the level counts as the newest and
  // continue leads into the game.
  EXPECT_EQ(gNextScreen, 12);  // read as a stage page whose level is the newest one
}

TEST_F(StoryPages, WithoutAProfileContinueGoesToTheMenu) {
  // Without a current profile there is no page to choose, so no picture is loaded, yet the button
  // must still offer a way out.
  gCurPl = -1;
  screenStoryPrepare();
  EXPECT_EQ(imgStory.isLoaded, 0);
  gMouseX = 900, gMouseY = 730, gMouseHit = 1;
  gFadeState = 1;
  gNextScreen = -5;
  screenStoryShow();
  EXPECT_EQ(gNextScreen, 0);
}

}  // namespace
}  // namespace screens_test
