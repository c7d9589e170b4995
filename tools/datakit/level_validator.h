// Checks level files and the item-quota table against the rules a playable level must keep.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kit {

constexpr int kGridCols = 20;
constexpr int kGridRows = 13;
constexpr int kGridInts = kGridCols * kGridRows;
constexpr int kLevelCount = 100;
constexpr int kQuotaKinds = 5;
constexpr int kLevelFileBytes = 4 * kGridInts;
constexpr int kQuotaFileBytes = 4 * kLevelCount * kQuotaKinds;
constexpr int kMaxItems = 149;  // cells + exit markers; one slot of the game's 150 kept spare

// Stored values of a level file (the game's level code minus 1).
constexpr int kNoCell = -1;
constexpr int kPlain = 0;
constexpr int kBeetle = 2;
constexpr int kMoss = 3;
constexpr int kStone = 4;
constexpr int kDoor = 5;

using LevelGrid = std::array<int, kGridInts>;  // row by row, columns 1..20, rows 1..13
using LevelQuota = std::array<int, kQuotaKinds>;  // kinds 1..5

inline int gridIndex(int c, int r) { return (r - 1) * kGridCols + (c - 1); }

// Little-endian int32 bytes and back; decoding drops a trailing partial int.
std::string encodeInts(const int* values, int count);
std::vector<int> decodeInts(const std::string& bytes);

struct Finding {
  std::string id;      // "V8", "W2", ...
  std::string detail;  // where and what
};

// What one level holds, as the checks and the report see it.
struct LevelFacts {
  int level = 0, stage = 0, position = 0, digit = 0;
  int cells = 0, runs = 0, moss = 0, beetles = 0, stones = 0, doors = 0, components = 0;
  int belowBlockers = 0;
  int colMin = 0, colMax = 0, rowMin = 0, rowMax = 0;
  int centreX = 0, centreY = 0;
  LevelQuota quota{};
};

struct LevelCheck {
  LevelFacts facts;
  std::vector<Finding> errors;    // the level must not ship
  std::vector<Finding> warnings;  // the level plays worse than it should
  bool hasError(const std::string& id) const;
  bool hasWarning(const std::string& id) const;
};

// Cell sides as bits, in the order the board's neighbour flags name them.
constexpr int kSideN = 1, kSideS = 2, kSideW = 4, kSideE = 8;

// The sides a border shape's tile frames: those open in every neighbour pattern that picks it.
int framedSides(int shape);

// Open sides that the tile a cell picks leaves bare, per cell, replaying the game's border rules
// over the cells `isCell` gives (grid columns 1..20, rows 1..13); cells without gaps are left out.
struct FrameGap {
  int c = 0, r = 0, shape = 0, bareSides = 0;
};
std::vector<FrameGap> frameGaps(const std::function<bool(int, int)>& isCell);

// Straight windows of three cells through (c, r), across and down, holding no stone, door or
// beetle start and no cell a stone or door holds empty (the one holding (c, r) counts as broken):
// the lines that can clear the cell. Below a beetle only the windows across and those reaching
// down from the cell count, for the beetle comes down onto it.
int clearingLines(const LevelGrid& grid, int c, int r);
// The clearing lines moss at (c, r) needs: three, and four on the bottom of its column or below
// a stone or door. With fewer, some game types wait many moves for the one line that reaches it.
int mossLinesNeeded(const LevelGrid& grid, int c, int r);
// Whether a cell below a beetle, which only lines across can clear while the beetle stands above
// it, has one such line while the stones and doors stand and two once they are broken.
bool beetleWayOpen(const LevelGrid& grid, int c, int r);

// Every check of one level file (its bytes as written) with the level's quotas.
LevelCheck checkLevelFile(int level, const std::string& bytes, const LevelQuota& quota);

// The quota table's own checks (size, range, level 1's kind 4).
std::vector<Finding> checkQuotaFile(const std::string& bytes);

// Quotas of one level out of the table's bytes; entries past a short file read as 0.
LevelQuota quotaOf(const std::string& quotaBytes, int level);

// One line per level: counts, bounding box, quotas and the ids of its warnings.
std::string reportLine(const LevelCheck& check);

}  // namespace kit
