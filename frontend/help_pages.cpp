// The help pages and their demo boards, drawn from the game's own pictures.
#include "frontend/help_pages.h"

#include <string>

#include "assets/images.h"
#include "frontend/popup_layer.h"
#include "frontend/screen_text.h"
#include "frontend/widgets.h"
#include "match3/board_drawing.h"
#include "match3/board_model.h"
#include "match3/game_screen.h"
#include "match3/powerups.h"
#include "platform/graphics.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"

int gHelpPage = 1;
int gHelpPaging = 0;

const std::array<HelpBoard, 12> kHelpBoards{{
    // Page 1: a marked chain over moss, and the board after it cleared.
    {257, 284, {3, 2, 1, 3, 1, 2, 3, 3, 3}, {1, 0, 0, 1, 0, 0, 1, 1, 1}, {0, 1, 0, 0, 1, 0, 0, 3, 0},
     {0, 0, 3, 0, 0, 0, 0, 3, 0, 0, 1, 1}, 9},
    {767, 284, {0, 2, 1, 0, 1, 2, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 1, 0, 0, 0, 0}, {}, 9},
    // Page 2: a swap, a chain and a group.
    {252, 350, {2, 1, 2, 3, 3, 1, 2, 1, 3}, {0, 0, 0, 0, 0, 1, 0, 0, 1}, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0}, 9},
    {512, 350, {1, 2, 3, 1, 3, 2, 1, 1, 1}, {1, 0, 0, 1, 0, 0, 1, 1, 1}, {}, {0, 0, 3, 0, 0, 0, 0, 3, 0, 0, 1, 1}, 9},
    {772, 350, {1, 3, 1, 3, 1, 2, 1, 2, 2}, {0, 0, 0, 0, 0, 1, 0, 1, 1}, {}, {}, 9},
    // Page 3: a chain of five, the bomb it leaves, a chain through the bomb and the blast.
    {192, 270, {4, 2, 1, 4, 1, 2, 4, 4, 4}, {1, 0, 0, 1, 0, 0, 1, 1, 1}, {}, {0, 0, 3, 0, 0, 0, 0, 3, 0, 0, 1, 1}, 9},
    {832, 270, {3, 2, 1, 3, 1, 2, 10, 3, 2}, {}, {}, {}, 0},
    {192, 465, {3, 2, 1, 3, 1, 2, 10, 3, 2}, {1, 0, 0, 1, 0, 0, 1, 1, 0}, {}, {0, 0, 3, 0, 0, 0, 0, 3, 0, 0, 1, 0}, 8},
    {832, 465, {}, {}, {6, 2, 3, 4, 5, 6, 5, 2, 4}, {}, 0},
    // Page 4: a board with an empty cell for a power-up holder.
    {845, 400, {1, 3, 5, 4, 5, 1, 3, 0, 2}, {}, {}, {}, 0},
    // Page 5: a chain beside a stone, and the board with the stone gone.
    {192, 280, {1, 2, 3, 1, 7, 2, 1, 0, 1}, {1, 0, 0, 1, 0, 0, 1, 0, 0}, {}, {0, 0, 3, 0, 0, 0, 0, 3, 0, 0, 0, 0}, 7},
    {832, 280, {4, 2, 3, 1, 0, 2, 2, 0, 1}, {}, {0, 0, 0, 0, 7, 0, 0, 0, 0}, {}, 0},
}};

namespace {

constexpr int kSmallButton = 3;
constexpr int kOpenedByGame = 36;  // the game screen's frame count while its own help is up

// Offsets of the twelve links from the board centre: midpoints between orthogonal neighbours.
constexpr int kLinkOffset[12][2] = {{-24, -48}, {24, -48}, {-48, -24}, {0, -24}, {48, -24}, {-24, 0},
                                    {24, 0},    {-48, 24}, {0, 24},    {48, 24},  {-24, 48}, {24, 48}};

// Centre of cell 1..9 (row by row from the top left) and of link 1..12 of a board at (x, y).
void helpCellCentre(int x, int y, int cell, float& cx, float& cy) {
  cx = static_cast<float>(x + 48 * ((cell - 1) % 3 - 1));
  cy = static_cast<float>(y + 48 * ((cell - 1) / 3 - 1));
}

void helpLinkPoint(int x, int y, int link, float& lx, float& ly) {
  lx = static_cast<float>(x + kLinkOffset[link - 1][0]);
  ly = static_cast<float>(y + kLinkOffset[link - 1][1]);
}

template <std::size_t N>
void paintFrom(std::array<TBild, N>& table, int index, float x, float y) {
  if (index >= 1 && index < static_cast<int>(N)) table[index].PaintXY(x, y);
}

void drawBoard(int index) {
  const HelpBoard& b = kHelpBoards[index - 1];
  drawHelpBoard(b.x, b.y, b.items, b.marks, b.cells, b.links, b.cursor);
}

void drawPage1() {
  drawBoard(1);
  imgHelpTile.PaintXY(257, 332);
  imgUiTopFull.PaintXY(512, 234);
  for (int k = 1; k <= 5; ++k) {
    const float s = 0.5f + 0.1f * static_cast<float>(k);
    setDrawScale(s, s);
    imgItem[3].PaintXY(static_cast<float>(537 + 24 * k), static_cast<float>(234 + 10 * k));
  }
  setDrawScale(1, 1);
  drawBoard(2);
}

void drawPage2() {
  static const char* const kCaptions[3] = {"helpswapmode", "helpchainmode", "helpgroupmode"};
  for (int i = 0; i < 3; ++i) {
    drawBoard(3 + i);
    const HelpBoard& b = kHelpBoards[2 + i];
    drawCentredAt(gFontText24, uiText(kCaptions[i]), static_cast<float>(b.x), static_cast<float>(b.y + 90));
  }
}

void drawPage3() {
  for (int i = 6; i <= 9; ++i) drawBoard(i);
  imgBombflare.PaintXY(784, 513);
}

// A holder as the game screen's bar shows it, standing in its cup.
void drawHolderInCup(int n, float x, float y) {
  imgPuShell[n].PaintXY(x, y + kPuShellDrop);
  imgPuHolder[n].PaintXY(x, y);
}

// The board's empty cell holds the beetle as the board draws it, over the light behind it.
void drawPage4() {
  drawHolderInCup(1, 133, 254);
  drawHolderInCup(2, 888, 248);
  drawHolderInCup(3, 147, 504);
  drawHolderInCup(4, 888, 558);
  drawBoard(10);
  setDrawScale(kBeetleGlowScale, kBeetleGlowScale);
  imgLogoGlow.PaintXY(845, 448);
  setDrawScale(kBeetleScale, kBeetleScale);
  imgPuItem[2].PaintXY(845, 448 + kBeetleDrop);
  setDrawScale(1, 1);
}

void drawPage5() {
  drawBoard(11);
  drawBoard(12);
  imgHelpStone.PaintXY(832, 280);
  imgPuShell[1].PaintXY(192, 480 + kPuShellDrop);
  imgPuHolderOff[1].PaintXY(192, 480);
  imgPuHolder[1].PaintXY(192, 480);
  imgPuShell[4].PaintXY(832, 480 + kPuShellDrop);
  imgPuHolderOff[4].PaintXY(832, 480);
  imgPuHolder[4].PaintXY(832, 480);
}

struct HelpPageText {
  const char* title;
  const char* paragraph;
  TBitmapFont* font;
  int y;
  void (*pictures)();
};

const HelpPageText kPages[kHelpPages] = {
    {"helpdirttitle", "helpdirttext", &gFontText, 390, drawPage1},
    {"helpgametypestitle", "helpgametypestext", &gFontText24, 190, drawPage2},
    {"helpbombstitle", "helpbombstext", &gFontText, 170, drawPage3},
    {"helppustitle", "helppustext", &gFontText24, 190, drawPage4},
    {"helpstonetitle", "helpstonetext", &gFontText, 190, drawPage5},
};

void helpButtons() {
  const int y = gHelpPage == 3 ? 590 : 610;
  const bool keys = gRunPopup == kPopupOpen && gFadeState == 1 && (gKeyEsc == 1 || gKeyEnter == 1);
  const bool ok = button(512, y, kSmallButton, 2, uiText("ok")) == kWidgetClicked && gRunPopup == kPopupOpen;
  if (ok || keys) {
    // The first level's help goes on from the moss page to the game types.
    if (gGameFrame == kOpenedByGame && gHelpPage == 1) {
      gHelpPage = 2;
    } else {
      gPopupDirection = 2;
    }
  }
  if (gGameFrame == kOpenedByGame || gHelpPaging != 1) return;
  if (button(312, y, kSmallButton, gHelpPage > 1 ? 2 : -1, uiText("back")) == kWidgetClicked) --gHelpPage;
  if (button(712, y, kSmallButton, gHelpPage < kHelpPages ? 2 : -1, uiText("next")) == kWidgetClicked) ++gHelpPage;
}

}  // namespace

void drawHelpBoard(int x, int y, const std::array<int, 9>& items, const std::array<int, 9>& marks,
                   const std::array<int, 9>& cells, const std::array<int, 12>& links, int cursor) {
  const float alpha = getDrawAlpha();
  float cx = 0, cy = 0;
  imgNiner.PaintXY(static_cast<float>(x), static_cast<float>(y));
  for (int c = 1; c <= 9; ++c) {
    helpCellCentre(x, y, c, cx, cy);
    if (cells[c - 1] == 1) imgMoss.PaintXY(cx, cy);
  }
  setDrawScale(0.5f, 0.5f);
  for (int c = 1; c <= 9; ++c) {
    helpCellCentre(x, y, c, cx, cy);
    if (cells[c - 1] > 1) paintFrom(imgGlo, cells[c - 1], cx, cy);
  }
  setDrawScale(1, 1);
  for (int c = 1; c <= 9; ++c) {
    helpCellCentre(x, y, c, cx, cy);
    if (items[c - 1] > 0) paintFrom(imgItem, items[c - 1], cx, cy);
  }
  setDrawAlpha(alpha * 0.75f);
  for (int c = 1; c <= 9; ++c) {
    helpCellCentre(x, y, c, cx, cy);
    if (marks[c - 1] == 1) imgCellMark.PaintXY(cx, cy);
  }
  setDrawAlpha(alpha * 0.75f);
  for (int l = 1; l <= 12; ++l) {
    helpLinkPoint(x, y, l, cx, cy);
    if (links[l - 1] > 0) paintFrom(imgArrow, links[l - 1], cx, cy);
  }
  setDrawAlpha(alpha);
  if (cursor >= 1 && cursor <= 9) {
    helpCellCentre(x, y, cursor, cx, cy);
    imgCursor.PaintXY(cx + 38, cy + 38);
  }
}

void helpPages() {
  if (gHelpPage < 1 || gHelpPage > kHelpPages) gHelpPage = 1;
  const HelpPageText& page = kPages[gHelpPage - 1];
  drawPopupFrame(2, uiText(page.title));
  drawTextLines(uiText(page.paragraph), *page.font, 512, static_cast<float>(page.y));
  page.pictures();
  helpButtons();
}
