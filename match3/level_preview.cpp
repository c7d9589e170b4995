// Level previews: a simpler board than the game's (random plain items, beetles and stones, no
// exit markers, no doors), built from the same files and drawn live at half size.
#include "match3/level_preview.h"

#include <algorithm>

#include "assets/images.h"
#include "match3/board_model.h"
#include "match3/border_shapes.h"
#include "match3/level_loading.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/game_state.h"

// Builds small boards for levels 1 to 100 in tables indexed by level and slot, which
// Match3_DrawPreview paints without reading the files again. load_for_preview_match3 clears a
// level, reads its codes into the shared lvlBuffer and builds in a fixed order: all cells, their
// border shapes, a random item on each visible cell, and last the beetles and stones, which
// replace items already there. A code or kind of 0 marks a free slot, and slots fill from 1
// upward.
PreviewSlotTable pvCellX{}, pvCellY{}, pvCellCode{}, pvCellMoss{}, pvCellBeetleStart{}, pvCellStone{}, pvCellDoor{},
    pvCellShape{};
PreviewSlotTable pvItemX{}, pvItemY{}, pvItemKind{}, pvItemKaefCol{};
PreviewColumnTable pvColCount{}, pvColX{}, pvColTop{};

namespace {

constexpr int kFirstHiddenColumnCode = 100;  // codes from here on count in no column
constexpr int kStoneWalkSlots = 200;
constexpr int kBlendSolid = 2;
constexpr int kBlendAlpha = 3;

bool levelInRange(int level) { return level >= 1 && level < kPreviewLevels; }

// Zeroing code and kind is enough to free a slot, as the two add functions rewrite its other
// fields. The top of 1000 is the starting value for the minimum taken in buildPreviewCells.
void clearPreview(int level) {
  for (int i = 1; i <= kPreviewCellSlots; ++i) {
    pvCellCode[level][i] = 0;
    pvItemKind[level][i] = 0;
  }
  for (int c = 1; c < 31; ++c) {
    pvColCount[level][c] = 0;
    pvColX[level][c] = 0;
    pvColTop[level][c] = 1000;
  }
}

void buildPreviewCells(int level) {
  int entry = 0;
  for (int r = 1; r <= kLevelRowsWalked; ++r) {
    for (int c = 1; c <= kLevelGridColumns; ++c) {
      // Counted before any skip, so entry stays (r - 1) * 20 + c: row 2, column 3 reads entry 23.
      const int code = lvlBuffer[++entry];
      if (code <= 0) continue;
      const int x = kCellPitch * c, y = kCellPitch * r;
      if (x <= 50 || y <= 50) continue;
      // Code 6, a door on the game's board, becomes a plain cell here because the door argument is
      // fixed at 0.
      Match3_AddPreviewCell(level, x, y, code, code == 4 ? 1 : 0, code == 3 ? 1 : 0, code == 5 ? 1 : 0, 0);
      if (code < kFirstHiddenColumnCode) {
        pvColCount[level][c] += 1;
        pvColX[level][c] = x;
        pvColTop[level][c] = std::min(pvColTop[level][c], y);
      }
    }
  }
}

// Needs the finished cell tables: a shape depends on the cells around it, and those to the right
// and below are added later.
void shapePreviewCells(int level) {
  auto& codes = pvCellCode[level];
  for (int j = 1; j <= kPreviewCellSlots; ++j) {
    if (codes[j] <= 0) continue;
    pvCellShape[level][j] = borderShapeOf(
        neighbourFlags(j, pvCellX[level].data(), pvCellY[level].data(), codes.data(), kPreviewCellSlots));
  }
}

bool visibleCode(int code) { return code >= 1 && code <= kHighestPlainCode; }

void fillPreviewItems(int level) {
  for (int j = 1; j <= kPreviewCellSlots; ++j) {
    if (visibleCode(pvCellCode[level][j])) {
      Match3_AddPreviewItem(level, pvCellX[level][j], pvCellY[level][j], randomInt(1, 5));
    }
  }
}

int previewBeetleColour(int level) {
  // Later draws replace earlier ones: level 6 and up keep 1 to 4, level 5 gets 1 to 3, level 4
  // gets 1 or 2, and lower levels get 1. The game's beetleColour sets fixed colours below level 6,
  // so the two can differ.
  int colour = randomInt(1, 4);
  if (level < 6) colour = randomInt(1, 3);
  if (level < 5) colour = randomInt(1, 2);
  if (level < 4) colour = randomInt(1, 1);
  return colour;
}

// With no exit markers, a stone frees every item below it in its column.
void makePreviewStone(int level, int item, int cell) {
  auto& kinds = pvItemKind[level];
  kinds[item] = kKindStone;
  for (int s = 1; s <= kStoneWalkSlots; ++s) {
    if (kinds[s] <= 0 || pvItemX[level][s] != pvCellX[level][cell] || pvItemY[level][s] <= pvCellY[level][cell]) {
      continue;
    }
    if (kinds[s] == kKindExitMarker || kinds[s] == kKindStone || kinds[s] == kKindDoor) break;
    kinds[s] = 0;
  }
}

void placePreviewBeetlesAndStones(int level) {
  for (int j = 1; j <= kPreviewCellSlots; ++j) {
    if (pvCellCode[level][j] <= 0) continue;
    for (int k = 1; k <= kPreviewCellSlots; ++k) {
      // Cells come row by row, so a stone higher in the column has already freed the items below
      // it. Their kind is 0, and a beetle or stone cell down there changes nothing.
      if (pvItemKind[level][k] <= 0 || pvItemX[level][k] != pvCellX[level][j] ||
          pvItemY[level][k] != pvCellY[level][j]) {
        continue;
      }
      if (pvCellBeetleStart[level][j] > 0) {
        pvItemKind[level][k] = kKindBeetle;
        pvItemKaefCol[level][k] = previewBeetleColour(level);
      }
      if (pvCellStone[level][j] == 1) makePreviewStone(level, k, j);
    }
  }
}

// A preview position on the screen: half size, halves truncated towards zero.
int screenX(int x) { return x / 2 + 250; }
int screenY(int y) { return y / 2 + 150; }
constexpr int kHalfSquare = 12;  // half of a half-size cell

void paintIfIndexed(auto& pictures, int index, int x, int y) {
  if (index >= 1 && index < static_cast<int>(pictures.size())) pictures[index].PaintXY(x, y);
}

}  // namespace

// Takes the first free slot and returns it; with a full table or a level out of range it stores
// nothing and returns kPreviewCellSlots + 1. The code must not be 0, or the slot would still count
// as free and the next cell would overwrite it.
int Match3_AddPreviewCell(int level, int x, int y, int code, int moss, int beetleStart, int stone, int door) {
  if (!levelInRange(level)) return kPreviewCellSlots + 1;
  int slot = 1;
  while (slot <= kPreviewCellSlots && pvCellCode[level][slot] != 0) ++slot;
  if (slot > kPreviewCellSlots) return slot;
  pvCellCode[level][slot] = code;
  pvCellX[level][slot] = x;
  pvCellY[level][slot] = y;
  pvCellMoss[level][slot] = moss;
  pvCellBeetleStart[level][slot] = beetleStart;
  pvCellStone[level][slot] = stone;
  pvCellDoor[level][slot] = door;
  pvCellShape[level][slot] = 0;
  return slot;
}

int Match3_AddPreviewItem(int level, int x, int y, int kind) {
  if (!levelInRange(level)) return kPreviewItemSlots + 1;
  int slot = 1;
  while (slot <= kPreviewItemSlots && pvItemKind[level][slot] != 0) ++slot;
  if (slot > kPreviewItemSlots) return slot;
  pvItemKind[level][slot] = kind;
  pvItemX[level][slot] = x;
  pvItemY[level][slot] = y;
  // -1 makes the drawing use the ordinary item pictures, for stones too; a beetle gets a colour
  // above 0 instead.
  pvItemKaefCol[level][slot] = -1;
  return slot;
}

int load_for_preview_match3() {
  gameLog("fn load_for_preview_match3()");
  for (int level = 1; level <= 100; ++level) {
    clearPreview(level);
    readLevelFileIntoBuffer(level);
    buildPreviewCells(level);
    shapePreviewCells(level);
    fillPreviewItems(level);
    placePreviewBeetlesAndStones(level);
  }
  return 0;
}

// The board comes from level, the set of item pictures from imageLevel. Layers go from back to
// front: borders, columns, moss, beetle glows, items. The alpha is left as the caller set it, and
// a level out of range returns before any drawing state changes.
int Match3_DrawPreview(int level, int imageLevel) {
  if (!levelInRange(level)) return 0;
  const auto& codes = pvCellCode[level];
  const auto& xs = pvCellX[level];
  const auto& ys = pvCellY[level];

  setDrawScale(0.5f, 0.5f);
  setBlendMode(kBlendAlpha);
  for (int j = 1; j <= kPreviewCellSlots; ++j) {
    const int shape = pvCellShape[level][j];
    if (!visibleCode(codes[j]) || shape <= 0) continue;
    const TileOffset at = borderTileOffset(shape);
    paintIfIndexed(imgBorder, shape, screenX(xs[j]) + at.dx / 2 - kHalfSquare,
                   screenY(ys[j]) + at.dy / 2 - kHalfSquare);
  }

  setDrawScale(0.5f, 0.5f);
  setBlendMode(kBlendSolid);
  for (int c = 1; c < 31; ++c) {
    const int n = pvColCount[level][c];
    if (n <= 0) continue;
    // The cell count doubles as the picture number: a column of seven cells takes picture 7,
    // placed at its topmost cell.
    paintIfIndexed(imgCellRow, n, screenX(pvColX[level][c]) - kHalfSquare, screenY(pvColTop[level][c]) - kHalfSquare);
  }
  for (int j = 1; j <= kPreviewCellSlots; ++j) {
    if (visibleCode(codes[j]) && pvCellMoss[level][j] == 1) imgMoss.PaintXY(screenX(xs[j]), screenY(ys[j]));
  }

  const auto& kinds = pvItemKind[level];
  const auto& colours = pvItemKaefCol[level];
  setBlendMode(kBlendAlpha);
  // A separate pass before the items, so that no glow covers an item on a neighbouring cell.
  for (int k = 1; k <= kPreviewCellSlots; ++k) {
    if (kinds[k] != kKindBeetle) continue;
    setDrawScale(0.125f, 0.125f);
    setDrawRotation(static_cast<float>(2 * gFrameCount));
    imgLogoGlow.PaintXY(screenX(pvItemX[level][k]), screenY(pvItemY[level][k]));
    setDrawRotation(0);
    setDrawScale(1, 1);
  }
  for (int k = 1; k <= kPreviewCellSlots; ++k) {
    if (kinds[k] <= 0) continue;  // a freed slot keeps its old colour; it is no beetle
    const int x = screenX(pvItemX[level][k]), y = screenY(pvItemY[level][k]);
    setDrawScale(0.5f, 0.5f);
    if (colours[k] == -1) {
      paintIfIndexed(imgItem, itemImageForLevel(imageLevel, kinds[k]), x, y);
    } else if (colours[k] > 0) {
      setDrawScale(0.4f, 0.4f);
      paintIfIndexed(imgPuItem, colours[k], x, y);
      setDrawRotation(0);
      setBlendMode(kBlendAlpha);
      setDrawScale(1, 1);
    }
  }
  setBlendMode(kBlendAlpha);
  setDrawScale(1, 1);
  return 0;
}
