// The popup count: its 16 steps, the low-frame-rate shortcut, when handlers run, and what opening
// a popup prepares.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/images.h"
#include "assets/text_table.h"
#include "tests/frontend_menu/menu_fixture.h"

namespace fs = std::filesystem;
using namespace platform::testing;

namespace {

// Drives the popup layer one frame at a time and reads back the shared globals: popup id, step
// count, direction and pause flag. The tests either open a popup through openPopup or write those
// globals directly, call runPopups, and then compare the globals with what was drawn. Draw checks
// need recordDraws(true) first, since the draw log is the evidence that a handler ran.
class PopupLayer : public MenuTest {
 protected:
  // One frame of the layer; true when the credits handler drew its frame in it.
  bool creditsRan() {
    // Emptying the log first makes the count below cover this frame alone.
    clearDrawLog();
    runPopups();
    return drawsOf("popupmedium.png") == 1;
  }
};

// openPopup leaves the count at 1 and each frame steps it before the check, so the first frame
// shows 2 and the fifteenth 16. Closing starts from 16 and passes through 15 down to 0, which
// takes sixteen frames.
TEST_F(PopupLayer, OpeningTakesFifteenFramesAndClosingSixteenWithTheHandlerRunningThroughout) {
  recordDraws(true);
  openPopup(kPopupCredits);
  std::vector<int> counts;
  for (int frame = 1; frame <= 15; ++frame) {
    EXPECT_TRUE(creditsRan()) << frame;
    counts.push_back(gRunPopup);
  }
  EXPECT_EQ(counts.front(), 2);
  // Index 13 is the fourteenth frame: 2 + 13 = 15, one step short of open.
  EXPECT_EQ(counts[13], 15);
  EXPECT_EQ(counts.back(), 16);

  // Direction 1 counts up and 2 counts down; a close is requested just by changing it.
  gPopupDirection = 2;
  for (int expected = 15; expected >= 0; --expected) {
    EXPECT_TRUE(creditsRan()) << expected;
    EXPECT_EQ(gRunPopup, expected);
  }
  // Reaching 0 does not clear the id in the same frame. One more pass does that, and it draws
  // nothing.
  EXPECT_EQ(gStatePopup, kPopupCredits);
  EXPECT_FALSE(creditsRan());
  EXPECT_EQ(gStatePopup, 0);
}

// The fields up to paused are written to the globals before one frame; the rest are expected after
// it. Rows are positional, so the field order matters.
struct StepCase {
  const char* name;
  int fps, direction, count, paused;
  int countAfter, pausedAfter;
  bool handlerRuns;
};

class PopupSteps : public PopupLayer, public ::testing::WithParamInterface<StepCase> {};

// The globals are set directly instead of through openPopup, so a row can start from a count in
// the middle of an opening or closing.
TEST_P(PopupSteps, FollowTheFrameRate) {
  const StepCase& c = GetParam();
  recordDraws(true);
  gFps = c.fps;
  gStatePopup = kPopupCredits;
  gPopupDirection = c.direction;
  gRunPopup = c.count;
  gPaused = c.paused;
  EXPECT_EQ(creditsRan(), c.handlerRuns);
  EXPECT_EQ(gRunPopup, c.countAfter);
  EXPECT_EQ(gPaused, c.pausedAfter);
}

// The shortcut applies at 27 frames per second but not at 28: from count 3, 27 jumps to 16 and 28
// steps to 4. Closing at a low rate drops from 10 to 0, skips the handler and sets the pause flag
// back to -1, whereas the ordinary last step from 1 to 0 still runs the handler and leaves the
// flag alone.
INSTANTIATE_TEST_SUITE_P(Cases, PopupSteps,
                         ::testing::Values(StepCase{"Opening", 40, 1, 1, -1, 2, -1, true},
                                           StepCase{"Open", 40, 1, 16, -1, 16, -1, true},
                                           StepCase{"Closing", 40, 2, 10, 1, 9, 1, true},
                                           StepCase{"ClosingLastStep", 40, 2, 1, 1, 0, 1, true},
                                           StepCase{"OpeningAtLowRate", 27, 1, 3, -1, 16, -1, true},
                                           StepCase{"OpeningAt28", 28, 1, 3, -1, 4, -1, true},
                                           StepCase{"ClosingAtLowRate", 20, 2, 10, 1, 0, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupLayer, OpeningClearsTheDragsAndRestartsTheInputLock) {
  // Another popup is left half way through closing with both drags on, so each expectation below
  // needs openPopup to overwrite an old value.
  gStatePopup = kPopupCredits;
  gRunPopup = 16;
  gPopupDirection = 2;
  gSliderDragSound = gSliderDragMusic = 1;
  openPopup(kPopupOptions);
  EXPECT_EQ(gStatePopup, kPopupOptions);
  EXPECT_EQ(gRunPopup, 1);
  EXPECT_EQ(gPopupDirection, 1);
  EXPECT_EQ(gSliderDragSound + gSliderDragMusic, 0);
}

TEST_F(PopupLayer, OpeningTheManagerOrdersTheProfilesByPoints) {
  // Index 0 is filler because slots count from 1. Slots 1 to 3 get 100, 300 and 200 points, so the
  // order, highest first, is 2, 3, 1.
  const int points[] = {0, 100, 300, 200};
  for (int slot = 1; slot <= 3; ++slot) {
    gPlayers[slot].name = "P" + std::to_string(slot);
    gPlayers[slot].StoryPoints = points[slot];
  }
  openPopup(kPopupManager);
  EXPECT_EQ(gPlayerOrder[1], 2);
  EXPECT_EQ(gPlayerOrder[2], 3);
  EXPECT_EQ(gPlayerOrder[3], 1);
}

struct ExitSaveCase {
  const char* name;
  int screen, slot;
  bool profileSaved;
};

class ExitOpening : public PopupLayer, public ::testing::WithParamInterface<ExitSaveCase> {};

TEST_P(ExitOpening, SavesTheSettingsAndOffTheMenuTheProfile) {
  const ExitSaveCase& c = GetParam();
  gScreen = c.screen;
  // A slot of -1 leaves the test without a chosen profile.
  if (c.slot > 0) chooseProfile(c.slot, 4);
  openPopup(kPopupExit);
  EXPECT_TRUE(fs::exists(appDataFolder() + "settings.txt"));
  EXPECT_EQ(fs::exists(appDataFolder() + "players3.ppp"), c.profileSaved);
}

// Profile 3 is chosen in three rows, but its file is expected only on screens 13 and 14, not on
// screen 0. The settings file is expected in every row.
INSTANTIATE_TEST_SUITE_P(Cases, ExitOpening,
                         ::testing::Values(ExitSaveCase{"MainMenu", 0, 3, false}, ExitSaveCase{"Roadmap", 13, 3, true},
                                           ExitSaveCase{"StoryPage", 14, 3, true},
                                           ExitSaveCase{"GameNoProfile", 12, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupLayer, ASwitchToALaterIdShowsItInTheSameFrameAnEarlierOneInTheNext) {
  recordDraws(true);
  // In-game menu "options": 100 is tried after 298.
  showPopup(kPopupIngameMenu);
  // A button reacts only when its layer equals gPopupLayer, so the click below needs this.
  gPopupLayer = 2;
  clickAt(592, 364);
  runPopups();
  EXPECT_EQ(gStatePopup, kPopupOptions);
  EXPECT_EQ(drawsOf("popupmedium.png"), 1);

  // New-game "no": 107 is tried before 432.
  showPopup(kPopupNewGame);
  // Lines from earlier frames are dropped, so the check after the click sees this frame's text
  // only.
  recorder->lines.clear();
  clickAt(597, 484);
  runPopups();
  EXPECT_EQ(gStatePopup, kPopupResume);
  EXPECT_FALSE(recorder->drew(gLanguage.getValue("wantresume")));
  runPopups();
  EXPECT_TRUE(recorder->drew(gLanguage.getValue("wantresume")));
}

TEST_F(PopupLayer, RestoresTheAlphaItFound) {
  // A value other than full opacity shows that the alpha is put back, not merely reset to 1.
  setDrawAlpha(0.4f);
  showPopup(kPopupCredits);
  runPopups();
  EXPECT_FLOAT_EQ(getDrawAlpha(), 0.4f);
}

}  // namespace
