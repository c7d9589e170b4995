// The roadmap: waypoint table, captions, waypoint hits and tooltips, the level popup's resume
// rules, "startgame", the help that opens by itself, and the prepare.
#include <gtest/gtest.h>

#include "assets/best_times.h"
#include "frontend/roadmap.h"
#include "match3/floating_texts.h"
#include "tests/frontend_screens/screens_fixture.h"

namespace screens_test {
namespace {

// An opaque square PNG of side n, built byte by byte (filter 0 rows of RGBA).
std::string opaqueSquare(int n) {
  // Each row is a filter byte of 0 followed by four bytes a pixel, so side 20 gives 20 rows of 81
  // bytes, 1620 in all. The alpha of 0xFF makes every pixel solid, so the hit shape fills the
  // whole square.
  std::string rows;
  for (int y = 0; y < n; ++y) {
    rows += '\0';
    for (int x = 0; x < n; ++x) rows += std::string("\xff\x80\x20\xff", 4);
  }
  return harness::simplePng(n, n, 8, 6, rows);
}

class Roadmap : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    setRoadmapCoords();
    gScreen = 13;
    // -1 stands for no best time; the level popup then shows "None".
    gBestTime.fill(-1);
    useShapes(20, 2);
  }
  // A waypoint hit shape of side `waypoint` and a pointer probe of side `probe`.
  void useShapes(int waypoint, int probe) {
    const std::string wp = scratchFolder() + "wp" + std::to_string(waypoint) + ".png";
    const std::string pr = scratchFolder() + "probe" + std::to_string(probe) + ".png";
    harness::writeBytes(wp, opaqueSquare(waypoint));
    harness::writeBytes(pr, opaqueSquare(probe));
    imgWaypointOn.LoadFromDisk(wp, -1);
    imgWaypointOn.Center();
    imgColl3.LoadFromDisk(pr, -1);
    imgColl3.Center();
  }
  void roadmapFrame(int x, int y, bool press) {
    gMouseX = x;
    gMouseY = y;
    gMouseHit = press ? 1 : 0;
    gSfxPlayed.fill(0);
    screenRoadmapShow();
  }
};

TEST_F(Roadmap, WaypointTableHoldsTheBuiltInPath) {
  struct Case {
    int level, x, y;
  };
  for (const Case& c : {Case{1, 863, 661}, Case{10, 613, 683}, Case{50, 600, 333}, Case{74, 564, 90},
                        Case{100, 202, 57}}) {
    EXPECT_EQ(gWaypointX[c.level], c.x) << c.level;
    EXPECT_EQ(gWaypointY[c.level], c.y) << c.level;
  }
  EXPECT_EQ(gWaypointX[0], 0);
  EXPECT_TRUE(logged("-> setRoadmapCoords()"));
  EXPECT_TRUE(logged("<- setRoadmmapCoords()"));
}

TEST_F(Roadmap, CaptionsNameStageAndPosition) {
  struct Case {
    int level, inStage, stage;
    const char* caption;
  };
  // The position is the last digit of the level with 0 read as 10, and a stage ends on a multiple
  // of ten: 37 is game 7 of week 4, 30 is game 10 of week 3. Outside 1 to 100 the stage is -1
  // while the position is still worked out, so 0 gives 10 and 101 gives 1.
  const std::vector<Case> cases{{1, 1, 1, "Week 1 - Game 1"},     {10, 10, 1, "Week 1 - Game 10"},
                                {37, 7, 4, "Week 4 - Game 7"},    {30, 10, 3, "Week 3 - Game 10"},
                                {100, 10, 10, "Week 10 - Game 10"}, {0, 10, -1, "Week -1 - Game 10"},
                                {101, 1, -1, "Week -1 - Game 1"}};
  for (const Case& c : cases) {
    EXPECT_EQ(getLevelInStage(c.level), c.inStage) << c.level;
    EXPECT_EQ(getStageOfLevel(c.level), c.stage) << c.level;
    EXPECT_EQ(getLevelCaption(c.level), c.caption);
  }
}

TEST_F(Roadmap, LaterLevelsOfAStageUseVariantItemPictures) {
  struct Case {
    int level, kind, shown;
  };
  // A variant is the kind plus 10, and it depends on both level and kind: at level 59 kind 5
  // becomes 15 while kind 3 stays 3, though level 58 still turns 3 into 13.
  const std::vector<Case> cases{{3, 1, 11},  {3, 2, 2},   {14, 2, 12}, {25, 3, 13}, {36, 5, 15}, {37, 1, 1},
                                {47, 5, 15}, {58, 3, 13}, {59, 5, 15}, {59, 3, 3},  {60, 1, 1},  {2, 5, 5},
                                {6, 4, 4},   {5, 7, 7}};
  for (const Case& c : cases) EXPECT_EQ(cellKindForLevel(c.level, c.kind), c.shown) << c.level << "/" << c.kind;
}

struct HitCase {
  const char* what;
  int storyLevel, finished;
  int level, dx;  // pointer at that waypoint, moved right by dx
  int runPopup, fadeState;
  int selected;  // 0: no tooltip
  int paused = -1;
};

TEST_F(Roadmap, ReachedWaypointsUnderThePointerShowTheirTooltipAndOpenTheLevelPopup) {
  // At 20 pixels, the centred shape covers offsets -10 to 9 from its waypoint, and the 2-pixel
  // probe covers -1 to 0 from the pointer. Moved right by 10, the probe spans 9 and 10 and still
  // meets the last column; at 11 it spans 10 and 11 and misses.
  const std::vector<HitCase> cases{
      {"a reached waypoint", 5, 0, 3, 0, 0, 1, 3},
      {"the current one", 5, 0, 5, 0, 0, 1, 5},
      {"one not reached yet", 5, 0, 6, 0, 0, 1, 0},
      {"the shape's last column", 5, 0, 3, 10, 0, 1, 3},
      {"just beside the shape", 5, 0, 3, 11, 0, 1, 0},
      {"a finished story reaches all 100", 100, 1, 60, 0, 0, 1, 60},
      {"a popup opening", 5, 0, 3, 0, 4, 1, 0},
      {"a fade-out", 5, 0, 3, 0, 0, 2, 0},
      {"the game paused", 5, 0, 3, 0, 0, 1, 0, 1},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    TSpieler& p = chooseProfile(1, "Ann", c.storyLevel);
    p.isStoryFinished = c.finished;
    gStatePopup = 0;
    gRunPopup = c.runPopup;
    gPopupDirection = 1;
    gFadeState = c.fadeState;
    gPaused = c.paused;
    gPopupLayer = 1;
    recorder->lines.clear();
    roadmapFrame(gWaypointX[c.level] + c.dx, gWaypointY[c.level], true);
    gPaused = -1;
    // A chosen level's popup opens in the same frame and draws the caption once more.
    const bool shown = recorder->count(getLevelCaption(c.level)) >= 1;
    EXPECT_EQ(shown, c.selected != 0);
    if (c.selected) {
      EXPECT_EQ(gStatePopup, kPopupLevel);
      EXPECT_EQ(p.levelSelected, c.selected);
      EXPECT_EQ(gMouseHit, 1);  // the press is not consumed
    } else {
      EXPECT_NE(gStatePopup, kPopupLevel);
    }
  }
}

TEST_F(Roadmap, OverlappingWaypointsShowBothAndTheHigherLevelWins) {
  useShapes(40, 2);
  TSpieler& p = chooseProfile(1, "Ann", 80);
  // The pointer lands on (467, 105), at most 14 pixels across and 8 down from either waypoint. A
  // 40-pixel shape reaches about 20 from its middle, so both are hit. The higher level is the one
  // stored in levelSelected, and its popup draws that caption a second time.
  roadmapFrame((481 + 454) / 2, (97 + 113) / 2, true);  // between levels 76 and 77
  EXPECT_EQ(recorder->count("Week 8 - Game 6"), 1);
  EXPECT_EQ(recorder->count("Week 8 - Game 7"), 2);  // its tooltip and the level popup
  EXPECT_EQ(p.levelSelected, 77);
  EXPECT_EQ(gStatePopup, kPopupLevel);
}

TEST_F(Roadmap, TooltipOpensLeftAndAboveNearTheEdgesAndShowsTheBestTime) {
  chooseProfile(1, "Ann", 3);
  gBestTime[1] = 75;
  gBestTimeName[1] = "Zoe";
  platform::testing::recordDraws(true);
  roadmapFrame(863, 661, false);
  const float w = imgPopupSmall.W, h = imgPopupSmall.H;
  // The frame is drawn from its top left corner at 0.8 of its width and 0.38 of its height, so
  // subtracting those amounts puts its bottom right corner on the waypoint.
  const float tx = 863 - 0.8f * w, ty = 661 - 0.38f * h;
  const auto frames = drawsOf("popupsmall.png");
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_FLOAT_EQ(frames[0].x, tx);
  EXPECT_FLOAT_EQ(frames[0].y, ty);
  EXPECT_FLOAT_EQ(frames[0].scaleX, 0.8f);
  EXPECT_FLOAT_EQ(frames[0].scaleY, 0.38f);
  EXPECT_FLOAT_EQ(frames[0].handleX, 0);
  const std::string line = "Best " + formatTime(75) + " by Zoe";
  const auto* drawn = recorder->find(line);
  ASSERT_NE(drawn, nullptr);
  EXPECT_FLOAT_EQ(drawn->y, ty + 79);
  // The frame is 0.8 * w wide, so its middle is 0.4 * w from the left; from there the text starts
  // half its width back, at 10 pixels a character.
  EXPECT_FLOAT_EQ(drawn->x, tx + 0.4f * w - static_cast<float>(static_cast<int>(line.size()) * 10 / 2));
  const auto* caption = recorder->find("Week 1 - Game 1");
  ASSERT_NE(caption, nullptr);
  EXPECT_FLOAT_EQ(caption->y, ty + 37 * 0.38f);
}

TEST_F(Roadmap, ReachedWaypointsAreDrawnWithTheCurrentOneMarked) {
  mapstuff_load_dynamic();
  imgGlo[2].LoadFromDisk("data/effects/glo2.png", -1);
  imgGlo[2].Center();
  chooseProfile(1, "Ann", 12);
  gFrameCount = 10;
  platform::testing::recordDraws(true);
  roadmapFrame(0, 0, false);
  // The leading slash keeps the two kinds apart: "/waypoint-inaktiv.png" is not part of
  // "/stage-waypoint-inaktiv.png". Level 10 ends a stage and so has the stage picture.
  EXPECT_EQ(drawsOf("/waypoint-inaktiv.png").size(), 10u);  // 1..9 and 11
  EXPECT_EQ(drawsOf("/stage-waypoint-inaktiv.png").size(), 1u);
  const auto current = drawsOf("/waypoint-aktiv.png");
  ASSERT_EQ(current.size(), 1u);
  EXPECT_FLOAT_EQ(current[0].x, 660);
  EXPECT_FLOAT_EQ(current[0].rotation, 0);
  const auto glow = drawsOf("glo2.png");
  ASSERT_EQ(glow.size(), 1u);
  EXPECT_FLOAT_EQ(glow[0].rotation, 30);
  EXPECT_EQ(drawsOf("/stage-waypoint-aktiv.png").size(), 0u);
}

TEST_F(Roadmap, HelpOpensByItselfOnTheTwentiethFrameOfTheRunAtLevelOne) {
  struct Case {
    int framesBefore, storyLevel, finished;
    bool opens;
  };
  // The help opens when the counter steps from 19 to 20 and at no other value tried: 18 is too
  // early and 20 has passed it. A later level or a finished story keeps it shut, but the counter
  // moves on regardless.
  const std::vector<Case> cases{{19, 1, 0, true}, {18, 1, 0, false}, {20, 1, 0, false}, {19, 2, 0, false},
                                {19, 1, 1, false}};
  for (const Case& c : cases) {
    chooseProfile(1, "Ann", c.storyLevel).isStoryFinished = c.finished;
    gRoadmapFrame = c.framesBefore;
    gStatePopup = gRunPopup = 0;
    roadmapFrame(0, 0, false);
    EXPECT_EQ(gRoadmapFrame, c.framesBefore + 1);
    EXPECT_EQ(gStatePopup == kPopupRoadmapHelp, c.opens) << c.framesBefore << "/" << c.storyLevel;
  }
}

struct PlayCase {
  int isResume, resumeLevel, selected;
  const char* logLine;
  int level;
  bool snapshotKept;
  int screen;
};

TEST_F(Roadmap, LevelPopupPlayFollowsTheResumeRules) {
  // Playing the suspended level keeps its snapshot; choosing another one discards it and sets
  // resumeLevel to -1. Level 1 goes by way of screen 14 instead of 12, as its story pages come
  // first.
  const std::vector<PlayCase> cases{
      {0, -1, 5, "resume ausgeschaltet", 5, false, 12},
      {1, 5, 5, "resumelevel und selectedLevel identisch", 5, true, 12},
      {1, 5, 8, "resumelevel und selectedLevel unterschiedlich", 8, false, 12},
      {1, 4, 1, "resumelevel und selectedLevel unterschiedlich", 1, false, 14},
  };
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.logLine);
    TSpieler& p = chooseProfile(1, "Ann", 9);
    p.isResume = c.isResume;
    p.resumeLevel = c.resumeLevel;
    p.levelSelected = c.selected;
    p.StoryPage = 5;
    gNextScreen = 0;
    showPopup(kPopupLevel);
    popupFrame(612, 604, true);
    EXPECT_TRUE(logged(c.logLine));
    EXPECT_EQ(p.Level, c.level);
    EXPECT_EQ(p.isResume == 1, c.snapshotKept);
    EXPECT_EQ(p.resumeLevel, c.snapshotKept ? c.resumeLevel : -1);
    EXPECT_EQ(gNextScreen, c.screen);
    EXPECT_EQ(gFadeState, 2);
    EXPECT_EQ(gPopupDirection, 1);  // the screen change ends it
    EXPECT_EQ(p.StoryPage, c.level == 1 ? 2 : 5);
    EXPECT_EQ(p.isStoryPageShow, c.level == 1 ? 1 : 0);
    gFadeState = 1;
  }
}

TEST_F(Roadmap, LevelPopupShowsItsCaptionAndBackCloses) {
  TSpieler& p = chooseProfile(1, "Ann", 9);
  p.levelSelected = 37;
  showPopup(kPopupLevel);
  popupFrame(412, 604, true);
  EXPECT_EQ(recorder->count("Week 4 - Game 7"), 1);
  EXPECT_EQ(recorder->count("None"), 1);
  EXPECT_EQ(gPopupDirection, 2);
  // Selecting a level only fills levelSelected; Level is set by play, so Back leaves it at 9
  // although 37 was shown.
  EXPECT_EQ(p.Level, 9);
}

TEST_F(Roadmap, StartgameResumesTheSuspendedLevelOrPlaysTheCurrentOne) {
  struct Case {
    int isResume, resumeLevel, storyLevel;
    int level, screen;
  };
  // A suspended level goes before the story's current one: with resumeLevel 3 and story level 7,
  // level 3 is played. Level 1 leads to screen 14 even when it is resumed.
  const std::vector<Case> cases{{1, 3, 7, 3, 12}, {0, -1, 7, 7, 12}, {0, -1, 1, 1, 14}, {1, 1, 4, 1, 14}};
  for (const Case& c : cases) {
    TSpieler& p = chooseProfile(1, "Ann", c.storyLevel);
    p.isResume = c.isResume;
    p.resumeLevel = c.resumeLevel;
    p.Level = 50;
    gFadeState = 1;
    gNextScreen = 0;
    roadmapFrame(120, 720, true);
    EXPECT_EQ(p.Level, c.level);
    EXPECT_EQ(gNextScreen, c.screen);
    EXPECT_EQ(p.isStoryPageShow, c.screen == 14 ? 1 : 0);
  }
}

TEST_F(Roadmap, PrepareLoadsQuotasAndUnloadsWhatTheScreenLeftBehind) {
  struct Case {
    int from;
    bool gameUnloaded, backgroundReloaded;
  };
  // Coming from 12, the level's data is unloaded and the menu background reloaded; from 14 only
  // the background is reloaded, and from 0 neither happens.
  for (const Case& c : {Case{0, false, false}, Case{12, true, true}, Case{14, false, true}}) {
    SCOPED_TRACE(c.from);
    // The log keeps growing across cases, so each case searches just the entries added after this
    // mark.
    const std::size_t mark = debugLines().size();
    TSpieler& p = chooseProfile(1, "Ann", 4);
    p.itemsToDestroyData[1][1] = -5;
    gScreen = c.from;
    gRunPopup = 9;
    screenRoadmapPrepare();
    auto loggedSince = [&](const std::string& line) {
      for (std::size_t i = mark; i < debugLines().size(); ++i)
        if (debugLines()[i].find(line) != std::string::npos) return true;
      return false;
    };
    EXPECT_EQ(loggedSince("-> deletegamestuff_dynamic()"), c.gameUnloaded);
    EXPECT_EQ(loggedSince("-> reload_menu_BG()"), c.backgroundReloaded);
    EXPECT_TRUE(loggedSince("-> screenRoadmapResetGfx()"));
    EXPECT_TRUE(loggedSince("<- mapstuff_load_dynamic()"));
    EXPECT_EQ(gPrevScreen, c.from);
    EXPECT_EQ(gScreen, 13);
    EXPECT_EQ(gRunPopup, 0);
    EXPECT_EQ(gFadeLevel, 0);
    EXPECT_EQ(imgRoadmap.isLoaded, 1);
    EXPECT_NE(p.itemsToDestroyData[1][1], -5);  // the quota table was read again
  }
}

TEST_F(Roadmap, WithoutAProfileNothingProfileDependentHappens) {
  gCurPl = -1;
  // Both triggers are armed: the next frame is the twentieth, which could open the help, and the
  // press is on "startgame". With gCurPl at -1 there is no slot to read, so neither may act, and
  // the prepare must still reach screen 13.
  gRoadmapFrame = 19;
  roadmapFrame(120, 720, true);
  EXPECT_EQ(gStatePopup, 0);
  EXPECT_EQ(gNextScreen, 0);
  gScreen = 12;
  screenRoadmapPrepare();
  EXPECT_EQ(gScreen, 13);
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

TEST_F(Roadmap, TheCaptionRoutineNamesTheLevelOrAllLevelsDone) {
  gLanguage.lang["alllevelsdone"] = "All done";
  struct Case {
    int level, finished;
    std::string text;
    int width;  // 'W' is 20 pixels wide
  };
  // A W takes 20 pixels and the other characters 10: "Week 4 - Game 7" has 15 characters, 20 + 14
  // * 10 = 160, so it starts at 210 - 80 = 130. "All done" is 80 wide and starts at 170.
  for (const Case& c : {Case{37, 0, "Week 4 - Game 7", 160}, Case{100, 1, "All done", 80}}) {
    TSpieler& p = chooseProfile(1, "Ann", c.level);
    p.isStoryFinished = c.finished;
    recorder->lines.clear();
    drawRoadmapCaption();
    ASSERT_EQ(recorder->lines.size(), 1u) << c.text;
    EXPECT_EQ(recorder->lines[0].text, c.text);
    EXPECT_EQ(recorder->lines[0].font, &gFontText);
    EXPECT_FLOAT_EQ(recorder->lines[0].x, 210 - static_cast<float>(c.width / 2));
    EXPECT_FLOAT_EQ(recorder->lines[0].y, 630);
  }
  gCurPl = -1;
  recorder->lines.clear();
  drawRoadmapCaption();
  EXPECT_TRUE(recorder->lines.empty());
}

}  // namespace
}  // namespace screens_test
