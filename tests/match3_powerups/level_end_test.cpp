// The level end: the completion test, the win sequence frame by frame, the bonuses, the best
// time, the confirmation and where the game goes next.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "assets/best_times.h"
#include "match3/level_end.h"
#include "shell/screen_machine.h"
#include "assets/text_table.h"
#include "shell/game_fonts.h"
#include "tests/harness/fixed_glyphs.h"
#include "tests/harness/text_recorder.h"
#include "tests/match3_powerups/powerup_fixture.h"

namespace powerups_test {
namespace {

// A file that cannot be opened gives an empty string, which the callers' size checks then report.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads four little-endian bytes, highest first: 82 00 00 00 gives 130. An offset past the end
// throws from at() instead of reading stray memory.
int intAt(const std::string& bytes, std::size_t offset) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes.at(offset + i));
  return static_cast<int>(v);
}

// Starts each test as player 1 in level 7 with counts that give known sums: 10 items at 5 points
// make 50, 3 moss at 20 make 60, and 130 seconds earn a time bonus of 1500.
class LevelEndTest : public PowerupTest {
 protected:
  void SetUp() override {
    PowerupTest::SetUp();
    TSpieler& p = gPlayers[1];
    p.Level = 7;
    p.StoryLevel = 7;
    p.StoryPage = 1;
    p.LevelPoints = 1000;
    p.StoryPoints = 5000;
    p.anzItems = 10;
    p.anzMoss = 3;
    p.time = 130;
    p.setUrl(scratchFolder() + "players1.ppp");
    // Both the profile and the best times point into the scratch folder, so saving leaves real
    // player data alone.
    gBestTimesPath = scratchFolder() + "besttimes.ppp";
    // -1 means that no time is stored yet, so any completion is a new best.
    gBestTime.fill(-1);
    gBestTimeName.fill("");
    gScreen = 12;
    gNextScreen = 12;
    gPopupLayer = 1;
    gFadeState = 1;
    gKeyEnter = gKeyEsc = 0;
    opaquePicture(imgButton[3], 120, 50, true);
  }
  // The button picture is a global and would otherwise stay for later tests.
  void TearDown() override {
    imgButton[3] = TBild{};
    PowerupTest::TearDown();
  }

  // Win frames, each with fresh keys as the main loop would leave them.
  void winFrames(int n, const std::function<void()>& input = {}) {
    // Esc and the mouse click are cleared before the input runs, so they last one frame unless the
    // input sets them again. Enter is not cleared: once set it stays held until the test resets
    // it.
    for (int i = 0; i < n; ++i) {
      gKeyEsc = 0;
      gMouseHit = 0;
      if (input) input();
      screenWin();
    }
  }
  bool bestTimesWritten() const { return std::filesystem::exists(gBestTimesPath); }
};

TEST_F(LevelEndTest, LevelIsDoneOnlyWithoutMossAndWithEveryQuotaMet) {
  struct Case {
    const char* name;
    int mossLeft;
    int destroyedOfKind3;
    int screen;
    int levelEndBefore;
    int levelEndAfter;
  };
  const Case cases[] = {
      {"complete", 0, 4, 12, 0, 1},        {"one item short", 0, 3, 12, 0, 0},
      {"quota exceeded", 0, 9, 12, 0, 1},  {"one moss left", 1, 4, 12, 0, 0},
      {"not the game screen", 0, 4, 13, 0, 0}, {"already ended", 0, 4, 12, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSpieler& p = gPlayers[1];
    // Kinds 1, 3 and 5 have quotas. All but kind 3 are met exactly, so the case's own count
    // against 4 decides.
    p.itemsToDestroyData[7] = {0, 2, 0, 4, 0, 1};
    p.itemsDestroyed = {0, 2, 0, c.destroyedOfKind3, 0, 1};
    gMossLeft = c.mossLeft;
    gScreen = c.screen;
    // -1 is the state after a confirmation; the check must leave it alone or the sequence would
    // start again.
    gLevelEnd = c.levelEndBefore;
    checkLevelDone();
    EXPECT_EQ(gLevelEnd, c.levelEndAfter);
  }
  bool logged = false;
  for (const std::string& line : debugLines()) logged = logged || line.find("Level 7 abgeschlossen!") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(LevelEndTest, TimeBonusByLevelTime) {
  struct Case {
    int seconds, bonus, minutes;
  };
  // Times on both sides of a limit show that it is exclusive: 119 seconds still earn 2000, 120
  // earn 1500. The minutes are the limit shown on the panel, so 130 seconds count as under 3; 0
  // goes with no bonus.
  const Case cases[] = {{0, 2000, 2},   {119, 2000, 2}, {120, 1500, 3}, {179, 1500, 3}, {180, 1000, 4},
                        {240, 800, 5},  {300, 600, 6},  {360, 400, 7},  {420, 200, 8},  {480, 100, 9},
                        {540, 50, 10},  {599, 50, 10},  {600, 0, 0},    {5000, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    TSpieler& p = gPlayers[1];
    p.time = c.seconds;
    p.LevelPoints = 0;
    // A new best must be strictly lower than the stored time, so 0 keeps the 2000 points for a
    // best time out of these sums, even for the case of 0 seconds.
    gBestTime[7] = 0;  // never beaten here
    // Scoring happens in the one frame that starts at 80, so the test can begin there.
    gLevelEnd = 80;
    winFrames(1);
    ASSERT_EQ(gLevelEnd, 81);
    EXPECT_EQ(winTimeBonus, c.bonus);
    EXPECT_EQ(winBonusMinutes, c.minutes);
    EXPECT_EQ(p.LevelPoints, c.bonus + 10 * 5 + 3 * 20);
  }
}

TEST_F(LevelEndTest, NewBestTimeIsPaidAndSavedAtOnce) {
  struct Case {
    const char* name;
    int stored;
    bool isNew;
  };
  // The level took 130 seconds: an equal stored time is not beaten, 131 is.
  const Case cases[] = {{"first completion", -1, true}, {"equal time", 130, false}, {"faster", 131, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed for each case, so that the file's existence tells whether this case wrote it.
    std::filesystem::remove(gBestTimesPath);
    gBestTime[7] = c.stored;
    gBestTimeName[7] = "Other";
    gPlayers[1].LevelPoints = 1000;
    gLevelEnd = 80;
    winFrames(1);
    EXPECT_EQ(winNewBest, c.isNew ? 1 : 0);
    EXPECT_EQ(winBestBonus, c.isNew ? 2000 : 0);
    // With a new best 1000 + 2000 + 1500 + 50 + 60 = 4610, otherwise 2610.
    EXPECT_EQ(gPlayers[1].LevelPoints, 1000 + (c.isNew ? 2000 : 0) + 1500 + 50 + 60);
    EXPECT_EQ(bestTimesWritten(), c.isNew);
    if (!c.isNew) continue;
    const std::string bytes = fileBytes(gBestTimesPath);
    // 100 records of 16 bytes, one per level: a four-byte time, then the name padded with spaces
    // to 12. Level 7 is the record at index 6, offset 96.
    ASSERT_EQ(bytes.size(), 1600u);
    EXPECT_EQ(intAt(bytes, 6 * 16), 130);
    EXPECT_EQ(bytes.substr(6 * 16 + 4, 12), "Tester      ");
  }
}

TEST_F(LevelEndTest, WinSequenceFrameByFrame) {
  gLevelEnd = 1;
  winFrames(1);
  EXPECT_EQ(gLevelEnd, 2);
  winFrames(1);  // the win music starts with the counter at 2
  EXPECT_NE(platform::testing::channelInfo(gMusicChannel).source.find("win.ogg"), std::string::npos);
  // The counter stands at 3 after the first two frames, so 77 more bring it to 80 with nothing
  // paid yet; the next frame does the scoring.
  winFrames(77);
  EXPECT_EQ(gLevelEnd, 80);
  EXPECT_EQ(gPlayers[1].LevelPoints, 1000);
  EXPECT_FALSE(bestTimesWritten());
  winFrames(1);
  EXPECT_EQ(gLevelEnd, 81);
  EXPECT_EQ(gPlayers[1].LevelPoints, 1000 + 2000 + 1500 + 50 + 60);
  EXPECT_TRUE(bestTimesWritten());
  winFrames(1);
  EXPECT_EQ(gPlayers[1].LevelPoints, 4610);  // paid once

  // Paused: the counter stands and nothing is scored or confirmed.
  gPaused = 1;
  // Enter is held during the pause to show that a paused sequence takes no confirmation either.
  gKeyEnter = 1;
  winFrames(100);
  EXPECT_EQ(gLevelEnd, 82);
  gPaused = -1;
  gKeyEnter = 0;
  winFrames(500);
  // 500 frames from 82 would run far past 199, so the counter must stop there until a confirmation
  // comes.
  EXPECT_EQ(gLevelEnd, 199);  // waits for the player
  EXPECT_EQ(gPlayers[1].Level, 7);
  // The draw state is left as the rest of the frame expects it.
  EXPECT_EQ(getBlendMode(), 3);
  EXPECT_FLOAT_EQ(getDrawAlpha(), 1);
}

// The panel as drawn, on fixture glyphs (7 pixels a character in the line font, 13 in the title
// font) and a 600 x 400 panel: its columns stand at x 257 (left edges) and 767 (right edges).
TEST_F(LevelEndTest, WinPanelLinesFadeInWhereTheyBelong) {
  // Both fonts write to one recorder, so the lines come back in drawing order, title first.
  auto recorder = std::make_shared<TextRecorder>();
  FixedGlyphs lineFont(gFontText, 7, recorder);
  FixedGlyphs titleFont(gFontWin, 13, recorder);
  // Centred on 512, the panel spans x 212 to 812; the text columns lie 45 pixels inside, at 257
  // and 767.
  opaquePicture(imgPopupMedium, 600, 400, true);
  auto text = [](const char* key) { return gLanguage.getValue(key); };
  // 41 characters of 7 pixels are 287 wide; half of that in whole pixels is the 143 subtracted
  // from 512 below.
  const std::string separator(41, '-');
  const std::string title = text("dayover");

  struct Line {
    std::string text;
    float x, y, alpha;
  };
  // Makes the two texts of one panel row. The right one is set by its end: "1500" is 28 pixels
  // wide and so starts at 739.
  auto leftRight = [](const std::string& left, const std::string& right, float y, float alpha) {
    return std::vector<Line>{{left, 257, y, alpha}, {right, 767.0f - 7 * right.size(), y, alpha}};
  };
  const struct {
    const char* name;
    int bestTime;      // stored before the level; -1 none
    int counter;       // gLevelEnd of the frame recorded
    std::vector<Line> lines;  // after the title
  } cases[] = {
      {"NewBestHalfway", -1, 95,
       [&] {
         auto v = leftRight(text("newbesttime"), "2000", 244, 1);
         auto t = leftRight(text("timebonus") + " (<3 " + text("minutes") + "):", "1500", 284, 0.5f);
         v.insert(v.end(), t.begin(), t.end());
         return v;
       }()},
      {"NewBestAllIn", -1, 150,
       [&] {
         std::vector<Line> v;
         for (auto part : {leftRight(text("newbesttime"), "2000", 244, 1),
                           leftRight(text("timebonus") + " (<3 " + text("minutes") + "):", "1500", 284, 1),
                           leftRight(text("clearedobjects"), "10x5=50", 324, 1),
                           leftRight(text("smasheddirt"), "3x20=60", 364, 1)}) {
           v.insert(v.end(), part.begin(), part.end());
         }
         v.push_back({separator, 512.0f - 143, 404, 1});
         auto points = leftRight(text("pointsinthisgame"), "4610", 444, 1);
         v.insert(v.end(), points.begin(), points.end());
         return v;
       }()},
      {"NoNewBestSeparatorFading", 100, 135,
       [&] {
         // Without the best-time row the list starts 20 pixels lower, at 264 instead of 244, and
         // keeps the step of 40.
         std::vector<Line> v;
         for (auto part : {leftRight(text("timebonus") + " (<3 " + text("minutes") + "):", "1500", 264, 1),
                           leftRight(text("clearedobjects"), "10x5=50", 304, 1),
                           leftRight(text("smasheddirt"), "3x20=60", 344, 1)}) {
           v.insert(v.end(), part.begin(), part.end());
         }
         v.push_back({separator, 512.0f - 143, 384, 0.5f});
         return v;
       }()},
  };
  for (const auto& c : cases) {
    // Running through counter 80 adds points and may store a new best, so both are set afresh for
    // each case.
    gPlayers[1].LevelPoints = 1000;
    gBestTime[7] = c.bestTime;
    gLevelEnd = 1;
    // Stops one short of the wanted counter, so that the recorded frame arrives at it: for 95, 93
    // frames lead from 1 to 94. Starting at 1 also runs the scoring, which supplies the amounts
    // shown.
    winFrames(c.counter - 2);
    // Drops the lines of the frames before, leaving only those of the recorded one.
    recorder->lines.clear();
    platform::testing::recordDraws(true);
    platform::testing::clearDrawLog();
    winFrames(1);
    platform::testing::recordDraws(false);
    ASSERT_EQ(gLevelEnd, c.counter) << c.name;
    // One line more than listed, for the title. A wrong count ends the test here, before the
    // indexing below.
    ASSERT_EQ(recorder->lines.size(), c.lines.size() + 1) << c.name;
    const TextRecorder::Line& head = recorder->lines[0];
    EXPECT_EQ(head.text, title);
    EXPECT_EQ(head.font, &gFontWin);
    // The title's width is halved as a whole number, so an odd width loses half a pixel, as in the
    // drawing.
    EXPECT_FLOAT_EQ(head.x, 512.0f - (13 * title.size()) / 2) << c.name;
    EXPECT_FLOAT_EQ(head.y, 239) << c.name;
    for (std::size_t k = 0; k < c.lines.size(); ++k) {
      const TextRecorder::Line& got = recorder->lines[k + 1];
      EXPECT_EQ(got.text, c.lines[k].text) << c.name << " " << k;
      EXPECT_EQ(got.font, &gFontText) << c.name << " " << k;
      EXPECT_FLOAT_EQ(got.x, c.lines[k].x) << c.name << " " << got.text;
      EXPECT_FLOAT_EQ(got.y, c.lines[k].y) << c.name << " " << got.text;
      EXPECT_NEAR(got.alpha, c.lines[k].alpha, 1e-5) << c.name << " " << got.text;
    }
    // The panel itself, once, centred at full alpha; no "ok" before counter 151.
    const auto& log = platform::testing::drawLog();
    ASSERT_EQ(log.size(), 1u) << c.name;
    EXPECT_FLOAT_EQ(log[0].x, 512);
    EXPECT_FLOAT_EQ(log[0].y, 384);
    EXPECT_FLOAT_EQ(log[0].alphaSet, 1);
  }

  // Fading in over counters 40 to 79, drawn before the counter moves on.
  for (const auto& [counter, alpha] : {std::pair{40, 0.0f}, std::pair{60, 0.5f}, std::pair{79, 0.975f}}) {
    // The panel's alpha is (counter - 40) / 40, so 79 gives 0.975. Here the counter is the value
    // before the frame, while the cases above name the one after it.
    gLevelEnd = counter;
    platform::testing::recordDraws(true);
    platform::testing::clearDrawLog();
    screenWin();
    platform::testing::recordDraws(false);
    ASSERT_EQ(platform::testing::drawLog().size(), 1u) << counter;
    EXPECT_NEAR(platform::testing::drawLog()[0].alphaSet, alpha, 1e-5) << counter;
  }
  imgPopupMedium = TBild{};
}

TEST_F(LevelEndTest, ConfirmingFromCounter151) {
  struct Case {
    const char* name;
    std::function<void()> input;  // run before every frame, with gLevelEnd as it stands
    int confirmedAt;              // the counter that is confirmed, 0 for never
  };
  // A frame raises the counter before it looks at the input, so Esc set at 159 is confirmed at
  // 160. Set at 119 it arrives at 120, before 151, and is lost.
  const Case cases[] = {
      {"enter held throughout", [] { gKeyEnter = 1; }, 151},
      {"esc before the button", [] { if (gLevelEnd == 119) gKeyEsc = 1; }, 0},
      {"esc while waiting", [] { if (gLevelEnd == 159) gKeyEsc = 1; }, 160},
      {"ok clicked", [] { if (gLevelEnd == 169) { gMouseX = 512; gMouseY = 580; gMouseHit = 1; } }, 170},
      {"click beside ok", [] { if (gLevelEnd == 169) { gMouseX = 700; gMouseY = 580; gMouseHit = 1; } }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A confirmation moves the level on, so each case goes back to level 7.
    gPlayers[1].Level = 7;
    gPlayers[1].StoryLevel = 7;
    // The first case leaves Enter down and winFrames does not release it; the later cases would be
    // confirmed by it.
    gKeyEnter = 0;
    gFadeState = 1;
    gLevelEnd = 1;
    int confirmedAt = 0;
    // 250 frames are enough to pass 151 and reach 199, so a case without a confirmation ends with
    // the counter waiting there.
    for (int f = 0; f < 250 && confirmedAt == 0; ++f) {
      const int before = gLevelEnd;
      winFrames(1, c.input);
      // Confirming sets the counter to -1 within the frame, so the confirmed value has to be
      // worked out from the one before.
      if (gLevelEnd == -1) confirmedAt = before + 1;
    }
    EXPECT_EQ(confirmedAt, c.confirmedAt);
    EXPECT_EQ(gLevelEnd, c.confirmedAt ? -1 : 199);
  }
}

TEST_F(LevelEndTest, ConfirmationRecordsTheLevelSavesAndPicksTheNextScreen) {
  struct Case {
    const char* name;
    int level, storyLevel;
    int screen;
    int levelAfter, storyLevelAfter, pageShown;  // page 0: no story page
    int finished;
  };
  // If the next level is the story level the game goes on to it (screen 12), otherwise to screen
  // 13: level 6 leads to 7, level 5 to 6 while the story is at 7. Levels 10, 20 and 100 go to
  // screen 14 with page level / 10 + 2. The story level never drops on a replay, and after level
  // 100 it stays at 100 though Level becomes 101.
  const Case cases[] = {
      {"story level", 7, 7, 12, 8, 8, 0, 0},
      {"earlier level", 5, 7, 13, 6, 7, 0, 0},
      {"level below the story level", 6, 7, 12, 7, 7, 0, 0},
      {"end of a stage", 10, 10, 14, 11, 11, 3, 0},
      {"replay of a stage's end", 20, 35, 14, 21, 35, 4, 0},
      {"last level", 100, 100, 14, 101, 100, 12, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSpieler& p = gPlayers[1];
    p.Level = c.level;
    p.StoryLevel = c.storyLevel;
    p.StoryPage = 1;
    p.isStoryFinished = 0;
    p.StoryPoints = 5000;
    p.LevelPoints = 1000;
    p.anzItems = 10;
    p.anzMoss = 3;
    p.itemsDestroyed = {0, 1, 1, 1, 1, 1};
    gBestTime.fill(1);
    // Without the old file, the bytes read below can only come from this confirmation.
    std::filesystem::remove(p.url);
    gNextScreen = 12;
    // Beginning at 198 skips the scoring at 80, so exactly the 1000 level points are added to the
    // story's 5000.
    gLevelEnd = 198;
    gKeyEnter = 1;
    winFrames(1);
    EXPECT_EQ(gLevelEnd, -1);
    EXPECT_EQ(gNextScreen, c.screen);
    EXPECT_EQ(p.Level, c.levelAfter);
    EXPECT_EQ(p.StoryLevel, c.storyLevelAfter);
    EXPECT_EQ(p.isStoryFinished, c.finished);
    EXPECT_EQ(p.isStoryPageShow, c.pageShown ? 1 : 0);
    if (c.pageShown) {
      EXPECT_EQ(p.StoryPage, c.pageShown);
    }
    EXPECT_EQ(p.StoryPoints, 6000);  // the level's points went to the story
    // None of these counts is negative, so a sum of 0 shows that each was reset.
    EXPECT_EQ(p.LevelPoints + p.anzItems + p.anzMoss + p.itemsDestroyed[3], 0);
    // Saved at once, with the advanced level.
    const std::string bytes = fileBytes(p.url);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kProfileFileFixedSize) + p.name.size());
    // The file starts with four-byte integers: index 1 is the story level, 2 the story points and
    // 4 the level.
    EXPECT_EQ(intAt(bytes, 1 * 4), c.storyLevelAfter);
    EXPECT_EQ(intAt(bytes, 2 * 4), 6000);
    EXPECT_EQ(intAt(bytes, 4 * 4), c.levelAfter);
    gKeyEnter = 0;
  }
}

TEST_F(LevelEndTest, NoProfileStillEndsTheSequenceSafely) {
  gCurPl = -1;
  gLevelEnd = 1;
  gKeyEnter = 1;
  // 150 frames take the counter from 1 to 151, the first one that can be confirmed, so Enter takes
  // effect in the last frame.
  winFrames(150);
  EXPECT_EQ(gLevelEnd, -1);
  EXPECT_EQ(gNextScreen, 0);  // the main menu: the roadmap needs a profile
  // The run passed the scoring frame at 80, yet without a profile no best time is recorded.
  EXPECT_FALSE(bestTimesWritten());
}

}  // namespace
}  // namespace powerups_test
