// A level file, the board built from it and its preview: cells only on the grid's inner
// positions, the column table agreeing with them, and every preview cell on its grid too.
#include "assets/profile_slots.h"
#include "fuzz/fuzz_support.h"
#include "match3/board_model.h"
#include "match3/level_loading.h"
#include "match3/level_preview.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool otherLevels = [] {
    fuzzing::startOnce(false);
    // The preview reads every level; the others are there and empty (no cells), which resolves
    // faster than 99 missing files.
    for (int level = 2; level <= 100; ++level) fuzzing::writeInput(levelFileName(level), nullptr, 0);
    return true;
  }();
  (void)otherLevels;
  using fuzzing::promise;
  fuzzing::writeInput("data/levels/lvla001.lvl", data, size);
  gPlayers[1] = TSpieler();
  gPlayers[1].Erase();
  gPlayers[1].name = "Fuzz";
  gPlayers[1].Level = 1;
  gCurPl = 1;
  Match3_LoadLevelFromDisk();

  int cells = 0;
  for (int j = 1; j <= kCellSlots; ++j) {
    if (cellActive[j] == 0) continue;
    ++cells;
    const int c = columnOfCellX(cellX[j]), r = rowOfCellY(cellY[j]);
    promise(c >= 2 && c <= 20 && r >= 2 && r <= 13 && cellXOfColumn(c) == cellX[j] && cellYOfRow(r) == cellY[j],
            "cells only on the inner grid");
    promise(cellShape[j] >= 0 && cellShape[j] <= 24, "border shapes 0..24");
  }
  int counted = 0;
  for (int c = 1; c < kColumnTableSize; ++c) counted += colCount[c];
  promise(counted == cells && cells <= 19 * 12, "the column table counts every cell");

  load_for_preview_match3();
  for (int j = 1; j <= kPreviewCellSlots; ++j) {
    if (pvCellCode[1][j] == 0) continue;
    promise(pvCellX[1][j] % 48 == 0 && pvCellY[1][j] % 48 == 0 && pvCellX[1][j] > 50 && pvCellY[1][j] > 50,
            "preview cells on the grid");
    promise(pvCellShape[1][j] >= 0 && pvCellShape[1][j] <= 24, "preview border shapes 0..24");
  }
  gCurPl = -1;
  return 0;
}
