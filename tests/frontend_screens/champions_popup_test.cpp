// The champions popup: rows by story level, empty rows, and closing.
#include <gtest/gtest.h>

#include "frontend/champions_popup.h"
#include "tests/frontend_screens/screens_fixture.h"

namespace screens_test {
namespace {

// Fills profile slots, runs one frame of the champions popup and compares the recorded text with
// exact positions, or checks whether the frame started a close. Rows are 46 pixels apart from y
// 238. The expected x values rest on every test glyph being 10 pixels wide.
class Champions : public ScreensTest {
 protected:
  void profile(int slot, const std::string& name, int storyLevel, int points) {
    chooseProfile(slot, name, storyLevel).StoryPoints = points;
  }
  // x of a text drawn centred on `centre` in the 10-pixel test glyphs.
  static float centred(float centre, const std::string& text) {
    // "Score" is 5 glyphs or 50 pixels wide, so centred on 611 it starts at 586.
    return centre - static_cast<float>(static_cast<int>(text.size()) * 10 / 2);
  }
  // Exact float comparison works here because the expected positions are whole numbers. A miss is
  // not fatal, so one run reports every misplaced text.
  void expectAt(const std::string& text, float x, float y) {
    for (const auto& l : recorder->lines) {
      if (l.text == text && l.x == x && l.y == y) return;
    }
    ADD_FAILURE() << "\"" << text << "\" not drawn at " << x << ", " << y;
  }
};

// Bob comes first on level 7 although Ann has more points.
TEST_F(Champions, RowsShowProfilesByStoryLevelThenDashes) {
  profile(1, "Ann", 3, 500);
  profile(2, "Bob", 7, 100);
  gLanguage.lang.insert({{"rank", "#"}, {"name", "Name"}, {"points", "Score"}, {"level", "Lvl"}});
  showPopup(kPopupChampions);
  popupFrame();
  expectAt("#", centred(324, "#"), 193);
  expectAt("Name", centred(458, "Name"), 193);
  expectAt("Score", centred(611, "Score"), 193);
  expectAt("Lvl", centred(699, "Lvl"), 193);
  expectAt("Bob", 368, 238);
  expectAt("100", 654 - 30, 238);  // right-aligned at 654
  expectAt("7", centred(697, "7"), 238);
  expectAt("Ann", 368, 284);
  expectAt("500", 654 - 30, 284);
  for (int row = 3; row <= 7; ++row) {
    // Row 3 lies at 238 + 92 = 330 and row 7 at 514.
    const float y = static_cast<float>(238 + 46 * (row - 1));
    expectAt(std::to_string(row), centred(323, "1"), y);
    expectAt("---", centred(368, "---"), y);
    expectAt("---", centred(654, "---"), y);
    expectAt("---", centred(697, "---"), y);
  }
  // Five empty rows with three dashed columns each; the rank number is still shown.
  EXPECT_EQ(recorder->count("---"), 15);
}

TEST_F(Champions, TiesKeepSlotOrderAndOnlySevenRowsShow) {
  // Slots 1 and 2 share level 5 and the other seven share level 1, so slot order has to settle
  // both groups.
  for (int slot = 1; slot <= 9; ++slot) profile(slot, 'P' + std::to_string(slot), slot <= 2 ? 5 : 1, 1000 - slot);
  gPlayers[2].StoryPoints = 5000;  // points never decide the order
  showPopup(kPopupChampions);
  popupFrame();
  expectAt("P1", 368, 238);
  expectAt("P2", 368, 284);
  // The seventh and last row: 238 + 46 * 6 = 514.
  expectAt("P7", 368, 514);
  EXPECT_EQ(recorder->count("P8"), 0);
  EXPECT_EQ(recorder->count("8"), 0);
  EXPECT_EQ(recorder->count("---"), 0);
}

TEST_F(Champions, OkEnterOrEscCloseOnlyOnceOpen) {
  struct Case {
    int count;
    bool click, enter, esc;
    int fade;
    bool closes;
  };
  const std::vector<Case> cases{{16, true, false, false, 1, true}, {16, false, true, false, 1, true},
                                {16, false, false, true, 1, true}, {10, false, true, true, 1, false},
                                {15, false, true, false, 1, false},
                                {16, true, true, true, 2, false}};  // no keys while a fade-out runs
  for (const Case& c : cases) {
    showPopup(kPopupChampions);
    // The frame steps the count before the popup's handler looks at it, so one less is stored: 15
    // becomes 16, which is open, while 14 becomes 15, which still ignores Enter.
    gRunPopup = c.count - 1;
    gKeyEnter = c.enter;
    gKeyEsc = c.esc;
    gFadeState = c.fade;
    popupFrame(512, 586, c.click);
    // The last case also clicks the button, so a running fade-out has to block the click as well
    // as both keys.
    EXPECT_EQ(gPopupDirection == 2, c.closes) << c.count << c.click << c.enter << c.esc << c.fade;
  }
}

}  // namespace
}  // namespace screens_test
