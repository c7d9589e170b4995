// The questions that throw away progress or a profile, reached through the real main loop: the
// second click of a double-click on the button that opened them does nothing, a deliberate click
// once they have been up a while does.
#include <gtest/gtest.h>

#include <string>

#include "assets/profile_slots.h"
#include "frontend/popup_layer.h"
#include "platform/testing.h"
#include "shell/game_state.h"
#include "tests/harness/main_loop_test.h"

namespace {

namespace pt = platform::testing;

struct GapCase {
  const char* name;
  int frames;  // between the frame the question opened and the frame its answer is clicked
  bool acts;
};
void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }

class DoubleClick : public MainLoopTest, public ::testing::WithParamInterface<GapCase> {
 protected:
  // A press at (x, y); returns once the frame that reads it has run.
  void clickNow(int x, int y) {
    pt::mouseMove(x, y);
    pt::click(x, y);
    pass();
    pass();
  }
  // The first click opens the question; the second lands the given frames later.
  void twoClicks(int x1, int y1, int popup, int x2, int y2) {
    clickNow(x1, y1);
    ASSERT_EQ(gStatePopup, popup);
    for (int f = 2; f < GetParam().frames; ++f) pass();
    clickNow(x2, y2);
    harness::idle(3);
  }
  void toMenuWithAStory() {
    ASSERT_TRUE(harness::bootToMainMenu());
    ASSERT_TRUE(harness::createProfileFromMenu("Ann"));
    harness::idle(20);
    TSpieler& p = gPlayers[gCurPl];
    p.StoryLevel = p.Level = 5;
    p.StoryPoints = 26890;
    savePlayer(gCurPl);
  }
  bool popupLive(int id) {
    return runUntil([id] { return gStatePopup == id && gRunPopup == kPopupOpen; }, 40);
  }
};

TEST_P(DoubleClick, NewGameOnlyAfterTheQuestionWasUpAWhile) {
  toMenuWithAStory();
  const int slot = gCurPl;
  clickNow(690, 190);  // "start game"
  ASSERT_TRUE(popupLive(kPopupResume));
  // "new game" and the question's "yes" stand on the same spot.
  twoClicks(427, 484, kPopupNewGame, 427, 484);
  if (GetParam().acts) {
    EXPECT_EQ(gPlayers[slot].StoryLevel, 1);
    EXPECT_EQ(gPlayers[slot].StoryPoints, 0);
    EXPECT_EQ(gNextScreen, kScreenStory);
  } else {
    EXPECT_EQ(gPlayers[slot].StoryLevel, 5);
    EXPECT_EQ(gPlayers[slot].StoryPoints, 26890);
    EXPECT_EQ(gStatePopup, kPopupNewGame);
  }
}

TEST_P(DoubleClick, DeleteOnlyAfterTheQuestionWasUpAWhile) {
  toMenuWithAStory();
  const int slot = gCurPl;
  clickNow(95, 740);  // "player"
  ASSERT_TRUE(popupLive(kPopupManager));
  twoClicks(671, 564, kPopupDeletePlayer, 602, 484);  // "delete", then the question's "OK"
  EXPECT_EQ(gPlayers[slot].name.empty(), GetParam().acts);
  if (!GetParam().acts) {
    EXPECT_EQ(gStatePopup, kPopupDeletePlayer);
  }
}

INSTANTIATE_TEST_SUITE_P(Gaps, DoubleClick,
                         ::testing::Values(GapCase{"Two", 2, false}, GapCase{"Six", 6, false},
                                           GapCase{"Twelve", 12, false}, GapCase{"Nineteen", 19, false},
                                           GapCase{"TwentyOne", 21, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
