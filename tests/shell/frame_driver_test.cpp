// The frame driver's own drawing and clocks: the pause overlay, the developer overlays, the
// frame-rate counter, the music update from frame 31, and the save on SIGINT and SIGTERM.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>

#include "assets/images.h"
#include "assets/settings.h"
#include "assets/text_table.h"
#include "platform/input.h"
#include "platform/system.h"
#include "shell/game_fonts.h"
#include "shell/main_loop.h"
#include "tests/harness/known_glyphs.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;
using namespace platform::testing;

namespace {

// Swaps the language table and three of the fonts for known ones, so that the text drawn and its
// width in pixels are fixed. The recorder is shared with the glyph fonts and collects the lines
// that the tests look up.
class FrameDriver : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    savedLanguage_ = gLanguage.lang;
    gLanguage.lang = {{"pause", "Pause"}, {"clicktocontinue", "Click it"}};
    glyphs_ = std::make_unique<KnownGlyphFonts>(std::vector<TBitmapFont*>{&gFontTitel, &gFontText, &gFontText24},
                                                recorder);
  }
  void TearDown() override {
    // The glyph fonts are released while the base fixture is still up. The table and the draw
    // recording are global, so both are put back for the tests that follow.
    glyphs_.reset();
    gLanguage.lang = savedLanguage_;
    recordDraws(false);
    ShellTest::TearDown();
  }

  // Null when no such line was recorded, which is how the tests check that something is not drawn.
  const TextRecorder::Line* line(const std::string& text) const { return recorder->find(text); }

  std::shared_ptr<TextRecorder> recorder = std::make_shared<TextRecorder>();

 private:
  std::unique_ptr<KnownGlyphFonts> glyphs_;
  std::map<std::string, std::string> savedLanguage_;
};

TEST_F(FrameDriver, ThePauseOverlayShowsTheGlowAndTwoCentredLines) {
  std::string rows;
  // A PNG row is a filter byte, 0 for none, followed by the pixels: 8 of 4 bytes each, so 33 bytes
  // a row.
  for (int y = 0; y < 8; ++y) rows += '\0' + std::string(8 * 4, '\x7f');
  harness::writeBytes(scratchFolder() + "glow.png", harness::simplePng(8, 8, 8, 6, rows));
  imgLogoGlow.LoadFromDisk(scratchFolder() + "glow.png", -1);
  imgLogoGlow.Center();
  struct Case {
    int suspended, screen;
    bool shown;
  };
  // The game is paused in every case, so only the suspended state and the screen decide: a value
  // of 2 or a negative screen hides the overlay.
  for (const Case& c : {Case{0, 0, true}, Case{0, 13, true}, Case{2, 0, false}, Case{0, -1, false}, Case{0, -2, false}}) {
    SCOPED_TRACE(testing::Message() << "suspended " << c.suspended << ", screen " << c.screen);
    gPaused = 1;
    gAppSuspended = c.suspended;
    gScreen = c.screen;
    // Both logs are emptied for each case; otherwise a glow or a line from the case before would
    // be counted again.
    recorder->lines.clear();
    clearDrawLog();
    recordDraws(true);
    runScreenFrame();
    int glows = 0;
    for (const DrawRecord& d : drawLog()) {
      if (d.source.find("glow.png") == std::string::npos) continue;
      ++glows;
      EXPECT_FLOAT_EQ(d.x, 512);
      EXPECT_FLOAT_EQ(d.y, 384);
      EXPECT_FLOAT_EQ(d.scaleX, 2.5f);
      EXPECT_FLOAT_EQ(d.scaleY, 2.5f);
    }
    EXPECT_EQ(glows, c.shown ? 1 : 0);
    const TextRecorder::Line* pause = line("Pause");
    const TextRecorder::Line* more = line("Click it");
    ASSERT_EQ(pause != nullptr, c.shown);
    ASSERT_EQ(more != nullptr, c.shown);
    if (!c.shown) continue;
    // 50 and 70 pixels wide ('i' is 5), 30 high.
    EXPECT_EQ(pause->font, &gFontTitel);
    // Both lines are centred on x = 512: 512 - 50 / 2 = 487 here, and 512 - 70 / 2 = 477 for the
    // wider one below.
    EXPECT_FLOAT_EQ(pause->x, 487);
    EXPECT_FLOAT_EQ(pause->y, 354);
    EXPECT_EQ(more->font, &gFontText);
    EXPECT_FLOAT_EQ(more->x, 477);
    EXPECT_FLOAT_EQ(more->y, 444);
  }
}

TEST_F(FrameDriver, DeveloperLinesShowOnlyInDeveloperModeWithF1Held) {
  struct Case {
    int debugMode, screen;
    bool f1;
    bool shown;
  };
  // Three different values, so that each expected line can only come from its own variable.
  gFps = 38;
  gRunPopup = 7;
  gStatePopup = 111;
  for (const Case& c : {Case{1, 0, true, true}, Case{1, 12, true, true}, Case{0, 0, true, false},
                        Case{1, 0, false, false}, Case{1, -2, true, false}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.debugMode << ", screen " << c.screen << ", F1 " << c.f1);
    gDebugMode = c.debugMode;
    gScreen = c.screen;
    gKeyF1 = c.f1 ? 1 : 0;
    recorder->lines.clear();
    runScreenFrame();
    int drawn = 0;
    for (const TextRecorder::Line& l : recorder->lines) {
      // The figure changes from run to run, so only the 8 characters of the prefix are compared,
      // and then that something follows them.
      if (l.text.rfind("Memory: ", 0) == 0) {
        ++drawn;
        EXPECT_FLOAT_EQ(l.y, 50);
        EXPECT_GT(l.text.size(), 8u);
      }
    }
    const struct {
      const char* text;
      float y;
    } rest[] = {{"38 fps", 70}, {"gRunPopup: 7", 90}, {"gStatePopup: 111", 110}};
    for (const auto& r : rest) {
      const TextRecorder::Line* l = line(r.text);
      // A missing line is not a failure here but lowers the count. The check after the loop wants
      // all four or none, so a partly drawn set fails in either mode.
      if (!l) continue;
      ++drawn;
      EXPECT_FLOAT_EQ(l->x, 50) << r.text;
      EXPECT_FLOAT_EQ(l->y, r.y) << r.text;
      EXPECT_EQ(l->font, &gFontText) << r.text;
    }
    EXPECT_EQ(drawn, c.shown ? 4 : 0);
  }
}

TEST_F(FrameDriver, TextModeMarksEveryPassAtTheTopLeft) {
  gMainTimer = createTimer(40);
  for (int mode : {1, 0}) {
    gDebugDraw = mode;
    recorder->lines.clear();
    runOnePass();
    const TextRecorder::Line* l = line("Textmodus aktiv - F6 = Texte neu laden");
    ASSERT_EQ(l != nullptr, mode == 1);
    if (!l) continue;
    EXPECT_EQ(l->font, &gFontText24);
    EXPECT_FLOAT_EQ(l->x, 0);
    EXPECT_FLOAT_EQ(l->y, 0);
  }
  freeTimer(gMainTimer);
  gMainTimer = 0;
}

TEST_F(FrameDriver, TheFrameRateIsTheFramesOfTheLastWholeSecond) {
  gFpsTimer = createTimer(1);
  // Counting starts from the timer's present tick, so the first tick seen is the one that ends the
  // first simulated second.
  gFpsLastTick = timerTicks(gFpsTimer);
  gFps = 0;
  gFpsFrames = 0;
  struct Second {
    int framesPerSecond;
  };
  int before = 0;
  for (const Second& s : {Second{40}, Second{20}, Second{27}}) {
    for (int f = 1; f <= s.framesPerSecond; ++f) {
      // The last frame takes the milliseconds lost in the division, so each round lasts exactly
      // 1000. At 27 frames, 26 take 37 ms and the last takes 38.
      advanceMs(1000 / s.framesPerSecond + (f == s.framesPerSecond ? 1000 % s.framesPerSecond : 0));
      countFps();
      if (f < s.framesPerSecond) {
        EXPECT_EQ(gFps, before) << "frame " << f;  // held until the tick
      }
    }
    EXPECT_EQ(gFps, s.framesPerSecond);
    EXPECT_EQ(gFpsFrames, 0);
    before = s.framesPerSecond;
  }
  freeTimer(gFpsTimer);
  gFpsTimer = 0;
}

TEST_F(FrameDriver, MusicFollowsItsTargetFromFrame31On) {
  gScreen = 0;
  gConfig.musiklaut = 0;
  gConfig.musiklautsoll = 100;
  for (int frame = 1; frame <= 30; ++frame) {
    // Set again before each frame, so that a clearing in any one of the first 30 would show.
    gSfxPlayed[13] = 1;
    runScreenFrame();
    ASSERT_EQ(gFrameCount, frame);
    EXPECT_EQ(gConfig.musiklaut, 0) << frame;
    EXPECT_EQ(gSfxPlayed[13], 1) << frame;  // the once-per-frame marks are not cleared yet either
  }
  runScreenFrame();
  // The volume moves towards its target of 100 in steps of 5: frame 31 gives 5, frame 32 gives 10.
  EXPECT_EQ(gConfig.musiklaut, 5);
  EXPECT_EQ(gSfxPlayed[13], 0);
  runScreenFrame();
  EXPECT_EQ(gConfig.musiklaut, 10);
}

struct SignalCase {
  const char* name;
  int signal, screen;
  bool savesProfile;
};

class TerminateSignal : public ShellTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(TerminateSignal, SavesWhatTheExitQuestionSavesAndEnds) {
  const SignalCase& c = GetParam();
  gScreen = c.screen;
  gCurPl = 2;
  gPlayers[2].name = "Ann";
  gPlayers[2].StoryPoints = 777;
  // raise() returns only after the handler has run, so the request is already there when the loop
  // starts. The fixture must have the handler in place by now, as the default action of both
  // signals ends the process.
  std::raise(c.signal);
  runMainLoop();  // ends before any pass
  EXPECT_EQ(gQuit, 1);
  EXPECT_EQ(gFrameCount, 0);
  EXPECT_TRUE(fs::exists(appDataFolder() + "settings.txt"));
  EXPECT_EQ(fs::exists(appDataFolder() + "players2.ppp"), c.savesProfile);
  if (!c.savesProfile) return;
  // Read into a new object, so the values checked come from the file and not from gPlayers[2] in
  // memory.
  TSpieler reread;
  reread.setUrl(appDataFolder() + "players2.ppp");
  reread.LoadFromDisk();
  EXPECT_EQ(reread.name, "Ann");
  EXPECT_EQ(reread.StoryPoints, 777);
}

INSTANTIATE_TEST_SUITE_P(Screens, TerminateSignal,
                         ::testing::Values(SignalCase{"TermOnTheRoadmap", SIGTERM, 13, true},
                                           SignalCase{"IntOnTheStoryPage", SIGINT, 14, true},
                                           SignalCase{"TermOnTheMenu", SIGTERM, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
