// The champions popup: seven rows of place, name, points and story level.
#include "frontend/champions_popup.h"

#include <string>

#include "assets/images.h"
#include "assets/profile_slots.h"
#include "frontend/popup_layer.h"
#include "frontend/screen_text.h"
#include "frontend/widgets.h"
#include "platform/graphics.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"

namespace {

// Draws the champions popup and handles its input, one frame per call. championsPopup() has the
// list rebuilt before the rows read the gChamp arrays, then paints frame, heads and picture with
// the rows on top. OK, Esc or Enter asks for the popup to close.
constexpr int kRowsShown = 7;

void columnHeads() {
  drawCentredAt(gFontDialog, uiText("rank"), 324, 193);
  drawCentredAt(gFontDialog, uiText("name"), 458, 193);
  drawCentredAt(gFontDialog, uiText("points"), 611, 193);
  drawCentredAt(gFontDialog, uiText("level"), 699, 193);
}

void championRow(int row) {
  // Rows count from 1 and stand 46 pixels apart: row 1 at y 238, row 7 at 514.
  const float y = static_cast<float>(238 + 46 * (row - 1));
  drawCentredAt(gFontText, std::to_string(row), 323, y);
  // A level of zero or less marks a place nobody holds, shown as dashes.
  if (gChampLevel[row] > 0) {
    gFontText.DrawText(gChampName[row], 368, y, 1, 0);
    gFontText.DrawText(std::to_string(gChampPoints[row]), 654, y, 1, 2);
    drawCentredAt(gFontText, std::to_string(gChampLevel[row]), 697, y);
  } else {
    drawCentredAt(gFontText, "---", 368, y);
    drawCentredAt(gFontText, "---", 654, y);
    drawCentredAt(gFontText, "---", 697, y);
  }
}

}  // namespace

void championsPopup() {
  buildChampionsList();
  setDrawScale(1, 1);
  drawPopupFrame(1, uiText("champions"));
  columnHeads();
  imgScores.PaintXY(512, 392);
  for (int row = 1; row <= kRowsShown; ++row) championRow(row);

  const bool clicked = button(512, 586, 3, 2, uiText("ok")) == kWidgetClicked;
  const bool keys = gFadeState == 1 && (gKeyEsc == 1 || gKeyEnter == 1);
  // Input counts only at kPopupOpen, so a popup still moving ignores it.
  if (gRunPopup == kPopupOpen && (clicked || keys)) gPopupDirection = 2;
}
