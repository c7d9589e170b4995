// The small popups driven through the shell's input snapshot: sliders, check box, keys, the exit
// question, the resume and new-game questions and the in-game menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/images.h"
#include "assets/text_table.h"
#include "frontend/dialogs.h"
#include "platform/input.h"
#include "tests/frontend_menu/menu_fixture.h"

namespace fs = std::filesystem;
using namespace platform::testing;

namespace {

// Runs each popup one frame at a time by calling runPopups directly, without the main loop. A test
// opens a popup with showPopup or openPopup, feeds input through the fixture's pointer helpers or
// the key helpers here, calls frame(), then reads the globals the popup changed. gPopupDirection
// reads 1 while a popup is up and 2 once it is closing; gRunPopup is its opening count.
class Dialogs : public MenuTest {
 protected:
  // The layer is set after the base SetUp because that one puts the globals back to a fresh start.
  void SetUp() override {
    MenuTest::SetUp();
    gPopupLayer = 2;
  }
  // One frame of the popup shown.
  void frame() { runPopups(); }
  // Frames without input until a question that throws away progress takes clicks.
  void pastNoClickFrames() {
    // Input is polled before each frame, so the popup sees fresh, empty snapshots while its
    // waiting time runs out.
    for (int f = 0; f < kNoClickFrames; ++f) {
      noInput();
      frame();
    }
  }
  // x of the knob last drawn at `y`.
  static float knobX(float y) {
    // Both knobs use the same picture, so the row tells them apart. The loop runs on past a match
    // to keep the latest draw; -1 means no knob was drawn at that height.
    float x = -1;
    for (const auto& d : drawLog())
      if (d.source.find("bnmove2.png") != std::string::npos && d.y == y) x = d.x;
    return x;
  }
  // Pushes the key down without letting go. Like pressKey it only pumps the event; the test must
  // call pollInput before frame() for the popup to see it, unlike clickAt, which polls by itself.
  void holdKey(int vk) {
    keyPress(scancodeOf(vk));
    pump();
  }
  void pressKey(int vk) {
    tapKey(scancodeOf(vk));
    pump();
  }
};

// The knob stands at x = 372 + volume: 300 is cut to 280 and drawn at 652, and -20 is raised to 0
// and drawn at 372. Sound has the row at y 387, music the one at 292.
TEST_F(Dialogs, OutOfRangeVolumesAreClampedBeforeTheKnobsAreDrawn) {
  recordDraws(true);
  gConfig.soundlaut = 300;
  gConfig.musiklautsoll = -20;
  showPopup(kPopupOptions);
  noInput();
  frame();
  EXPECT_EQ(gConfig.soundlaut, 280);
  EXPECT_EQ(gConfig.musiklautsoll, 0);
  EXPECT_FLOAT_EQ(knobX(387), 652);
  EXPECT_FLOAT_EQ(knobX(292), 372);
}

TEST_F(Dialogs, ADraggedKnobFollowsThePointerClampedAndOnlyItself) {
  gConfig.soundlaut = 100;
  gConfig.musiklautsoll = 150;
  showPopup(kPopupOptions);
  gRunPopup = 4;  // sliders do not wait for the count
  // 472 is 372 + 100, right on the sound knob, so the press takes hold of it without changing the
  // volume.
  moveTo(472, 387, true);
  frame();
  EXPECT_EQ(gSliderDragSound, 1);
  EXPECT_EQ(gConfig.soundlaut, 100);

  // Far left gives 0, far right 280. The last point lies exactly on the music knob (372 + 150 =
  // 522): sound still follows to 150, and the music slider must not be taken hold of in passing.
  const struct {
    int x, y, sound;
  } path[] = {{100, 387, 0}, {900, 387, 280}, {522, 292, 150}};
  for (const auto& p : path) {
    moveTo(p.x, p.y, true);
    frame();
    EXPECT_EQ(gConfig.soundlaut, p.sound) << p.x;
    EXPECT_EQ(gConfig.musiklautsoll, 150) << p.x;
    EXPECT_EQ(gSliderDragMusic, 0);
  }
  // Letting go of the button ends the drag, even with the pointer off the sound row.
  moveTo(522, 292, false);
  frame();
  EXPECT_EQ(gSliderDragSound, 0);
}

// `count` is the value of gRunPopup when the click lands, and `dragging` pretends that the music
// slider is being held.
struct BoxCase {
  const char* name;
  int x, y, count;
  bool dragging;
  bool toggles;
};

class CheckBox : public Dialogs, public ::testing::WithParamInterface<BoxCase> {};

// A toggle reaches the graphics as well as the setting. gMouseHit must still be 1 afterwards: the
// box reads the press but does not use it up.
TEST_P(CheckBox, TogglesOnAPressWithinTwentyPixelsAndLeavesThePress) {
  const BoxCase& c = GetParam();
  showPopup(kPopupOptions);
  gRunPopup = c.count;
  gSliderDragMusic = c.dragging ? 1 : 0;
  clickAt(c.x, c.y);
  frame();
  EXPECT_EQ(gConfig.fullscreen, c.toggles ? 1 : 0);
  EXPECT_EQ(graphicsCalls().fullscreen, c.toggles);
  EXPECT_EQ(gMouseHit, 1);
}

// Around the middle at 442, 480 the area is a square, not a circle: the corner is 19 pixels off
// both ways and counts, though it is about 27 away in a straight line, while 20 pixels to the side
// is already out. A half-open popup takes the click, a slider drag blocks it.
INSTANTIATE_TEST_SUITE_P(Cases, CheckBox,
                         ::testing::Values(BoxCase{"Corner", 461, 499, 16, false, true},
                                           BoxCase{"JustOutside", 462, 480, 16, false, false},
                                           BoxCase{"WhileOpening", 442, 480, 3, false, true},
                                           BoxCase{"WhileDragging", 442, 480, 16, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// No profile is chosen here, so the tick has to come from gConfig alone.
TEST_F(Dialogs, TheTickShowsTheSettingWithoutAnyProfile) {
  recordDraws(true);
  gConfig.fullscreen = 1;
  showPopup(kPopupOptions);
  noInput();
  frame();
  EXPECT_EQ(drawsOf("h.png"), 1);
}

// Enter goes down once and stays down. From 10 the count reaches 15 in five frames with nothing
// closed or saved; the sixth makes it 16, and that same frame writes the settings and starts
// closing.
TEST_F(Dialogs, OptionsOkByAHeldEnterSavesOnceTheCountIsFull) {
  showPopup(kPopupOptions);
  gRunPopup = 10;
  holdKey(kVkEnter);
  for (int f = 0; f < 5; ++f) {
    pollInput();
    frame();
  }
  EXPECT_EQ(gPopupDirection, 1);
  EXPECT_FALSE(fs::exists(appDataFolder() + "settings.txt"));
  pollInput();
  frame();
  EXPECT_EQ(gRunPopup, 16);
  EXPECT_EQ(gPopupDirection, 2);
  EXPECT_TRUE(fs::exists(appDataFolder() + "settings.txt"));
}

constexpr int kClickNo = -1;  // in place of a key: a click on the new-game question's "no"

// `closes` expects the popup to start closing. `shows` is for an answer that swaps in another
// popup instead, which does not count as closing.
struct KeyCase {
  const char* name;
  int popup, vk;
  bool closes;
  int shows = 0;  // the popup shown after the frame; 0 for the same one
};

class PopupKeys : public Dialogs, public ::testing::WithParamInterface<KeyCase> {};

// The opening count must still be full after the frame: a closing popup has not begun to count
// down, and the resume question that replaces the new-game one is there at once, without opening
// again.
TEST_P(PopupKeys, CloseOnlyWithTheirKeys) {
  const KeyCase& c = GetParam();
  showPopup(c.popup);
  if (c.vk == kClickNo) {
    clickAt(597, 484);
  } else {
    // Enter is left held down and Escape is tapped.
    if (c.vk == kVkEnter) holdKey(c.vk);
    else pressKey(c.vk);
    pollInput();
  }
  frame();
  EXPECT_EQ(gPopupDirection == 2, c.closes);
  EXPECT_EQ(gStatePopup, c.shows != 0 ? c.shows : c.popup);
  EXPECT_EQ(gRunPopup, kPopupOpen);
}

// Enter leaves the in-game menu open. On the new-game question it means "no", just like Escape, so
// a held Enter cannot wipe a story. The "no" click needs no waiting frames, unlike "yes".
INSTANTIATE_TEST_SUITE_P(Cases, PopupKeys,
                         ::testing::Values(KeyCase{"CreditsEsc", kPopupCredits, kVkEscape, true},
                                           KeyCase{"CreditsEnter", kPopupCredits, kVkEnter, true},
                                           KeyCase{"RoadmapHelpEnter", kPopupRoadmapHelp, kVkEnter, true},
                                           KeyCase{"ExitEsc", kPopupExit, kVkEscape, true},
                                           KeyCase{"ResumeEsc", kPopupResume, kVkEscape, true},
                                           KeyCase{"IngameEnter", kPopupIngameMenu, kVkEnter, false},
                                           KeyCase{"NewGameNo", kPopupNewGame, kClickNo, false, kPopupResume},
                                           KeyCase{"NewGameEnter", kPopupNewGame, kVkEnter, false, kPopupResume},
                                           KeyCase{"NewGameEsc", kPopupNewGame, kVkEscape, false, kPopupResume}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same key closes the credits in the CreditsEsc case; here gFadeState 2, a running fade-out,
// holds it back.
TEST_F(Dialogs, KeysDoNothingWhileAFadeOutRuns) {
  showPopup(kPopupCredits);
  gFadeState = 2;
  pressKey(kVkEscape);
  pollInput();
  frame();
  EXPECT_EQ(gPopupDirection, 1);
}

// The first frame must save the profile and ask for screen -999, the request to quit. The file is
// then removed, so a second save by the still held Enter would bring it back and fail the last
// check. updateScreenFade carries the fade on until gQuit is set, which has to happen within 20
// frames.
TEST_F(Dialogs, ExitByAHeldEnterQuitsOnceAndSavesTheProfileOnce) {
  chooseProfile(2, 5);
  gScreen = 0;
  showPopup(kPopupExit);
  holdKey(kVkEnter);
  const std::string file = appDataFolder() + "players2.ppp";
  for (int f = 0; f < 20 && gQuit == 0; ++f) {
    pollInput();
    updateScreenFade();
    frame();
    if (f == 0) {
      EXPECT_TRUE(fs::exists(file));
      EXPECT_EQ(gNextScreen, -999);
      fs::remove(file);
    }
  }
  EXPECT_EQ(gQuit, 1);
  EXPECT_FALSE(fs::exists(file));
}

// The spot at 597, 484 is this question's "yes", although it is "no" on the new-game question.
TEST_F(Dialogs, ExitWithoutAProfileQuitsWithoutSavingOne) {
  showPopup(kPopupExit);
  clickAt(597, 484);
  frame();
  EXPECT_EQ(gNextScreen, -999);
  EXPECT_EQ(gFadeState, 2);
  for (int slot = 0; slot <= 9; ++slot) EXPECT_FALSE(fs::exists(appDataFolder() + "players" + std::to_string(slot) + ".ppp"));
}

// A resumeLevel of -1 stands for no suspended level; the test derives isResume from it.
struct ResumeCase {
  const char* name;
  int level, resumeLevel, storyLevel;
  int levelAfter, screen;
};

class ResumeGame : public Dialogs, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeGame, SetsTheLevelAndGoesToTheStoryOrTheRoadmap) {
  const ResumeCase& c = GetParam();
  chooseProfile(4, c.storyLevel);
  gPlayers[4].Level = c.level;
  gPlayers[4].resumeLevel = c.resumeLevel;
  gPlayers[4].isResume = c.resumeLevel > 0 ? 1 : 0;
  showPopup(kPopupResume);
  clickAt(597, 484);
  frame();
  EXPECT_EQ(gPlayers[4].Level, c.levelAfter);
  EXPECT_EQ(gNextScreen, c.screen);
}

// A suspended level wins over the profile's own: 30 becomes 23. With nothing suspended 30 stays.
// Screen 13 is the roadmap and 14 the story, where level 21 leads because a page is due.
INSTANTIATE_TEST_SUITE_P(Cases, ResumeGame,
                         ::testing::Values(ResumeCase{"Suspended", 30, 23, 30, 23, 13},
                                           ResumeCase{"PageDue", 21, 21, 21, 21, 14},
                                           ResumeCase{"NothingSuspended", 30, -1, 30, 30, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

// The waiting frames must pass first, or the click on "yes" is ignored and the story stays at
// level 17.
TEST_F(Dialogs, NewGameYesRestartsTheStory) {
  chooseProfile(3, 17);
  showPopup(kPopupNewGame);
  pastNoClickFrames();
  clickAt(427, 484);
  frame();
  EXPECT_EQ(gPlayers[3].StoryLevel, 1);
  EXPECT_EQ(gNextScreen, 14);
}

// Clicks the confirming button of each popup: 597 on the resume question, 427 on the new-game one.
// gFadeState staying 1 shows that no change of screen was started.
TEST_F(Dialogs, ProfileActionsWithoutAProfileOnlyClose) {
  for (int popup : {kPopupResume, kPopupNewGame}) {
    showPopup(popup);
    if (popup == kPopupNewGame) pastNoClickFrames();
    clickAt(popup == kPopupResume ? 597 : 427, 484);
    frame();
    EXPECT_EQ(gPopupDirection, 2) << popup;
    EXPECT_EQ(gFadeState, 1) << popup;
  }
}

// At count 4 the menu is still opening, yet Escape closes it and gPaused goes from 1 to -1. The
// key is cleared so that code reading it later in the frame does not act on it again.
TEST_F(Dialogs, IngameEscClosesEvenWhileOpeningAndIsUsedUp) {
  gPaused = 1;
  openPopup(kPopupIngameMenu);
  gRunPopup = 4;
  pressKey(kVkEscape);
  pollInput();
  frame();
  EXPECT_EQ(gPopupDirection, 2);
  EXPECT_EQ(gPaused, -1);
  EXPECT_EQ(gKeyEsc, 0);
}

struct IngameCase {
  const char* name;
  int x, y, screen;
};

class IngameLeave : public Dialogs, public ::testing::WithParamInterface<IngameCase> {};

// One frame after the click the level is already marked for resuming and the profile is on disk,
// while the change of screen is merely requested in gNextScreen.
TEST_P(IngameLeave, SuspendsAndSavesTheLevelFirst) {
  const IngameCase& c = GetParam();
  chooseProfile(5, 8);
  gScreen = 12;
  showPopup(kPopupIngameMenu);
  clickAt(c.x, c.y);
  frame();
  EXPECT_EQ(gPlayers[5].isResume, 1);
  EXPECT_TRUE(fs::exists(appDataFolder() + "players5.ppp"));
  EXPECT_EQ(gNextScreen, c.screen);
}

INSTANTIATE_TEST_SUITE_P(Cases, IngameLeave,
                         ::testing::Values(IngameCase{"Roadmap", 432, 364, 13}, IngameCase{"Menu", 432, 434, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
