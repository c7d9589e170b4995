// The help pages: paging, the game screen's own help, and the demo boards' pictures.
#include <gtest/gtest.h>

#include <string>

#include "frontend/help_pages.h"
#include "match3/board_model.h"
#include "match3/effects.h"
#include "match3/game_pictures.h"
#include "match3/game_screen.h"
#include "tests/frontend_screens/screens_fixture.h"

namespace screens_test {
namespace {

// Runs the help popup for single frames with a chosen page, paging flag and game frame, then
// checks the page, the popup direction and the recorded labels. These are globals that outlive a
// test, so SetUp resets them. openHelp writes them before showing the popup, and buttonY follows
// the current page, so it has to be read before a click turns that page.
class HelpPages : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    gGameFrame = 0;
    gHelpPage = 1;
    gHelpPaging = 0;
  }
  void openHelp(int page, int paging, int gameFrame) {
    gHelpPage = page;
    gHelpPaging = paging;
    gGameFrame = gameFrame;
    showPopup(kPopupHelp);
  }
  int buttonY() const { return gHelpPage == 3 ? 590 : 610; }
};

// A row gives the page shown, the x of the click and the page expected afterwards; y comes from
// buttonY.
struct PagingCase {
  const char* what;
  int page;
  int x;  // the button clicked
  int pageAfter;
  bool closes;
};

// With the game frame at 0 and paging on, the three buttons sit at x 312, 512 and 712. Back on
// page 1 and next on page 5 must neither wrap round nor close the popup.
TEST_F(HelpPages, InGameMenuHelpPagesWithBackAndNext) {
  const std::vector<PagingCase> cases{
      {"back is dead on page 1", 1, 312, 1, false},
      {"next turns the page", 1, 712, 2, false},
      {"back on page 3, whose buttons sit higher", 3, 312, 2, false},
      {"next is dead on page 5", 5, 712, 5, false},
      {"ok closes on any page", 4, 512, 4, true},
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(c.what);
    openHelp(c.page, 1, 0);
    recorder->lines.clear();
    popupFrame(c.x, buttonY(), true);
    EXPECT_EQ(gHelpPage, c.pageAfter);
    EXPECT_EQ(gPopupDirection == 2, c.closes);
    // A close only changes the direction in this frame; the count begins to fall in a later one.
    EXPECT_EQ(gRunPopup, kPopupOpen);
    EXPECT_GE(recorder->count("Back"), 1);  // a hovered button draws its label twice
    EXPECT_GE(recorder->count("Next"), 1);
  }
}

// A game frame of 36 selects the behaviour of the game screen's own help: confirming page 1 leads
// to page 2, and confirming page 2 or 3 closes. The paging flag is on in every case, yet Back and
// Next must stay hidden.
TEST_F(HelpPages, TheGameScreensFirstHelpGoesOnToTheGameTypes) {
  struct Case {
    const char* what;
    int page;
    bool click, esc, enter;
    int pageAfter;
    bool closes;
  };
  const std::vector<Case> cases{
      {"ok on page 1", 1, true, false, false, 2, false}, {"Esc on page 1", 1, false, true, false, 2, false},
      {"ok on page 2", 2, true, false, false, 2, true},  {"Enter on page 3", 3, false, false, true, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openHelp(c.page, 1, 36);
    recorder->lines.clear();
    gKeyEsc = c.esc;
    gKeyEnter = c.enter;
    popupFrame(512, buttonY(), c.click);
    EXPECT_EQ(gHelpPage, c.pageAfter);
    EXPECT_EQ(gPopupDirection == 2, c.closes);
    EXPECT_EQ(recorder->count("Back") + recorder->count("Next"), 0);  // no paging from the game
  }
}

// The page turn and the close must fall in separate frames, or a held Enter would close the popup
// before page 2 was drawn.
TEST_F(HelpPages, HeldEnterTurnsToPage2ThenClosesNextFrame) {
  openHelp(1, 0, 36);
  gKeyEnter = 1;
  popupFrame();
  EXPECT_EQ(gHelpPage, 2);
  EXPECT_EQ(gPopupDirection, 1);
  gKeyEnter = 1;
  popupFrame();
  EXPECT_EQ(gPopupDirection, 2);
}

TEST_F(HelpPages, KeysWaitForTheOpenCount) {
  openHelp(2, 0, 0);
  // One step takes the count to 11 at most normal rates, still short of open, so the key must be
  // ignored.
  gRunPopup = 10;
  gKeyEnter = 1;
  popupFrame();
  EXPECT_EQ(gPopupDirection, 1);
}

TEST_F(HelpPages, PageThreeDrawsItsButtons20PixelsHigher) {
  for (int page : {1, 3}) {
    openHelp(page, 0, 0);
    recorder->lines.clear();
    popupFrame();
    const auto* ok = recorder->find("OK");
    ASSERT_NE(ok, nullptr);
    // The label's y is 26 above the button's centre: 584 on page 1 and 564 on page 3.
    EXPECT_FLOAT_EQ(ok->y, page == 3 ? 590 - 26 : 610 - 26);
  }
}

// Loads the real match and effect pictures plus the cursor, then draws single demo boards and
// inspects the log. A lower log index means drawn earlier and so lying underneath.
class HelpBoards : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    match3stuff_load();
    effectstuff_load();
    imgCursor.LoadFromDisk("data/UI/cursor.png", 0);
    imgCursor.Center();
    platform::testing::recordDraws(true);
  }
  void draw(int board) {
    // Boards are numbered from 1 but the table starts at 0.
    const HelpBoard& b = kHelpBoards[board - 1];
    platform::testing::clearDrawLog();
    drawHelpBoard(b.x, b.y, b.items, b.marks, b.cells, b.links, b.cursor);
  }
  // Matches the end of the source path, so the folder does not matter, together with the exact
  // position. The log's size is returned when nothing matches, so a result below log.size() means
  // the picture was drawn there.
  static std::size_t indexOf(const std::string& name, float x, float y) {
    const auto& log = platform::testing::drawLog();
    for (std::size_t i = 0; i < log.size(); ++i) {
      const std::string& s = log[i].source;
      if (s.size() >= name.size() && s.compare(s.size() - name.size(), name.size(), name) == 0 && log[i].x == x &&
          log[i].y == y) {
        return i;
      }
    }
    return log.size();
  }
};

// The cells are 48 pixels apart, with centres at x 209, 257 and 305 and y 236, 284 and 332,
// numbered by row from 1 to 9. An arrow sits midway between its two cells: cells 1 and 4 give y
// (236 + 284) / 2 = 260, and cells 7 and 8 give x 233.
TEST_F(HelpBoards, BoardOneDrawsMossUnderItemsAHalfSizeGlowMarksArrowsAndThePointer) {
  setDrawAlpha(0.8f);
  draw(1);
  const auto& log = platform::testing::drawLog();
  // The grid picture comes first in the log, so everything else lies over it.
  EXPECT_EQ(indexOf("niner.png", 257, 284), 0u);
  // Moss in the middle column's top two cells, under their items.
  EXPECT_LT(indexOf("moss.png", 257, 236), indexOf("item1-2.png", 257, 236));
  EXPECT_LT(indexOf("moss.png", 257, 284), indexOf("item1-1.png", 257, 284));
  const auto glow = drawsOf("glo3.png");
  ASSERT_EQ(glow.size(), 1u);
  EXPECT_FLOAT_EQ(glow[0].x, 257);
  EXPECT_FLOAT_EQ(glow[0].y, 332);
  EXPECT_FLOAT_EQ(glow[0].scaleX, 0.5f);
  EXPECT_EQ(drawsOf("item1-3.png").size(), 5u);
  EXPECT_FLOAT_EQ(drawsOf("item1-3.png")[0].scaleX, 1);
  const auto marks = drawsOf("cellmark.png");
  ASSERT_EQ(marks.size(), 5u);
  EXPECT_FLOAT_EQ(marks[0].alphaSet, 0.6f);
  // Arrows: down between cells 1-4 and 4-7, right between 7-8 and 8-9.
  EXPECT_LT(indexOf("arrow3.png", 209, 260), log.size());
  EXPECT_LT(indexOf("arrow3.png", 209, 308), log.size());
  EXPECT_LT(indexOf("arrow1.png", 233, 332), log.size());
  EXPECT_LT(indexOf("arrow1.png", 281, 332), log.size());
  const auto pointer = drawsOf("cursor.png");
  ASSERT_EQ(pointer.size(), 1u);
  // The pointer is drawn 38 pixels right of and below the centre of cell 9, at the caller's alpha
  // and not at the 0.6 of the marks.
  EXPECT_FLOAT_EQ(pointer[0].x, 305 + 38);
  EXPECT_FLOAT_EQ(pointer[0].y, 332 + 38);
  EXPECT_FLOAT_EQ(pointer[0].alphaSet, 0.8f);
  EXPECT_FLOAT_EQ(getDrawAlpha(), 0.8f);
}

TEST_F(HelpBoards, ACursorOfZeroDrawsNoPointerAndABombBoardShowsItsBomb) {
  draw(7);
  EXPECT_EQ(drawsOf("cursor.png").size(), 0u);
  EXPECT_LT(indexOf("item1-10.png", 784, 318), platform::testing::drawLog().size());
  // draw clears the log, so the checks below see board 9 only.
  draw(9);
  EXPECT_EQ(drawsOf("moss.png").size(), 0u);
  EXPECT_EQ(drawsOf("item1-1.png").size(), 0u);
  EXPECT_EQ(drawsOf("glo2.png").size(), 2u);
}

// The power-ups and stones pages show each holder as the bar does, standing in its cup, and the
// power-ups board's empty cell holds the beetle as the board draws it, not a small holder.
TEST_F(HelpBoards, HoldersStandInTheirCupsAndTheDemoBoardShowsTheBoardsBeetle) {
  // Loads the game pictures, which the fixture's SetUp does not ask for.
  gamestuff_load();
  // n is the number in the holder's and cup's file names, and x and y are where the holder is
  // drawn. The rows for both pages share one table, and the loop skips those of the other page.
  const struct {
    int page, n;
    float x, y;
  } holders[] = {{4, 1, 133, 254}, {4, 2, 888, 248}, {4, 3, 147, 504}, {4, 4, 888, 558}, {5, 1, 192, 480}, {5, 4, 832, 480}};
  for (int page : {4, 5}) {
    gHelpPage = page;
    gHelpPaging = 0;
    gGameFrame = 0;
    showPopup(kPopupHelp);
    platform::testing::clearDrawLog();
    popupFrame();
    const auto& log = platform::testing::drawLog();
    for (const auto& h : holders) {
      if (h.page != page) continue;
      SCOPED_TRACE("page " + std::to_string(page) + ", holder " + std::to_string(h.n));
      const std::string n = std::to_string(h.n);
      // The cup is drawn 12 pixels below its holder and before it, so the holder appears to stand
      // inside.
      const std::size_t cup = indexOf("pushell" + n + ".png", h.x, h.y + 12), pod = indexOf("puholder" + n + ".png", h.x, h.y);
      EXPECT_LT(cup, log.size());
      EXPECT_LT(pod, log.size());
      EXPECT_LT(cup, pod);
    }
    // Only page 4 has the demo board with the beetle.
    if (page != 4) continue;
    const auto beetle = drawsOf("puitem2.png");
    ASSERT_EQ(beetle.size(), 1u);
    EXPECT_FLOAT_EQ(beetle[0].x, 845);
    EXPECT_FLOAT_EQ(beetle[0].y, 449);
    // The beetle is drawn at 0.8 of its size; a full-size one would fail here.
    EXPECT_FLOAT_EQ(beetle[0].scaleX, 0.8f);
    EXPECT_EQ(drawsOf("puholder2.png").size(), 1u);  // only the big one
  }
}

}  // namespace
}  // namespace screens_test
