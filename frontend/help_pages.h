// The help pages (popup 447): five pages of text with small drawn demo boards.
#pragma once

#include <array>

// The page shown, 1..5.
extern int gHelpPage;
// 1 when opened from the in-game menu, which shows the "back" and "next" buttons.
extern int gHelpPaging;

constexpr int kHelpPages = 5;

// One demo board: centre, then the 3 x 3 cells row by row from the top left.
struct HelpBoard {
  int x, y;
  std::array<int, 9> items;  // item picture by kind, 0 none
  std::array<int, 9> marks;  // 1 selection marker
  std::array<int, 9> cells;  // 1 moss, above 1 the glow picture of that number
  std::array<int, 12> links; // arrow picture between neighbours, 0 none
  int cursor;                // cell 1..9 under the pointer, 0 none
};

// The twelve boards, in page order.
extern const std::array<HelpBoard, 12> kHelpBoards;

void drawHelpBoard(int x, int y, const std::array<int, 9>& items, const std::array<int, 9>& marks,
                   const std::array<int, 9>& cells, const std::array<int, 12>& links, int cursor);

// Handler of popup 447.
void helpPages();
