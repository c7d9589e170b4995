// Shared fixture of the level tests: a scratch data folder, level files written byte by byte, a
// fresh current profile, and look-ups into the board tables.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "assets/profile_slots.h"
#include "match3/board_model.h"
#include "match3/level_loading.h"
#include "platform/testing.h"
#include "shell/game_state.h"
#include "tests/harness/board_tables.h"
#include "tests/harness/harness.h"

namespace levels_test {

// A level grid of stored values, 20 columns x 13 rows, every position -1 (no cell) at first.
struct LevelGrid {
  std::array<int, 260> stored;
  LevelGrid() { stored.fill(-1); }
  LevelGrid& at(int column, int row, int value) {
    stored[(row - 1) * 20 + (column - 1)] = value;
    return *this;
  }
  LevelGrid& block(int firstColumn, int lastColumn, int firstRow, int lastRow, int value = 0) {
    for (int r = firstRow; r <= lastRow; ++r) {
      for (int c = firstColumn; c <= lastColumn; ++c) at(c, r, value);
    }
    return *this;
  }
  // The file: each value as four little-endian bytes, row by row.
  std::string bytes(int count = 260) const {
    std::string out;
    for (int i = 0; i < count; ++i) out += harness::le32(static_cast<std::uint32_t>(stored[i]));
    return out;
  }
};

inline std::string levelPath(int level) {
  char name[40];
  std::snprintf(name, sizeof name, "data/levels/lvla%03d.lvl", level);
  return name;
}

// Tests that build boards from their own level files in a scratch data folder.
class LevelFileTest : public harness::GameTest {
 protected:
  std::string baseFolder() const override { return scratchFolder(); }

  void SetUp() override {
    harness::GameTest::SetUp();
    std::filesystem::create_directories(scratchFolder() + "data/levels");
    gFrameCount = 0;
    gCurPl = 1;
    gPlayers[1] = TSpieler{};
    gPlayers[1].Erase();
    gPlayers[1].setUrl(scratchFolder() + "players1.ppp");
  }
  void TearDown() override {
    platform::testing::recordRandom(false);
    platform::testing::recordDraws(false);
    platform::testing::scriptRandom({});
    harness::GameTest::TearDown();
  }

  void writeLevel(int level, const std::string& bytes) {
    harness::writeBytes(scratchFolder() + levelPath(level), bytes);
  }
  void writeLevel(int level, const LevelGrid& grid) { writeLevel(level, grid.bytes()); }

  // Writes the grid as the current profile's level and builds it.
  void build(int level, const LevelGrid& grid) {
    writeLevel(level, grid);
    gPlayers[1].Level = level;
    Match3_LoadLevelFromDisk();
  }

  bool logged(const std::string& part) const {
    for (const std::string& line : debugLines()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  int loggedCount(const std::string& part) const {
    int n = 0;
    for (const std::string& line : debugLines()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
};

using board_test::itemAtPoint;

// Cell and item slots at a board position (the level file's column and row), 0 when none.
inline int cellAt(int column, int row) { return board_test::cellAtPoint(cellXOfColumn(column), cellYOfRow(row)); }
inline int itemAt(int column, int row) { return itemAtPoint(cellXOfColumn(column), cellYOfRow(row)); }

inline int cellsInUse() {
  int n = 0;
  for (int j = 1; j <= kCellSlots; ++j) n += cellActive[j] != 0 ? 1 : 0;
  return n;
}
inline int itemsInUse() {
  int n = 0;
  for (int k = 1; k < kItemTableSize; ++k) n += itemA[k] > 0 ? 1 : 0;
  return n;
}

inline bool plainKind(int kind) { return (kind >= 1 && kind <= 5) || kind == kKindBomb; }

}  // namespace levels_test
