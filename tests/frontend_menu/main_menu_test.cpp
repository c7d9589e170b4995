// The main menu: background choice, what its prepare loads per previous screen, the slide-in,
// and where its buttons lead when clicked through the shell's input snapshot.
#include <gtest/gtest.h>

#include "assets/images.h"
#include "assets/text_table.h"
#include "platform/text.h"
#include "frontend/player_popups.h"
#include "tests/frontend_menu/menu_fixture.h"

using namespace platform::testing;

namespace {

// Drives the menu by its two entry points: screenMainmenuPrepare, called once through prepareFrom,
// and screenMainmenuShow, called once per frame after the input for it is polled. Results are read
// from gStatePopup for a popup opened, gNextScreen for a screen requested, and the debug log for
// what was loaded.
class MainMenu : public MenuTest {
 protected:
  // Prepares the menu as if coming from `previous`, the log cut to what the prepare wrote.
  void prepareFrom(int previous) {
    // The prepare step takes the previous screen from gScreen, then moves it to gPrevScreen and
    // sets gScreen to 0, so it has to be set beforehand.
    gScreen = previous;
    // The fixture's SetUp has already loaded the menu pictures; starting at this mark keeps
    // earlier log lines from counting as the prepare's work.
    mark_ = debugLines().size();
    screenMainmenuPrepare();
  }
  // Looks for `line` anywhere within a log entry, from the mark on; logged() searches the whole
  // log.
  bool preparedWith(const std::string& line) const {
    for (std::size_t i = mark_; i < debugLines().size(); ++i)
      if (debugLines()[i].find(line) != std::string::npos) return true;
    return false;
  }
  std::size_t mark_ = 0;
};

struct BgCase {
  int level;
  const char* path;
};

class CurrentBG : public MainMenu, public ::testing::WithParamInterface<BgCase> {};

// Only StoryLevel is set on the profile, so the background follows the story's progress and not
// the level being played.
TEST_P(CurrentBG, GivesTheStageOfTheLevel) {
  EXPECT_EQ(getCurrentBG(GetParam().level), GetParam().path);
  gCurPl = 2;
  gPlayers[2].StoryLevel = GetParam().level;
  reload_menu_BG();
  EXPECT_EQ(imgMenuBG.url, GetParam().path);
  EXPECT_EQ(imgMenuBG.isLoaded, 1);
}

// Levels 1 to 100 give stage (level - 1) / 10 + 1: 10 is still stage 1, 11 is stage 2, 95 and 100
// are stage 10. The range needs its own check, since integer division cuts toward zero and would
// turn 0 and -5 into stage 1, and 101 into stage 11.
INSTANTIATE_TEST_SUITE_P(Levels, CurrentBG,
                         ::testing::Values(BgCase{1, "data/bg/bg1.jpg"}, BgCase{10, "data/bg/bg1.jpg"},
                                           BgCase{11, "data/bg/bg2.jpg"}, BgCase{23, "data/bg/bg3.jpg"},
                                           BgCase{95, "data/bg/bg10.jpg"}, BgCase{100, "data/bg/bg10.jpg"},
                                           BgCase{0, "data/bg/menubgalt.jpg"}, BgCase{101, "data/bg/menubgalt.jpg"},
                                           BgCase{-5, "data/bg/menubgalt.jpg"}));

TEST_F(MainMenu, WithoutAProfileTheBackgroundIsTheDefaultOne) {
  gCurPl = -1;
  reload_menu_BG();
  EXPECT_EQ(imgMenuBG.url, "data/bg/menubgalt.jpg");
  gCurPl = 12;  // out of range counts as none
  reload_menu_BG();
  EXPECT_EQ(imgMenuBG.url, "data/bg/menubgalt.jpg");
}

// The flags say what the prepare should do when coming from `previous`: reload the background,
// reload the dynamic pictures, start the music over, fade in from black.
struct PrepareCase {
  const char* name;
  int previous;
  bool reloadsBG, reloadsDynamic, restartsMusic, fadesIn;
};

class Prepare : public MainMenu, public ::testing::WithParamInterface<PrepareCase> {};

TEST_P(Prepare, LoadsByThePreviousScreen) {
  const PrepareCase& c = GetParam();
  // These start values differ from what the prepare should leave behind, so each reset shows.
  // Restarted music is recognised by its current volume dropping from 100 to 0.
  gConfig.musiklaut = 100;
  gRunPopup = 16;
  gPaused = 1;
  gInputEnabled = 0;
  prepareFrom(c.previous);
  EXPECT_EQ(preparedWith("-> reload_menu_BG()"), c.reloadsBG);
  EXPECT_EQ(preparedWith("-> menustuff_delete_dynamic()"), c.reloadsDynamic);
  EXPECT_EQ(preparedWith("-> menustuff_load_dynamic()"), c.reloadsDynamic);
  EXPECT_EQ(gConfig.musiklaut == 0, c.restartsMusic);
  EXPECT_EQ(gFadeLevel == 0, c.fadesIn);
  EXPECT_EQ(gScreen, 0);
  EXPECT_EQ(gPrevScreen, c.previous);
  EXPECT_EQ(gInputEnabled, 1);
  EXPECT_EQ(gRunPopup, 0);
  EXPECT_EQ(gPaused, -1);
  EXPECT_EQ(gMenuFrame, 0);
  EXPECT_EQ(imgMenuChain.isLoaded, 1);
}

// Coming from the loading screen nothing is loaded again and no fade starts. The roadmap keeps
// background and music but reloads the dynamic pictures; the game and the story page need
// everything again.
INSTANTIATE_TEST_SUITE_P(Screens, Prepare,
                         ::testing::Values(PrepareCase{"LoadingScreen", -1, false, false, false, false},
                                           PrepareCase{"Roadmap", 13, false, true, false, true},
                                           PrepareCase{"GameScreen", 12, true, true, true, true},
                                           PrepareCase{"StoryPage", 14, true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sign slides down over 40 frames, and its buttons move with it, so clicks during the slide
// must aim higher than the resting position.
TEST_F(MainMenu, TheFirstMenuLowersItsSignWithStartAndChampionsAsleep) {
  prepareFrom(-1);
  for (int f = 1; f < 20; ++f) {
    noInput();
    screenMainmenuShow();
  }
  // Nineteen frames have been shown, so the click lands in frame 20. At frame n the sign hangs H -
  // H / 40 * n too high: with a height of 400 that is 200 pixels at frame 20 and 180 at frame 22,
  // where the options button is clicked.
  const float slide = imgMenuChain.H - imgMenuChain.H / 40 * 20;
  clickAt(690, static_cast<int>(190 - slide));
  screenMainmenuShow();
  EXPECT_EQ(gStatePopup, 0);
  clickAt(265, 740);
  screenMainmenuShow();
  EXPECT_EQ(gStatePopup, 0);
  // The options button hangs on the same sign but is awake.
  clickAt(700, static_cast<int>(325 - imgMenuChain.H + imgMenuChain.H / 40 * 22));
  screenMainmenuShow();
  EXPECT_EQ(gStatePopup, kPopupOptions);

  // The options popup is taken away first, because the screen's buttons sleep while one is up.
  // Once the slide is complete, the start button works at its resting place.
  gRunPopup = gStatePopup = 0;
  while (gMenuFrame < 40) {
    noInput();
    screenMainmenuShow();
  }
  clickAt(690, 190);
  screenMainmenuShow();
  EXPECT_EQ(gStatePopup, kPopupNewPlayer);
}

// A `popup` or `screen` of 0 means that none is opened or requested.
struct ClickCase {
  const char* name;
  int x, y;
  int storyLevel;  // 0: no profile
  int popup, screen;
};

class MenuButtons : public MainMenu, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MenuButtons, LeadToTheirPopupOrScreen) {
  const ClickCase& c = GetParam();
  if (c.storyLevel > 0) chooseProfile(2, c.storyLevel);
  // Coming from the roadmap the sign already hangs in place, so the buttons are clicked at their
  // resting positions straight away.
  prepareFrom(13);
  noInput();
  screenMainmenuShow();
  clickAt(c.x, c.y);
  screenMainmenuShow();
  EXPECT_EQ(gStatePopup, c.popup);
  EXPECT_EQ(gNextScreen, c.screen);
}

// The start button depends on the story: at level 1 there is nothing to resume and it goes
// directly to the story, screen 14; from level 2 the resume question comes first. Options work
// without a profile.
INSTANTIATE_TEST_SUITE_P(Buttons, MenuButtons,
                         ::testing::Values(ClickCase{"End", 925, 740, 3, kPopupExit, 0},
                                           ClickCase{"Credits", 755, 740, 3, kPopupCredits, 0},
                                           ClickCase{"Options", 700, 325, 0, kPopupOptions, 0},
                                           ClickCase{"Champions", 265, 740, 3, kPopupChampions, 0},
                                           ClickCase{"PlayerWithProfile", 95, 740, 3, kPopupManager, 0},
                                           ClickCase{"StartFresh", 690, 190, 1, 0, 14},
                                           ClickCase{"StartResume", 690, 190, 2, kPopupResume, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A slot with an empty name does not count as a profile, even when it is the chosen one. The start
// button then switches gCurPl from 3 to 1 instead of asking for a new name.
TEST_F(MainMenu, StartOnAnUnnamedSlotTakesTheFirstNamedProfile) {
  gPlayers[1].name = "Anna";
  gCurPl = 3;
  gPlayers[3].name = "";
  prepareFrom(13);
  clickAt(690, 190);
  screenMainmenuShow();
  EXPECT_NE(gStatePopup, kPopupNewPlayer);
  EXPECT_EQ(gCurPl, 1);
  EXPECT_EQ(gNextScreen, 14);  // Anna has not played yet: her story starts
  EXPECT_EQ(gPlayers[1].name, "Anna");
}

// The first round has no profile at all; the second has slot 1 chosen but unnamed, with a leftover
// StoryLevel of 7 that must not make it count as a profile. Both end with name entry for slot 1
// and nothing typed yet.
TEST_F(MainMenu, StartWithoutANamedProfileOpensTheFirstNameEntry) {
  for (bool unnamed : {false, true}) {
    if (unnamed) {
      gCurPl = 1;
      gPlayers[1].name = "";
      gPlayers[1].StoryLevel = 7;
    }
    prepareFrom(13);
    clickAt(690, 190);
    screenMainmenuShow();
    EXPECT_EQ(gStatePopup, kPopupNewPlayer) << unnamed;
    EXPECT_EQ(gCurPl, 1);
    EXPECT_EQ(gPlayers[1].name, "");
    EXPECT_EQ(gNewPlayerFlag, 1);
    EXPECT_EQ(gTypedCount, 0);
    EXPECT_TRUE(logged("Button gedrueckt: " + toUpperString(gLanguage.getValue("startgame"))));
  }
}

TEST_F(MainMenu, ScreenButtonsSleepWhileAPopupIsUp) {
  prepareFrom(13);
  clickAt(755, 740);
  screenMainmenuShow();
  ASSERT_EQ(gStatePopup, kPopupCredits);
  // The search is case-sensitive: this button logs its label as it stands in the text table, the
  // start button logs its own in capitals.
  EXPECT_TRUE(logged("button gedrueckt: " + gLanguage.getValue("credits")));
  // The spot clicked is the "End" button, which would otherwise replace the credits with the exit
  // question.
  for (int f = 0; f < 20; ++f) {
    clickAt(925, 740);
    screenMainmenuShow();
  }
  EXPECT_EQ(gStatePopup, kPopupCredits);
  EXPECT_EQ(gPopupLayer, 2);
}

TEST_F(MainMenu, TheWelcomeLineNamesTheProfileAsItStands) {
  prepareFrom(13);
  noInput();
  screenMainmenuShow();
  EXPECT_TRUE(recorder->drew(gLanguage.getValue("welcome") + " " + gLanguage.getValue("defaultplayer")));

  // A "%n" typed into a name is part of the name, not a line break.
  chooseProfile(3, 4);
  // The name must be drawn exactly as typed: the greeting is put in capitals, the name is not. If
  // "%n" were taken as a line break, "B" would be recorded as a line of its own.
  gPlayers[3].name = "Zo%nB";
  // Drops the lines of the first frame, so both checks below see just the frame drawn with the new
  // name.
  recorder->lines.clear();
  screenMainmenuShow();
  EXPECT_TRUE(recorder->drew(toUpperString(gLanguage.getValue("welcome")) + " Zo%nB"));
  EXPECT_FALSE(recorder->drew("B"));
}

}  // namespace
