// Checks level files and the item-quota table: errors make a level unplayable or broken, warnings
// make it play badly (slow moss, lost beetles, help pages that promise what the level lacks).
#include "tools/datakit/level_validator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "match3/border_shapes.h"
#include "match3/board_model.h"

namespace kit {

// Decodes level files and the quota table from little-endian integers, measures each board and
// gathers findings on it. checkLevelFile copies the integers into a Board, fills its per-column
// top, bot and count, labels connected regions and only then measures the facts, because the later
// checks read all of these. The error checks and the warning checks append to two separate lists,
// and warnings are gathered even when errors were found, unless the size or a stored value was
// already wrong. Positions are 1-based (column, row) pairs that gridIndex maps to one row-by-row
// array. The scans lean on lookups that answer "no cell" outside the playable area, so they need
// no bounds checks of their own.
std::string encodeInts(const int* values, int count) {
  std::string out;
  out.reserve(static_cast<std::size_t>(count) * 4);
  for (int i = 0; i < count; ++i) {
    const auto u = static_cast<std::uint32_t>(values[i]);
    // The least significant byte goes first whatever the host's byte order: 260 is written as 04
    // 01 00 00, and -1 as four FF bytes. The shift works on the unsigned copy, so negative values
    // need no special case.
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((u >> (8 * b)) & 0xFF));
  }
  return out;
}

std::vector<int> decodeInts(const std::string& bytes) {
  std::vector<int> out(bytes.size() / 4);
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::uint32_t u = 0;
    // The cast to unsigned char comes first because plain char may be signed: a byte of FF would
    // otherwise widen to all ones and overwrite the higher bytes.
    for (int b = 0; b < 4; ++b) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[4 * i + b])) << (8 * b);
    out[i] = static_cast<int>(u);
  }
  return out;
}

namespace {

// A set flag means a neighbour is there, so the result holds the bits of the sides without one.
// The diagonal flags play no part.
int openSides(const NeighbourFlags& f) {
  return (f.n ? 0 : kSideN) | (f.s ? 0 : kSideS) | (f.w ? 0 : kSideW) | (f.e ? 0 : kSideE);
}

}  // namespace

// The table is built once, on the first call, by intersecting the open sides of all 256 neighbour
// patterns that lead to the same shape. One pattern with a neighbour on a side is enough to drop
// that side for the shape. A shape that no pattern picks would keep all four sides, and a number
// outside the table yields 0.
int framedSides(int shape) {
  static const std::array<int, kBorderShapes + 1> table = [] {
    std::array<int, kBorderShapes + 1> sides{};
    sides.fill(kSideN | kSideS | kSideW | kSideE);
    for (unsigned m = 0; m < 256; ++m) {
      const NeighbourFlags f = neighbourFlagsOfBits(m);
      // Indexing here relies on borderShapeOf returning a value from 0 to kBorderShapes.
      sides[borderShapeOf(f)] &= openSides(f);
    }
    sides[0] = 0;  // shape 0 has no tile
    return sides;
  }();
  return shape >= 0 && shape <= kBorderShapes ? table[shape] : 0;
}

std::vector<FrameGap> frameGaps(const std::function<bool(int, int)>& isCell) {
  // The cells in the slots the game gives them (row by row), at their screen positions.
  std::array<int, kGridInts + 1> xs{}, ys{}, keys{}, col{}, row{};
  // Slots count from 1 and entry 0 stays unused, which is why the arrays are one longer than the
  // grid. The row-by-row order decides the slot numbers handed to neighbourFlags.
  int slots = 0;
  for (int r = 1; r <= kGridRows; ++r)
    for (int c = 1; c <= kGridCols; ++c)
      if (isCell(c, r)) {
        ++slots;
        xs[slots] = cellXOfColumn(c), ys[slots] = cellYOfRow(r), keys[slots] = 1;
        col[slots] = c, row[slots] = r;
      }
  std::vector<FrameGap> gaps;
  for (int j = 1; j <= slots; ++j) {
    const NeighbourFlags f = neighbourFlags(j, xs.data(), ys.data(), keys.data(), slots);
    const int shape = borderShapeOf(f);
    // Keeps the open sides that the tile does not frame. With N and W open (1 + 4 = 5) and a tile
    // that frames N alone (1), 4 remains and W is reported. Shape 0 frames nothing, so there each
    // open side counts as bare.
    const int bare = openSides(f) & ~framedSides(shape);
    if (bare) gaps.push_back({col[j], row[j], shape, bare});
  }
  return gaps;
}

namespace {

// Column 1, rows 1 and 2 and positions off the grid read as kNoCell, which is what ends the upward
// walks in the functions below.
int gridValue(const LevelGrid& g, int c, int r) {
  return c >= 2 && c <= kGridCols && r >= 3 && r <= kGridRows ? g[gridIndex(c, r)] : kNoCell;
}

bool isBlocker(int value) { return value == kStone || value == kDoor; }

// The blocker that holds (c, r) empty, as a grid index, or -1.
int holdingBlocker(const LevelGrid& g, int c, int r) {
  // Starts one row above the cell, so a blocker does not hold itself. The walk ends at the first
  // gap, and the nearest blocker wins when a column has several.
  for (int y = r - 1; gridValue(g, c, y) != kNoCell; --y)
    if (isBlocker(gridValue(g, c, y))) return gridIndex(c, y);
  return -1;
}

// Counted as the board stands once the blocker holding (c, r) empty, if any, is broken; cells
// other blockers still hold empty take part in no line.
int lines(const LevelGrid& g, int c, int r, bool down) {
  // This one index drives both exceptions below: the blocker itself is read as plain, and the
  // cells it holds count as filled.
  const int broken = holdingBlocker(g, c, r);
  auto open = [&](int x, int y) {
    const int v = x == c && broken >= 0 && gridIndex(x, y) == broken ? kPlain : gridValue(g, x, y);
    // Beetles, stones and doors fail here, so a window containing one is not counted.
    if (v != kPlain && v != kMoss) return false;
    const int holder = holdingBlocker(g, x, y);
    // Another cell under the same broken blocker is accepted; a cell whose nearest blocker is a
    // different one still stands empty.
    return holder < 0 || holder == broken;
  };
  bool beetleAbove = false;
  for (int y = r - 1; gridValue(g, c, y) != kNoCell; --y) beetleAbove = beetleAbove || gridValue(g, c, y) == kBeetle;
  int n = 0;
  // The offset s is where the window starts relative to the cell: -2 puts the cell last, 0 puts it
  // first. That gives at most three windows across and three down. With a beetle above, the
  // downward windows shrink to the one starting at the cell, so the most is four.
  for (int s = -2; s <= 0; ++s) {
    n += open(c + s, r) && open(c + s + 1, r) && open(c + s + 2, r);
    if (down && (s == 0 || !beetleAbove)) n += open(c, r + s) && open(c, r + s + 1) && open(c, r + s + 2);
  }
  return n;
}

}  // namespace

int clearingLines(const LevelGrid& grid, int c, int r) { return lines(grid, c, r, true); }

int mossLinesNeeded(const LevelGrid& grid, int c, int r) {
  // Cells on the bottom only change when a line takes them; held cells wait for their blocker.
  const bool bottom = gridValue(grid, c, r + 1) == kNoCell;
  // A cell in row 13 counts as bottom too, because row 14 reads as kNoCell.
  return bottom || holdingBlocker(grid, c, r) >= 0 ? 4 : 3;
}

bool beetleWayOpen(const LevelGrid& grid, int c, int r) {
  // Works on a copy, so the caller's grid keeps its blockers. Beetles stay in the copy and still
  // spoil the lines they stand in.
  LevelGrid broken = grid;
  for (int& v : broken)
    if (isBlocker(v)) v = kPlain;
  // Passing false leaves out the downward windows. In the first count a blocker holding this very
  // cell already counts as broken, while the others stand.
  return lines(grid, c, r, false) >= 1 && lines(broken, c, r, false) >= 2;
}

bool LevelCheck::hasError(const std::string& id) const {
  return std::any_of(errors.begin(), errors.end(), [&](const Finding& f) { return f.id == id; });
}

bool LevelCheck::hasWarning(const std::string& id) const {
  return std::any_of(warnings.begin(), warnings.end(), [&](const Finding& f) { return f.id == id; });
}

namespace {

std::string at(int c, int r) { return "(" + std::to_string(c) + "," + std::to_string(r) + ")"; }

// The playable part of a grid: cells only in columns 2..20, rows 3..13.
struct Board {
  LevelGrid v{};
  std::array<int, 21> top{}, bot{}, count{};  // per column; top 0 when the column is empty

  // Covers the whole stored grid, including column 1 and rows 1 and 2, so that stray values there
  // can be reported; cell() answers false for those places.
  int value(int c, int r) const {
    if (c < 1 || c > kGridCols || r < 1 || r > kGridRows) return kNoCell;
    return v[gridIndex(c, r)];
  }
  // False outside the playable area, which lets callers probe neighbours freely and guarantees
  // that the run-counting loops end.
  bool cell(int c, int r) const {
    if (c < 2 || c > kGridCols || r < 3 || r > kGridRows) return false;
    const int x = v[gridIndex(c, r)];
    return x == kPlain || x == kBeetle || x == kMoss || x == kStone || x == kDoor;
  }
  bool blocker(int c, int r) const { return cell(c, r) && (value(c, r) == kStone || value(c, r) == kDoor); }
  // Cells below (c, r) down to the end of its column's run.
  int cellsBelow(int c, int r) const {
    int n = 0;
    while (cell(c, r + 1 + n)) ++n;
    return n;
  }
};

using CellTest = std::function<bool(int, int)>;

// Counts the unbroken run through (c, r) in both directions along (dc, dr), the start included:
// with cells in columns 4 to 7, starting from 5 gives 4. The test must turn false somewhere along
// the line or the loops would not end.
int runThrough(const CellTest& ok, int c, int r, int dc, int dr) {
  if (!ok(c, r)) return 0;
  int n = 1;
  for (int k = 1; ok(c + k * dc, r + k * dr); ++k) ++n;
  for (int k = 1; ok(c - k * dc, r - k * dr); ++k) ++n;
  return n;
}

int longestRun(const CellTest& ok, int c, int r) {
  return std::max(runThrough(ok, c, r, 1, 0), runThrough(ok, c, r, 0, 1));
}

// Straight windows of three cells that hold (c, r), across and down.
int windowsThrough(const Board& b, int c, int r) {
  // Looks at the outline alone, so stones, doors and beetles count as cells here, unlike in
  // clearingLines. The result runs from 0 to 6.
  int n = 0;
  for (int s = -2; s <= 0; ++s) {
    if (b.cell(c + s, r) && b.cell(c + s + 1, r) && b.cell(c + s + 2, r)) ++n;
    if (b.cell(c, r + s) && b.cell(c, r + s + 1) && b.cell(c, r + s + 2)) ++n;
  }
  return n;
}

// Ids start at 1 so that 0 can also mark a cell not yet visited during the search; the size of
// component id is therefore size[id - 1].
struct Components {
  std::array<int, kGridInts> id{};  // 0 = no cell
  std::vector<int> size;            // by id - 1
};

// Flood fill with an explicit stack, joining cells that share a side. Cells touching only at a
// corner end up in different components. Ids follow the row-by-row order in which components are
// first met.
Components findComponents(const Board& b) {
  Components comps;
  for (int r = 3; r <= kGridRows; ++r) {
    for (int c = 2; c <= kGridCols; ++c) {
      if (!b.cell(c, r) || comps.id[gridIndex(c, r)]) continue;
      const int id = static_cast<int>(comps.size.size()) + 1;
      int n = 0;
      std::vector<std::pair<int, int>> stack{{c, r}};
      comps.id[gridIndex(c, r)] = id;
      while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        ++n;
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
          const int nx = x + dx[k], ny = y + dy[k];
          if (b.cell(nx, ny) && !comps.id[gridIndex(nx, ny)]) {
            // Marked when pushed, not when popped; otherwise a cell reachable from two sides could
            // be stacked twice and inflate the size.
            comps.id[gridIndex(nx, ny)] = id;
            stack.push_back({nx, ny});
          }
        }
      }
      comps.size.push_back(n);
    }
  }
  return comps;
}

// Whether component `id` holds a full w x h block of cells.
bool hasBlock(const Board& b, const Components& comps, int id, int w, int h) {
  // Tries each top left corner at which the block still fits. Width and height are not swapped, so
  // a caller that accepts either orientation asks twice.
  for (int r = 3; r + h - 1 <= kGridRows; ++r) {
    for (int c = 2; c + w - 1 <= kGridCols; ++c) {
      bool full = true;
      for (int y = r; y < r + h && full; ++y)
        for (int x = c; x < c + w && full; ++x) full = b.cell(x, y) && comps.id[gridIndex(x, y)] == id;
      if (full) return true;
    }
  }
  return false;
}

// Cells that can take part in a line while the blockers in `sealed` still stand: not sealed
// themselves and not held empty by a sealed blocker above them.
struct LineState {
  // Held by reference, so the board must outlive this state.
  const Board& b;
  std::set<int> sealed;  // grid indices
  bool live(int c, int r) const {
    if (!b.cell(c, r) || sealed.count(gridIndex(c, r))) return false;
    // Walks up to the top of the column's run, because a sealed blocker anywhere above keeps the
    // cell empty, not just one directly over it.
    for (int y = r - 1; b.cell(c, y); --y)
      if (sealed.count(gridIndex(c, y))) return false;
    return true;
  }
  bool lineCapable(int c, int r) const {
    const CellTest ok = [this](int x, int y) { return live(x, y); };
    return live(c, r) && longestRun(ok, c, r) >= 3;
  }
  int lineNeighbours(int c, int r) const {
    // Counts the neighbours to the left, to the right and above, giving 0 to 3. The cell below is
    // left out: while the blocker stands, it holds that cell empty.
    return lineCapable(c - 1, r) + lineCapable(c + 1, r) + lineCapable(c, r - 1);
  }
};

// Blockers that no sequence of ordinary clears can ever break (no bombs assumed).
std::vector<int> unbreakableBlockers(const Board& b) {
  // Starts with each blocker sealed and removes in rounds those that have a line-capable
  // neighbour. A broken blocker frees its own cell and those below it, which may let another one
  // break in the next round. The set only shrinks, so the loop ends, and what is left can't be
  // reached.
  LineState s{b, {}};
  for (int i = 0; i < kGridInts; ++i)
    if (b.blocker(i % kGridCols + 1, i / kGridCols + 1)) s.sealed.insert(i);
  for (bool changed = true; changed;) {
    changed = false;
    // Collected first and erased afterwards: erasing while iterating over the set would invalidate
    // the iterator, and it would change the state that the rest of the round is judged by.
    std::vector<int> breaking;
    for (int i : s.sealed)
      if (s.lineNeighbours(i % kGridCols + 1, i / kGridCols + 1) > 0) breaking.push_back(i);
    for (int i : breaking) s.sealed.erase(i);
    changed = !breaking.empty();
  }
  return {s.sealed.begin(), s.sealed.end()};
}

void checkShapeErrors(const Board& b, const LevelFacts& f, std::vector<Finding>& errors) {
  for (int c = 1; c <= kGridCols; ++c) {
    for (int r = 1; r <= kGridRows; ++r) {
      // Uses value() because cell() would hide exactly these places.
      if ((r <= 2 || c == 1) && b.value(c, r) != kNoCell) errors.push_back({"V2", "value at " + at(c, r)});
    }
  }
  for (int c = 2; c <= kGridCols; ++c) {
    // Without a gap, the span from top to bottom equals the number of cells. Cells in rows 5, 6
    // and 8 span 4 but count 3, so the column is reported.
    if (b.count[c] && b.bot[c] - b.top[c] + 1 != b.count[c])
      errors.push_back({"V3", "column " + std::to_string(c) + " has a gap"});
  }
  // Each column with cells adds one exit marker to the total: 140 cells in 12 columns make 152
  // items, above the limit of 149.
  if (f.cells + f.runs > kMaxItems)
    errors.push_back({"V4", std::to_string(f.cells + f.runs) + " items > " + std::to_string(kMaxItems)});
  if (f.cells < 20) errors.push_back({"V5", std::to_string(f.cells) + " cells"});
  for (const FrameGap& g : frameGaps([&](int c, int r) { return b.cell(c, r); })) {
    std::string sides;
    // Turns the bit mask into letters in the order N, S, W, E, so a mask of 5 prints as "NW".
    for (auto [bit, name] : {std::pair{kSideN, "N"}, {kSideS, "S"}, {kSideW, "W"}, {kSideE, "E"}})
      if (g.bareSides & bit) sides += name;
    errors.push_back({"V14", "side " + sides + " unframed by border tile " + std::to_string(g.shape) + " at " + at(g.c, g.r)});
  }
}

void checkFeatureErrors(const Board& b, std::vector<Finding>& errors) {
  for (int c = 2; c <= kGridCols; ++c) {
    int blockers = 0;
    // Stays set across a gap in the column, so a beetle further down is reported even when empty
    // places lie between it and the blocker.
    bool blockerAbove = false;
    for (int r = 3; r <= kGridRows; ++r) {
      if (!b.cell(c, r)) continue;
      if (b.value(c, r) == kBeetle && blockerAbove) errors.push_back({"V7", "beetle below a blocker at " + at(c, r)});
      if (b.blocker(c, r)) {
        ++blockers;
        blockerAbove = true;
      }
    }
    if (blockers > 1) errors.push_back({"V6", std::to_string(blockers) + " blockers in column " + std::to_string(c)});
  }
  for (int i : unbreakableBlockers(b))
    errors.push_back({"V8", "blocker never breaks at " + at(i % kGridCols + 1, i / kGridCols + 1)});
  const CellTest anyCell = [&](int x, int y) { return b.cell(x, y); };
  // Any kind of cell counts towards the run here, so moss fails only when the outline itself has
  // no three in a row through it.
  for (int r = 3; r <= kGridRows; ++r)
    for (int c = 2; c <= kGridCols; ++c)
      if (b.cell(c, r) && b.value(c, r) == kMoss && longestRun(anyCell, c, r) < 3)
        errors.push_back({"V10", "moss off every line at " + at(c, r)});
}

void checkComponentErrors(const Board& b, const Components& comps, std::vector<Finding>& errors) {
  for (std::size_t k = 0; k < comps.size.size(); ++k) {
    const int id = static_cast<int>(k) + 1;
    // Six cells are just enough for a 2x3 block. A larger region that is one cell wide still
    // fails, since it holds the block in neither orientation.
    if (comps.size[k] < 6 || !(hasBlock(b, comps, id, 2, 3) || hasBlock(b, comps, id, 3, 2)))
      errors.push_back({"V9", "component of " + std::to_string(comps.size[k]) + " cells too small or thin"});
  }
}

void warnShape(const Board& b, std::vector<Finding>& w) {
  for (int r = 3; r <= kGridRows; ++r) {
    for (int c = 2; c <= kGridCols; ++c) {
      if (!b.cell(c, r)) continue;
      bool inBlock = false;
      // The four offsets are the four 2x2 squares that can contain this cell; one full square is
      // enough.
      for (int dx = -1; dx <= 0; ++dx)
        for (int dy = -1; dy <= 0; ++dy)
          inBlock = inBlock || (b.cell(c + dx, r + dy) && b.cell(c + dx + 1, r + dy) && b.cell(c + dx, r + dy + 1) &&
                                b.cell(c + dx + 1, r + dy + 1));
      if (!inBlock) w.push_back({"W1", "cell in no 2x2 block at " + at(c, r)});
      // Looks only to the right, up and down, so a diagonal pair is reported once, from its left
      // cell.
      for (int dy : {-1, 1})
        if (b.cell(c + 1, r + dy) && !b.cell(c + 1, r) && !b.cell(c, r + dy))
          w.push_back({"W1", "diagonal-only contact at " + at(c, r)});
    }
  }
  for (int c = 2; c < kGridCols; ++c) {
    if (!b.count[c] || !b.count[c + 1]) continue;
    // The shared rows run from the lower of the two tops to the higher of the two bottoms. Rows
    // 3-7 beside rows 7-10 give 7 - 7 + 1 = 1 and are reported; columns that share no row give 0
    // or less and are not reported here.
    if (std::min(b.bot[c], b.bot[c + 1]) - std::max(b.top[c], b.top[c + 1]) + 1 == 1)
      w.push_back({"W1", "columns " + std::to_string(c) + "/" + std::to_string(c + 1) + " overlap by one row"});
  }
}

void warnBeetles(const Board& b, const LevelFacts& f, std::vector<Finding>& w) {
  const CellTest anyCell = [&](int x, int y) { return b.cell(x, y); };
  for (int r = 3; r <= kGridRows; ++r) {
    for (int c = 2; c <= kGridCols; ++c) {
      if (!b.cell(c, r) || b.value(c, r) != kBeetle) continue;
      const int below = b.cellsBelow(c, r);
      if (below < 2) w.push_back({"W2", "beetle " + std::to_string(below) + " cells above the exit at " + at(c, r)});
      // Visits the cells the beetle has to pass. A row too short for any line across gets just
      // that finding, since the finer test could not succeed there either.
      for (int y = r + 1; y <= r + below; ++y) {
        if (runThrough(anyCell, c, y, 1, 0) < 3) w.push_back({"W2", "short row below the beetle at " + at(c, y)});
        else if (!beetleWayOpen(b.v, c, y))
          w.push_back({"W2", "few lines across below the beetle at " + at(c, y)});
        if (b.blocker(c, y)) w.push_back({"W2", "beetle above a blocker at " + at(c, r)});
      }
    }
  }
  const int L = f.level;
  if (L < 3 && f.beetles) w.push_back({"W3", "beetles before level 3"});
  if (L >= 3 && L <= 5 && (f.beetles == 0 || f.beetles > 2))
    w.push_back({"W3", std::to_string(f.beetles) + " beetles where the power-ups are taught"});
}

void warnSchedule(const Board& b, const LevelFacts& f, int width, std::vector<Finding>& w) {
  const int L = f.level;
  if (L == 5 && f.moss == 0) w.push_back({"W3", "no moss for the moss sweep"});
  if (L < 7 && f.stones) w.push_back({"W3", "stones before level 7"});
  if (L == 7 && !f.stones) w.push_back({"W3", "no stone where stones are taught"});
  if (L < 12 && f.doors) w.push_back({"W3", "doors before level 12"});
  if (L == 2 && (f.quota[3] == 0 || width < 7)) w.push_back({"W3", "no room or no quota for kind-4 bombs"});
  // The stone test below applies to levels 7 to 10 only.
  if (L < 7 || L > 10) return;
  // With all blockers sealed, a stone must have at least two line-capable neighbours at the very
  // start, without help from another blocker breaking first. It may also hold no more than two
  // cells empty.
  LineState s{b, {}};
  for (int i = 0; i < kGridInts; ++i)
    if (b.blocker(i % kGridCols + 1, i / kGridCols + 1)) s.sealed.insert(i);
  for (int r = 3; r <= kGridRows; ++r)
    for (int c = 2; c <= kGridCols; ++c)
      if (b.cell(c, r) && b.value(c, r) == kStone && (b.cellsBelow(c, r) > 2 || s.lineNeighbours(c, r) < 2))
        w.push_back({"W3", "first stones hard to crack at " + at(c, r)});
}

void warnDoors(const Board& b, const LevelFacts& f, std::vector<Finding>& w) {
  // Depends on the last digit of the level number: doors in level 24 are reported, those in 28 or
  // 84 are not.
  if (f.level <= 81 && f.digit >= 4 && f.digit <= 7 && f.doors)
    w.push_back({"W4", "doors where kind 2 looks like the wildcard"});
  if (f.level <= 81 && f.doors > 3) w.push_back({"W4", std::to_string(f.doors) + " doors"});
  // A door needs at least one cell below it and two windows of three through it.
  for (int r = 3; r <= kGridRows; ++r)
    for (int c = 2; c <= kGridCols; ++c)
      if (b.cell(c, r) && b.value(c, r) == kDoor && (b.cellsBelow(c, r) == 0 || windowsThrough(b, c, r) < 2))
        w.push_back({"W4", "door at an edge at " + at(c, r)});
}

void warnLayout(const Board& b, const LevelFacts& f, const Components& comps, std::vector<Finding>& w) {
  // The full playable area, columns 2 to 20 and rows 3 to 13, centres exactly on (512, 364), and
  // 48 pixels is the pitch of one cell. Columns 4 to 20 centre on 560 and just pass; columns 2 to
  // 17 centre on 440 and are reported.
  if (std::abs(f.centreX - 512) > 48 || std::abs(f.centreY - 364) > 48)
    w.push_back({"W5", "board off centre"});
  if (f.cells < 30 || f.cells > 130) w.push_back({"W5", std::to_string(f.cells) + " cells"});
  // Leaves columns 8 to 14 of row 13 free to use.
  for (int c = 2; c <= kGridCols; ++c)
    if ((c <= 7 || c >= 15) && b.cell(c, 13)) w.push_back({"W5", "row 13 behind the holders at " + at(c, 13)});
  const int n = static_cast<int>(comps.size.size());
  if (n > 1 && f.stage < 4) w.push_back({"W6", "islands before stage 4"});
  if (n > 3) w.push_back({"W6", std::to_string(n) + " islands"});
  // A single connected board is exempt from the island size rule; the smaller limits of V9 still
  // apply to it.
  if (n > 1) {
    for (int k = 0; k < n; ++k)
      if (comps.size[k] < 15 || !hasBlock(b, comps, k + 1, 3, 3))
        w.push_back({"W6", "island of " + std::to_string(comps.size[k]) + " cells too small"});
  }
  // Compares without division, so nothing is lost to rounding: of 100 cells, 25 held empty pass
  // and 26 are reported.
  if (4 * f.belowBlockers > f.cells) w.push_back({"W7", std::to_string(f.belowBlockers) + " cells held empty"});
  if (f.stage <= 3) {
    // Any two blockers in neighbouring columns count, whatever their rows.
    for (int c = 2; c < kGridCols; ++c) {
      bool here = false, next = false;
      for (int r = 3; r <= kGridRows; ++r) {
        here = here || b.blocker(c, r);
        next = next || b.blocker(c + 1, r);
      }
      if (here && next) w.push_back({"W7", "blockers in columns " + std::to_string(c) + "/" + std::to_string(c + 1)});
    }
  }
}

void warnMoss(const Board& b, const LevelFacts& f, std::vector<Finding>& w) {
  // The allowance grows with the stage, from 36 moss cells in stage 1 to 90 in stage 10.
  if (f.moss > 30 + 6 * f.stage) w.push_back({"W8", std::to_string(f.moss) + " moss cells"});
  for (int r = 3; r <= kGridRows; ++r)
    for (int c = 2; c <= kGridCols; ++c)
      if (b.value(c, r) == kMoss && clearingLines(b.v, c, r) < mossLinesNeeded(b.v, c, r))
        w.push_back({"W10", "moss on few clearing lines at " + at(c, r)});
  // The stricter moss rules below cover stages 1 and 2, that is levels 1 to 20.
  if (f.stage > 2) return;
  for (int c = 2; c <= kGridCols; ++c) {
    bool blockerAbove = false;
    for (int r = 3; r <= kGridRows; ++r) {
      if (!b.cell(c, r)) continue;
      if (b.value(c, r) == kMoss) {
        if (windowsThrough(b, c, r) < 2) w.push_back({"W8", "moss on a single line at " + at(c, r)});
        if (blockerAbove) w.push_back({"W8", "moss below a blocker at " + at(c, r)});
      }
      blockerAbove = blockerAbove || b.blocker(c, r);
    }
  }
}

void warnQuota(const LevelFacts& f, std::vector<Finding>& w) {
  const LevelQuota& q = f.quota;
  int sum = 0, zeros = 0;
  for (int k = 0; k < kQuotaKinds; ++k) {
    sum += q[k];
    zeros += q[k] == 0;
    if (q[k] > 40) w.push_back({"W9", "quota of kind " + std::to_string(k + 1) + " above 40"});
  }
  if (sum > 120) w.push_back({"W9", "quotas sum to " + std::to_string(sum)});
  // The largest quota among kinds 3 to 5 sets the scale, and kinds 1 and 2 may each reach three
  // quarters of it. With 20 as the largest, 15 passes and 16 is reported. When all three are 0
  // there is nothing to compare with.
  const int major = std::max({q[2], q[3], q[4]});
  if (major > 0 && (4 * q[0] > 3 * major || 4 * q[1] > 3 * major))
    w.push_back({"W9", "kinds 1/2 asked as often as the common kinds"});
  // The last level of a stage may ask for every kind.
  if (zeros == 0 && f.position != 10) w.push_back({"W9", "every kind has a quota"});
}

// Needs the column counts of the board to be filled already, since runs come from them.
LevelFacts measure(const Board& b, int level, const LevelQuota& quota, const Components& comps) {
  LevelFacts f;
  f.level = level;
  // Subtracting 1 first keeps the tenth level in its own stage: level 40 gives stage 4, position
  // 10, digit 0, and level 37 gives stage 4, position 7, digit 7.
  f.stage = (level - 1) / 10 + 1;
  f.position = level - 10 * (f.stage - 1);
  f.digit = level % 10;
  f.quota = quota;
  // Starts above any real column or row, so the first cell found replaces both minima.
  f.colMin = 99, f.rowMin = 99;
  for (int c = 2; c <= kGridCols; ++c) {
    for (int r = 3; r <= kGridRows; ++r) {
      if (!b.cell(c, r)) continue;
      ++f.cells;
      const int v = b.value(c, r);
      f.moss += v == kMoss;
      f.beetles += v == kBeetle;
      f.stones += v == kStone;
      f.doors += v == kDoor;
      // Cells under two blockers of the same column are counted once for each of them.
      if (v == kStone || v == kDoor) f.belowBlockers += b.cellsBelow(c, r);
      f.colMin = std::min(f.colMin, c), f.colMax = std::max(f.colMax, c);
      f.rowMin = std::min(f.rowMin, r), f.rowMax = std::max(f.rowMax, r);
    }
    f.runs += b.count[c] > 0;
  }
  // Clears the 99s on a board without cells, so they don't leak into the report or the centre.
  if (!f.cells) f.colMin = f.colMax = f.rowMin = f.rowMax = 0;
  // Centre of the bounding box in screen pixels (cell centres at 48c - 16, 48r - 20).
  f.centreX = 24 * (f.colMin + f.colMax) - 16;
  f.centreY = 24 * (f.rowMin + f.rowMax) - 20;
  f.components = static_cast<int>(comps.size.size());
  return f;
}

}  // namespace

LevelCheck checkLevelFile(int level, const std::string& bytes, const LevelQuota& quota) {
  LevelCheck check;
  // Set before the early returns, so a rejected file still reports its level and quotas while the
  // measured facts stay 0.
  check.facts.level = level;
  check.facts.quota = quota;
  const std::vector<int> ints = decodeInts(bytes);
  // Past this test there are exactly kGridInts integers, which the copy loop below relies on.
  if (bytes.size() != static_cast<std::size_t>(kLevelFileBytes)) {
    check.errors.push_back({"V1", std::to_string(bytes.size()) + " bytes"});
    return check;
  }
  Board b;
  for (int i = 0; i < kGridInts; ++i) {
    const int v = ints[i];
    // Accepts -1, 0 and 2 to 5; a stored 1 is an error. The loop runs to the end so that all bad
    // values are listed at once.
    if (v != kNoCell && v != kPlain && (v < kBeetle || v > kDoor))
      check.errors.push_back({"V1", "value " + std::to_string(v) + " at " + at(i % kGridCols + 1, i / kGridCols + 1)});
    b.v[i] = v;
  }
  if (!check.errors.empty()) return check;
  for (int c = 2; c <= kGridCols; ++c) {
    for (int r = 3; r <= kGridRows; ++r) {
      if (!b.cell(c, r)) continue;
      // A count of 0 means this is the first cell met going down, hence the top; bot keeps moving
      // to the latest one.
      if (!b.count[c]) b.top[c] = r;
      b.bot[c] = r;
      ++b.count[c];
    }
  }
  const Components comps = findComponents(b);
  check.facts = measure(b, level, quota, comps);
  const LevelFacts& f = check.facts;

  checkShapeErrors(b, f, check.errors);
  checkFeatureErrors(b, check.errors);
  checkComponentErrors(b, comps, check.errors);
  int quotaSum = 0;
  for (int q : quota) quotaSum += q;
  if (f.moss + quotaSum < 1) check.errors.push_back({"V13", "nothing to do: won at once"});

  warnShape(b, check.warnings);
  warnBeetles(b, f, check.warnings);
  // An empty board is given width 0, since its zeroed columns would otherwise come out as 1.
  warnSchedule(b, f, f.cells ? f.colMax - f.colMin + 1 : 0, check.warnings);
  warnDoors(b, f, check.warnings);
  warnLayout(b, f, comps, check.warnings);
  warnMoss(b, f, check.warnings);
  warnQuota(f, check.warnings);
  return check;
}

std::vector<Finding> checkQuotaFile(const std::string& bytes) {
  std::vector<Finding> errors;
  if (bytes.size() != static_cast<std::size_t>(kQuotaFileBytes))
    errors.push_back({"V11", std::to_string(bytes.size()) + " bytes"});
  const std::vector<int> ints = decodeInts(bytes);
  // A file of the wrong size is still checked as far as its integers go, and those beyond the last
  // level are ignored.
  for (std::size_t i = 0; i < ints.size() && i < static_cast<std::size_t>(kLevelCount * kQuotaKinds); ++i) {
    // Index 17 is reported as level 4, kind 3: 17 / 5 + 1 and 17 % 5 + 1.
    if (ints[i] < 0 || ints[i] > 60)
      errors.push_back({"V11", "level " + std::to_string(i / 5 + 1) + " kind " + std::to_string(i % 5 + 1) +
                                   " quota " + std::to_string(ints[i])});
  }
  if (ints.size() >= 4 && ints[3] != 0) errors.push_back({"V12", "level 1 asks for kind 4, which it never makes"});
  return errors;
}

LevelQuota quotaOf(const std::string& quotaBytes, int level) {
  LevelQuota q{};
  const std::vector<int> ints = decodeInts(quotaBytes);
  for (int k = 0; k < kQuotaKinds; ++k) {
    // Level 3 reads entries 10 to 14. For level 0 or below the index would wrap to a huge unsigned
    // number, so the level is tested before the entry is read.
    const std::size_t i = static_cast<std::size_t>((level - 1) * kQuotaKinds + k);
    if (level >= 1 && i < ints.size()) q[k] = ints[i];
  }
  return q;
}

std::string reportLine(const LevelCheck& check) {
  const LevelFacts& f = check.facts;
  char buf[320];
  // Adding half the divisor rounds to the nearest percent: 40 moss in 60 cells gives 4030 / 60 =
  // 67. A board without cells skips the division.
  const int share = f.cells ? (100 * f.moss + f.cells / 2) / f.cells : 0;
  std::snprintf(buf, sizeof buf,
                "L%03d s%d p%d d%d cells %d runs %d items %d/%d moss %d (%d%%) beetles %d stones %d doors %d "
                "comps %d bbox c%d-%d r%d-%d centre (%d,%d) q %d.%d.%d.%d.%d | ",
                f.level, f.stage, f.position, f.digit, f.cells, f.runs, f.cells + f.runs, kMaxItems, f.moss, share,
                f.beetles, f.stones, f.doors, f.components, f.colMin, f.colMax, f.rowMin, f.rowMax, f.centreX,
                f.centreY, f.quota[0], f.quota[1], f.quota[2], f.quota[3], f.quota[4]);
  std::string line = buf;
  // The set lists each id once however many findings carry it, and sorts them as text: errors come
  // first through their "E:" prefix, and W10 stands between W1 and W2.
  std::set<std::string> ids;
  for (const Finding& e : check.errors) ids.insert("E:" + e.id);
  for (const Finding& w : check.warnings) ids.insert(w.id);
  if (ids.empty()) return line + "W: -";
  line += "W:";
  for (const std::string& id : ids) line += " " + id;
  return line;
}

}  // namespace kit
