// Level previews: every level's board read once into preview tables, drawn at half size by the
// roadmap's level popup.
#pragma once

#include <array>

constexpr int kPreviewLevels = 121;  // levels 1..100 are filled
constexpr int kPreviewCellSlots = 260;
constexpr int kPreviewItemSlots = 150;

using PreviewSlotTable = std::array<std::array<int, kPreviewCellSlots + 1>, kPreviewLevels>;
using PreviewColumnTable = std::array<std::array<int, 31>, kPreviewLevels>;

// Indexed [level][slot]; a cell slot is free while its code is 0, an item slot while its kind is 0.
extern PreviewSlotTable pvCellX, pvCellY, pvCellCode, pvCellMoss, pvCellBeetleStart, pvCellStone, pvCellDoor,
    pvCellShape;
extern PreviewSlotTable pvItemX, pvItemY, pvItemKind, pvItemKaefCol;
// Indexed [level][grid column 1..30].
extern PreviewColumnTable pvColCount, pvColX, pvColTop;

// Reads levels 1..100 into the preview tables.
int load_for_preview_match3();
// Lowest free slot of that level, or 261 / 151 and no change when full.
int Match3_AddPreviewCell(int level, int x, int y, int code, int moss, int beetleStart, int stone, int door);
int Match3_AddPreviewItem(int level, int x, int y, int kind);
// Draws a level's preview at half size, its item pictures chosen as on imageLevel.
int Match3_DrawPreview(int level, int imageLevel);
