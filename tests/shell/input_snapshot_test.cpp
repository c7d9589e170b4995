// The per-frame input snapshot and the handling of the window losing and regaining focus.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/popup_layer.h"
#include "platform/input.h"
#include "shell/main_loop.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;
using namespace platform::testing;

namespace {

// Events pushed by a test take effect in endFrame, and pollInput then copies them into the g
// variables. A poll without an endFrame before it doesn't see the newest events.
class InputSnapshot : public ShellTest {};

TEST_F(InputSnapshot, HeldFramesCountUpAndAClickArrivesOnce) {
  gInputEnabled = 1;
  mouseMove(300, 200);
  mouseButton(1, true);
  endFrame();
  std::vector<int> held, hits;
  // The button stays down across three polls. The held count rises with each of them, while the
  // hit is reported by the first alone.
  for (int frame = 0; frame < 3; ++frame) {
    pollInput();
    held.push_back(gMouseHeld);
    hits.push_back(gMouseHit);
    endFrame();
  }
  mouseButton(1, false);
  endFrame();
  pollInput();
  held.push_back(gMouseHeld);
  hits.push_back(gMouseHit);
  EXPECT_EQ(held, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(hits, (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(gMouseX, 300);
  EXPECT_EQ(gMouseY, 200);
}

TEST_F(InputSnapshot, EnterReadsWhileHeldEscOnceEvenWhenPressedTwice) {
  keyPress(scancodeOf(kVkEnter));
  // Two presses of Esc within one frame must count as one. Otherwise the second would be left over
  // for the next frame and answer whatever is open by then.
  keyPress(scancodeOf(kVkEscape));
  keyRelease(scancodeOf(kVkEscape));
  keyPress(scancodeOf(kVkEscape));
  endFrame();
  pollInput();
  EXPECT_EQ(gKeyEnter, 1);
  EXPECT_EQ(gKeyEsc, 1);
  // The key is still down from its second press, so a repeat event is no new press and Esc reads
  // 0.
  keyRepeat(scancodeOf(kVkEscape));
  endFrame();
  pollInput();
  EXPECT_EQ(gKeyEnter, 1);
  EXPECT_EQ(gKeyEsc, 0);
}

TEST_F(InputSnapshot, TheMouseIsNotReadUntilInputIsEnabledButPressesWait) {
  mouseMove(100, 120);
  click(100, 120);
  endFrame();
  // Input is still disabled here, so this poll must neither report the click nor use it up: the
  // second poll gets it without any new event.
  pollInput();
  EXPECT_EQ(gMouseX, 0);
  EXPECT_EQ(gMouseHit, 0);
  gInputEnabled = 1;
  pollInput();
  EXPECT_EQ(gMouseX, 100);
  EXPECT_EQ(gMouseHit, 1);
}

// `profileSaved` is the expectation for the player's file. The settings are expected on every
// screen, the profile not on the roadmap (13) and the story (14).
struct SuspendCase {
  const char* name;
  int screen;
  bool profileSaved;
};

class Suspend : public ShellTest, public ::testing::WithParamInterface<SuspendCase> {};

TEST_P(Suspend, PausesSavesAndMinimises) {
  const SuspendCase& c = GetParam();
  gScreen = c.screen;
  gPlayers[2].name = "Ann";
  // The current player's index names the profile file, hence players2.ppp below.
  gCurPl = 2;
  // The test compares with the count at the start, since earlier calls may already have raised it.
  const int minimisedBefore = graphicsCalls().minimizeCount;
  focusLost();
  endFrame();
  pollInput();
  EXPECT_EQ(gPaused, 1);
  EXPECT_EQ(gAppSuspended, 2);
  EXPECT_EQ(graphicsCalls().minimizeCount, minimisedBefore + 1);
  EXPECT_TRUE(fs::exists(appDataFolder() + "settings.txt"));
  EXPECT_EQ(fs::exists(appDataFolder() + "players2.ppp"), c.profileSaved);

  // Coming back only ends the suspended state; the pause waits for a click.
  focusGained();
  endFrame();
  pollInput();
  EXPECT_EQ(gAppSuspended, 0);
  EXPECT_EQ(gPaused, 1);
}

// The last argument turns each case's name into the test's name, so a failure shows the screen and
// not just an index.
INSTANTIATE_TEST_SUITE_P(Screens, Suspend,
                         ::testing::Values(SuspendCase{"splash", -2, true}, SuspendCase{"loading", -1, true},
                                           SuspendCase{"menu", 0, true}, SuspendCase{"game", 12, true},
                                           SuspendCase{"roadmap", 13, false}, SuspendCase{"story", 14, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the pause already set, only the suspended state changes, and it becomes 1 instead of the 2
// that follows a full suspend. Nothing is minimised or saved a second time.
TEST_F(InputSnapshot, LosingFocusWhilePausedDoesNothing) {
  gPaused = 1;
  const int minimisedBefore = graphicsCalls().minimizeCount;
  focusLost();
  endFrame();
  pollInput();
  EXPECT_EQ(gAppSuspended, 1);
  EXPECT_EQ(graphicsCalls().minimizeCount, minimisedBefore);
  EXPECT_FALSE(fs::exists(appDataFolder() + "settings.txt"));
}

TEST_F(InputSnapshot, TheOverlayClearsThePauseOnAClick) {
  gInputEnabled = 1;
  gPaused = 1;
  gScreen = 0;
  // A frame without a click comes first, to show that the overlay alone doesn't end the pause.
  pollInput();
  runScreenFrame();
  EXPECT_EQ(gPaused, 1);
  click(500, 400);
  endFrame();
  pollInput();
  runScreenFrame();
  // The click leaves -1 and not 0, so code that tests the pause for being nonzero would still see
  // it as set.
  EXPECT_EQ(gPaused, -1);
}

TEST_F(InputSnapshot, ClosingTheWindowOnlyAsksTheExitQuestion) {
  gScreen = 0;
  closeWindow();
  endFrame();
  pollInput();
  EXPECT_EQ(gStatePopup, kPopupExit);
  EXPECT_EQ(gRunPopup, 1);
  // The close request opens the exit popup and leaves the quit flag alone; the loop goes on so
  // that the question can be answered.
  EXPECT_EQ(gQuit, 0);
  // The question's opening writes the settings.
  EXPECT_TRUE(fs::exists(appDataFolder() + "settings.txt"));
}

TEST_F(InputSnapshot, SplashAndLoadingShowNoOverlay) {
  gInputEnabled = 1;
  gPaused = 1;
  for (int screen : {-2, -1}) {
    gScreen = screen;
    // A click like this one ends the pause on screen 0. Here it mustn't, as these two screens draw
    // no overlay that could take it.
    click(500, 400);
    endFrame();
    pollInput();
    runScreenFrame();
    EXPECT_EQ(gPaused, 1) << screen;
  }
}

}  // namespace
