// Designs the 100 levels: picks each level's outline by stage, places beetles, stones, doors and
// moss on it, derives the item quotas from how much moss it got, and retries a level until the
// validator passes it.
#include "tools/datakit/level_design.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/datakit/level_shapes.h"

namespace kit {
namespace {

// Beetles, stones and doors per level, 1..100 (ten digits per stage).
constexpr const char* kBeetlePlan =
    "0011221122" "1111111112" "1222222223" "1222222223" "1222222223"
    "2333333334" "2333333334" "2333333334" "2333333334" "2333333334";
// One digit per level, read at index level - 1, so a count can't go above 9. Level 7 reads index
// 6, a '2', and is the first level with stones. Adding or dropping a digit shifts every level
// after it.
constexpr const char* kStonePlan =
    "0000002223" "1111122223" "2222233334" "2223334445" "3333444445"
    "3334445556" "4444455556" "4445556667" "4445556667" "5555566667";
constexpr const char* kDoorPlan =
    "0000000000" "0110000122" "0110000111" "0220000222" "0220000222"
    "0220000233" "0220000233" "0220000233" "1534534534" "4563456345";

// Kinds (1..5) without a quota, by position in the stage.
const std::vector<int> kZeroKinds[10] = {{1, 2}, {3, 5}, {2, 4}, {1, 3}, {4, 5},
                                         {1, 2, 3, 4, 5}, {2, 5}, {1, 4}, {3}, {}};
// Added to the stage's moss share by position. The largest bonus falls on position 6, whose entry
// in kZeroKinds drops all five quotas, so moss has to carry those levels.
constexpr double kMossDelta[10] = {-0.05, -0.10, 0, 0, 0.05, 0.12, 0, 0.05, 0.05, 0.05};

// Targets for one level. planFor fills them from the level number alone, without randomness, so
// meetsPlan can rebuild the same plan later and compare it with the finished board.
struct Plan {
  int level, stage, position;
  int cells, beetles, stones, doors;
  double mossShare;
  ShapeFamily family;
  int islands;
};

using F = ShapeFamily;

// Outline family of each level, stage by stage (the stage's own families, cycled).
const F kFamilies[10][10] = {
    {F::ClippedRect, F::Rect, F::ClippedRect, F::Octagon, F::ClippedRect, F::Cross, F::ClippedRect, F::Octagon,
     F::Tee, F::Octagon},
    {F::ClippedRect, F::Diamond, F::Tee, F::Octagon, F::Diamond, F::Tee, F::ClippedRect, F::Octagon, F::Diamond,
     F::Octagon},
    {F::Tee, F::Arch, F::Aitch, F::Tee, F::Arch, F::Aitch, F::Tee, F::Arch, F::Aitch, F::Tee},
    {F::Slant, F::Islands, F::Wave, F::Slant, F::Islands, F::Wave, F::Slant, F::Islands, F::Wave, F::Slant},
    {F::Diamond, F::BowTie, F::Cross, F::Diamond, F::BowTie, F::Cross, F::Diamond, F::BowTie, F::Cross,
     F::Diamond},
    {F::Wave, F::Comb, F::Wave, F::Comb, F::Wave, F::Comb, F::Wave, F::Comb, F::Wave, F::Comb},
    {F::Aitch, F::Islands, F::Comb, F::Aitch, F::Islands, F::Comb, F::Aitch, F::Islands, F::Comb, F::Aitch},
    {F::Blob, F::Octagon, F::BowTie, F::Blob, F::Octagon, F::BowTie, F::Blob, F::Octagon, F::BowTie, F::Blob},
    {F::Blob, F::Rect, F::Blob, F::Octagon, F::Blob, F::Rect, F::Blob, F::Octagon, F::Blob, F::Octagon},
    {F::ClippedRect, F::Comb, F::BowTie, F::Blob, F::Arch, F::Wave, F::Aitch, F::Slant, F::Diamond, F::Heart},
};

// Level must be 1..100, since it indexes the tables unchecked. Level 47 gives stage 5, position 7,
// 38 + 36 + 12 = 86 cells, 2 beetles, 4 stones, no doors and a moss share of 0.20 + 0.18 = 0.38.
Plan planFor(int level) {
  Plan p{};
  p.level = level;
  p.stage = (level - 1) / 10 + 1;
  p.position = level - 10 * (p.stage - 1);
  // The cap takes effect late: level 88 still gets 124 cells, level 89 would get 126 and is held
  // to 125.
  p.cells = std::min(125, 38 + 9 * (p.stage - 1) + 2 * (p.position - 1));
  p.beetles = kBeetlePlan[level - 1] - '0';
  p.stones = kStonePlan[level - 1] - '0';
  p.doors = kDoorPlan[level - 1] - '0';
  p.mossShare = std::min(0.70, 0.20 + 0.045 * (p.stage - 1) + kMossDelta[p.position - 1]);
  if (level == 1) p.mossShare = 0.25;
  if (level == 2) p.mossShare = 0.12;
  if (level == 5) p.mossShare = 0.35;
  p.family = kFamilies[p.stage - 1][p.position - 1];
  // Among the levels of the Islands family only level 65 gets three islands; the others get two.
  p.islands = p.stage >= 7 && p.position == 5 ? 3 : 2;
  return p;
}

// The grid being designed, with the column runs of its outline.
struct Board {
  LevelGrid v;
  // First and last row of each column's outline, indexed by the real column number. Zero can mean
  // empty because board rows start at 3.
  int top[21] = {}, bot[21] = {};  // top 0: empty column
  // Doubled so that an even width, whose axis falls between two columns, stays an integer. Columns
  // 7..14 give 21, and mirror(7) is 14.
  int centreCol2 = 0;              // twice the centre column (mirror axis)
  int centreRow2 = 0;

  Board() { v.fill(kNoCell); }
  // The range test comes before the index, so the helpers built on this can probe neighbours past
  // the edge. at() has no such test and needs a valid position.
  bool cell(int c, int r) const { return c >= 2 && c <= 20 && r >= 3 && r <= 13 && v[gridIndex(c, r)] != kNoCell; }
  int& at(int c, int r) { return v[gridIndex(c, r)]; }
  int value(int c, int r) const { return cell(c, r) ? v[gridIndex(c, r)] : kNoCell; }
  bool plain(int c, int r) const { return value(c, r) == kPlain; }
  bool blocker(int c, int r) const { return value(c, r) == kStone || value(c, r) == kDoor; }
  int mirror(int c) const { return centreCol2 - c; }
  bool columnHas(int c, int kind) const {
    for (int r = 3; r <= 13; ++r)
      if (value(c, r) == kind) return true;
    return false;
  }
  bool columnHasBlocker(int c) const { return columnHas(c, kStone) || columnHas(c, kDoor); }
  bool belowBlocker(int c, int r) const {
    // Walks up from the cell above and stops at the first gap, so a blocker on the far side of a
    // hole does not count.
    for (int y = r - 1; cell(c, y); --y)
      if (blocker(c, y)) return true;
    return false;
  }
  // Straight windows of three cells holding (c, r); `open` counts only windows without blockers.
  int windows(int c, int r, bool open) const {
    auto ok = [&](int x, int y) { return cell(x, y) && !(open && blocker(x, y)); };
    int n = 0;
    // s slides the window so that (c, r) is its last, middle or first cell. The result is 0..6,
    // three across and three down; the corner cell of a large rectangle gets 2.
    for (int s = -2; s <= 0; ++s) {
      n += ok(c + s, r) && ok(c + s + 1, r) && ok(c + s + 2, r);
      n += ok(c, r + s) && ok(c, r + s + 1) && ok(c, r + s + 2);
    }
    return n;
  }
  // Every cell below each beetle keeps enough lines across to clear it.
  bool beetleWaysOpen() const {
    // Looks at every beetle on the board, not just the newest one, because a blocker placed later
    // can close the way of a beetle placed earlier.
    for (int c = 2; c <= 20; ++c)
      for (int r = top[c]; top[c] && r <= bot[c]; ++r)
        if (value(c, r) == kBeetle)
          for (int y = r + 1; y <= bot[c]; ++y)
            if (!beetleWayOpen(v, c, y)) return false;
    return true;
  }
  int cellCount() const {
    int n = 0;
    for (int x : v) n += x != kNoCell;
    return n;
  }
};

Board placeShape(const Shape& s, int level) {
  Board b;
  const int w = s.width();
  // Centres the outline on column 11. Width 7 takes columns 8..14; width 8 takes 8..15, or 7..14
  // on even levels. The c0 > 2 test keeps the shift from leaving the leftmost board column.
  int c0 = 11 - (w - 1) / 2;
  if (w % 2 == 0 && level % 2 == 0 && c0 > 2) --c0;  // even widths lean left and right by turns
  // An outline may leave its upper rows unused. They are measured here and taken out of the
  // height, otherwise the board would sit too low.
  int first = 99;
  for (int i = 0; i < w; ++i)
    if (s.filled(i)) first = std::min(first, s.top[i]);
  const int h = s.height() - first;
  const int r0 = 8 - h / 2 - first;  // the outline's own rows first..height-1 centred on row 8
  // Taken from the final position, after the even-width shift; mirroring, the moss patterns and
  // the beetle limits all measure from these axes.
  b.centreCol2 = 2 * c0 + w - 1;
  b.centreRow2 = 2 * (r0 + first) + h - 1;
  for (int i = 0; i < w; ++i) {
    if (!s.filled(i)) continue;
    const int c = c0 + i;
    b.top[c] = r0 + s.top[i];
    b.bot[c] = r0 + s.bot[i];
    for (int r = b.top[c]; r <= b.bot[c]; ++r) b.at(c, r) = kPlain;
  }
  return b;
}

Shape outlineFor(const Plan& p, LevelRng& rng) {
  // Stage 1's outlines follow the teaching plan exactly where it names their size.
  if (p.level == 1) return clippedRect(7, 6, 1);
  if (p.level == 2) return clippedRect(8, 5, 0);
  if (p.level == 7) return clippedRect(8, 7, 1);
  const int blockers = p.stones + p.doors;
  // Beetles and blockers each need a column of their own, because the placers refuse to share one.
  // The extra column leaves some slack.
  int minWidth = blockers + p.beetles + 1;
  // Up to stage 3 blockers may not stand in adjacent columns either. Level 30 has 5 blockers and 3
  // beetles, so the minimum rises from 9 to 11.
  if (p.stage <= 3) minWidth = std::max(minWidth, 2 * blockers + 1);
  if (p.level == 2) minWidth = std::max(minWidth, 7);
  return fitShape(p.family, p.cells, minWidth, p.islands, rng);
}

// Picks one of the candidates, and when asked also places the mirror image so pairs look designed.
template <typename Ok, typename Put>
int placeSome(std::vector<std::pair<int, int>> candidates, int count, bool pairs, LevelRng& rng, const Board& b,
              Ok ok, Put put) {
  // Draws candidates at random without putting them back, so the loop ends even when nothing fits.
  // The result may be less than count, and the caller has to compare.
  int placed = 0;
  while (placed < count && !candidates.empty()) {
    const std::size_t k = static_cast<std::size_t>(rng.range(0, static_cast<int>(candidates.size()) - 1));
    const auto [c, r] = candidates[k];
    candidates.erase(candidates.begin() + static_cast<long>(k));
    // Tested at the moment of use, not when the list was built, because each piece already placed
    // can rule out cells that were fine before.
    if (!ok(c, r)) continue;
    put(c, r);
    ++placed;
    const int m = b.mirror(c);
    // The partner must pass ok by itself, as the first piece has just changed the board. The count
    // test stops an odd count from overshooting, and m != c skips a piece standing on the axis.
    if (pairs && placed < count && m != c && ok(m, r)) {
      put(m, r);
      ++placed;
    }
  }
  return placed;
}

// Runs before the blockers, so its checks see only outline and beetles. Returns false when some
// beetles found no place; those already placed stay on the board.
bool placeBeetles(Board& b, const Plan& p, LevelRng& rng) {
  std::vector<std::pair<int, int>> cand;
  for (int c = 2; c <= 20; ++c) {
    if (!b.top[c] || b.bot[c] - b.top[c] + 1 < 4) continue;
    // Distances are doubled like the axis, so 4 means two columns. With the axis at 22, columns
    // 9..13 qualify.
    if (p.stage == 1 && std::abs(2 * c - b.centreCol2) > 4) continue;  // first beetles near the middle
    for (int r = b.top[c]; r <= b.bot[c]; ++r) {
      const int below = b.bot[c] - r;
      if (below < 2 || below > 5 || (p.level == 3 && below != 3)) continue;
      cand.push_back({c, r});
    }
  }
  auto ok = [&](int c, int r) {
    if (!b.plain(c, r) || b.columnHas(c, kBeetle)) return false;
    // A doubled distance of 1 admits the single middle column of an odd width or either of the two
    // middle columns of an even one.
    if (p.level == 3 && std::abs(2 * c - b.centreCol2) > 1) return false;
    // The rule is about the board as it would be afterwards, so the beetle is tried on a copy and
    // the real board changes only in put.
    Board tried = b;
    tried.at(c, r) = kBeetle;
    return tried.beetleWaysOpen();
  };
  auto put = [&](int c, int r) { b.at(c, r) = kBeetle; };
  return placeSome(cand, p.beetles, true, rng, b, ok, put) == p.beetles;
}

bool placeBlockers(Board& b, const Plan& p, int kind, int count, LevelRng& rng) {
  if (!count) return true;
  const int cells = b.cellCount();
  std::vector<std::pair<int, int>> cand;
  for (int c = 2; c <= 20; ++c) {
    if (!b.top[c]) continue;
    const int n = b.bot[c] - b.top[c] + 1;
    for (int r = b.top[c]; r <= b.bot[c]; ++r) {
      const int below = b.bot[c] - r;
      // Early stones sit low so the cells they hold empty stay few; doors never on a run's end.
      int maxBelow = p.stage <= 2 ? 2 : std::max(2, n / 2);
      if (p.level == 7) maxBelow = 1;  // the first stones sit one cell above the bottom
      // Distance from the bottom of the column: doors need at least one cell below them, stones do
      // so only in stage 1. From level 11 on a stone may stand on the last cell.
      const int minBelow = kind == kDoor ? 1 : (p.stage >= 3 ? 0 : (p.level <= 10 ? 1 : 0));
      if (below < minBelow || below > maxBelow) continue;
      cand.push_back({c, r});
    }
  }
  // Total of the cells lying below blockers, each measured to the bottom of its column.
  auto held = [&] {
    int n = 0;
    for (int c = 2; c <= 20; ++c)
      for (int r = 3; r <= 13; ++r)
        if (b.blocker(c, r)) n += b.bot[c] - r;
    return n;
  };
  auto ok = [&](int c, int r) {
    if (!b.plain(c, r) || b.columnHasBlocker(c) || b.columnHas(c, kBeetle)) return false;
    if (p.stage <= 3 && (b.columnHasBlocker(c - 1) || b.columnHasBlocker(c + 1))) return false;
    // Neighbours that can clear a line next to it crack it.
    const int hitters = (b.plain(c - 1, r) && b.windows(c - 1, r, true) > 0) +
                        (b.plain(c + 1, r) && b.windows(c + 1, r, true) > 0) +
                        (b.plain(c, r - 1) && b.windows(c, r - 1, true) > 0);
    // Left, right and upper neighbours are counted, the lower one is not. Asking for two leaves a
    // second way to crack the blocker when one side is hard to use.
    if (hitters < 2) return false;
    // Here other blockers do not spoil a window; the door just has to lie on two straight runs of
    // three board cells.
    if (kind == kDoor && b.windows(c, r, false) < 2) return false;
    // Keeps the cells held below blockers to a quarter of the board, counting the new blocker
    // before it is placed. On 60 cells a total of 15 passes and 16 is refused.
    if (4 * (held() + b.bot[c] - r) > cells) return false;
    Board tried = b;
    tried.at(c, r) = kind;
    return tried.beetleWaysOpen();
  };
  auto put = [&](int c, int r) { b.at(c, r) = kind; };
  return placeSome(cand, count, true, rng, b, ok, put) == count;
}

// The enumerators are picked by casting a random number from 0 to 6, so a new pattern also needs a
// wider range in placeMoss.
enum class MossPattern { Blob, Bottom, Ring, Rows, Columns, Diagonal, Scatter };

// Cells sorted by how much the pattern wants moss there; the jitter is mirror-symmetric.
bool placeMoss(Board& b, const Plan& p, LevelRng& rng) {
  const int cells = b.cellCount();
  // A target, not a promise: at least one cell is wanted, but too few suitable cells leave the
  // board with less.
  const int want = std::max(1, static_cast<int>(std::lround(cells * p.mossShare)));
  MossPattern pattern = static_cast<MossPattern>(rng.range(0, 6));
  if (p.level == 1) pattern = MossPattern::Blob;
  const int phase = rng.range(0, 2);
  // One salt per board. The jitter seeds a fresh generator from it and the cell, using the smaller
  // of the column and its mirror, so both halves get equal values and the visiting order does not
  // matter.
  const std::uint64_t salt = rng.next();
  auto jitter = [&](int c, int r) {
    LevelRng h(salt ^ (static_cast<std::uint64_t>(std::min(c, b.mirror(c)) * 31 + r) * 0x9E3779B97F4A7C15ull));
    return h.unit();
  };
  // Depth: steps to the nearest cell outside the board, for the ring pattern.
  auto depth = [&](int c, int r) {
    // Searches outwards along diamonds of growing step distance and returns at the first miss, so
    // edge cells score 1. For d = 2 and k = 1 it probes (1, -1) and (1, 1).
    for (int d = 1; d < 10; ++d)
      for (int k = -d; k <= d; ++k)
        for (int sgn : {-1, 1}) {
          const int dx = k, dy = sgn * (d - std::abs(k));
          if (!b.cell(c + dx, r + dy)) return d;
        }
    return 10;
  };
  struct Scored {
    double score;
    int c, r;
  };
  std::vector<Scored> list;
  // Stages 3 and 4 get one boost, 5 and 6 two, 7 and 8 three, 9 and 10 four.
  int hiddenBoosts = p.stage >= 3 ? 1 + (p.stage - 3) / 2 : 0;
  for (int c = 2; c <= 20; ++c) {
    for (int r = 3; r <= 13; ++r) {
      if (!b.plain(c, r)) continue;
      const bool hidden = b.belowBlocker(c, r);
      if (hidden && p.stage < 3) continue;
      // Cells under a blocker are let through without an open line, since breaking the blocker may
      // give them one. The next test still asks for a line that ignores blockers.
      if (b.windows(c, r, true) < 1 && !hidden) continue;
      if (b.windows(c, r, false) < (p.stage <= 2 ? 2 : 1)) continue;
      // Judged on the board without moss. Moss is written only after the whole list is sorted, so
      // no cell's verdict depends on cells visited before it.
      if (clearingLines(b.v, c, r) < mossLinesNeeded(b.v, c, r)) continue;
      const double dx = (2.0 * c - b.centreCol2) / 2, dy = (2.0 * r - b.centreRow2) / 2;
      double s = 0;
      switch (pattern) {
        case MossPattern::Blob: s = -(dx * dx + 1.4 * dy * dy); break;
        case MossPattern::Bottom: s = -4.0 * (b.bot[c] - r) - 0.1 * std::abs(dx); break;
        case MossPattern::Ring: s = -4.0 * depth(c, r); break;
        case MossPattern::Rows: s = ((r + phase) % 2 ? 6.0 : 0.0) - 0.2 * std::abs(dy); break;
        // Uses the distance from the axis, not the column number, so the stripes mirror. The added
        // 0.5 turns the half steps of even widths into whole numbers.
        case MossPattern::Columns: s = ((static_cast<int>(std::abs(dx) + 0.5) + phase) % 2 ? 6.0 : 0.0) - 0.2 * std::abs(dy); break;
        case MossPattern::Diagonal: s = ((static_cast<int>(std::abs(dx)) + r + phase) % 3 == 0 ? 6.0 : 0.0); break;
        case MossPattern::Scatter: s = 0; break;
      }
      // From stage 3 a few stones hide moss right below them: break the stone to reach it.
      if (hidden && p.stage >= 3 && b.value(c, r - 1) == kStone && hiddenBoosts > 0) {
        // Outweighs every pattern score, so these cells sort to the front. Columns are scanned
        // left to right, so the leftmost matching cells use up the boosts.
        s += 1000;
        --hiddenBoosts;
      }
      list.push_back({s + 2.0 * jitter(c, r), c, r});
    }
  }
  // Equal scores fall back to column and row. Without that, std::sort could order ties differently
  // between libraries and the same seed would give different levels.
  std::sort(list.begin(), list.end(), [](const Scored& a, const Scored& z) {
    return a.score != z.score ? a.score > z.score : (a.c != z.c ? a.c < z.c : a.r < z.r);
  });
  const int n = std::min(want, static_cast<int>(list.size()));
  for (int k = 0; k < n; ++k) b.at(list[k].c, list[k].r) = kMoss;
  return n >= 1;
}

LevelQuota quotasFor(const Plan& p, const Board& b) {
  int moss = 0;
  for (int x : b.v) moss += x == kMoss;
  const double m = static_cast<double>(moss) / b.cellCount();
  // More moss means smaller quotas. Stage 5, position 7 with 38% moss gives 20 * 0.772 = 15.44:
  // kinds 1 and 2 get 8, the rest 15, and zeroing kinds 2 and 5 leaves 8, 0, 15, 15, 0.
  const double major = (6 + 3 * (p.stage - 1) + (p.position - 1) / 3) * (1 - 0.6 * m);
  LevelQuota q{};
  for (int k = 1; k <= 5; ++k) q[k - 1] = static_cast<int>(std::lround(k <= 2 ? major / 2 : major));
  std::vector<int> zero = kZeroKinds[p.position - 1];
  if (p.level == 6) zero = {1, 2, 3};  // the first moss-only slot still asks for kinds 4 and 5
  if (p.level == 1) zero.push_back(4);  // level 1 never makes kind 4
  for (int k : zero) q[k - 1] = 0;
  for (int& x : q) x = std::min(x, 40);
  return q;
}

}  // namespace

// The result depends on the three arguments alone, so any attempt can be repeated later;
// buildLevelKit does this for its error message.
LevelDesign designLevel(int level, int attempt, std::uint64_t masterSeed) {
  const Plan p = planFor(level);
  LevelRng rng(masterSeed ^ (static_cast<std::uint64_t>(level) << 32) ^ static_cast<std::uint64_t>(attempt) * 0x2545F4914F6CDD1Dull);
  // This draw is discarded on purpose of position: removing it shifts all later draws and changes
  // the levels a seed produces.
  rng.next();
  Board b = placeShape(outlineFor(p, rng), level);
  LevelDesign d;
  d.level = level;
  // A failed placement still returns a design; the validator then rejects it and we retry.
  if (placeBeetles(b, p, rng) && placeBlockers(b, p, kStone, p.stones, rng) && placeBlockers(b, p, kDoor, p.doors, rng))
    placeMoss(b, p, rng);
  d.grid = b.v;
  // Has to follow placeMoss, because the quotas shrink with the moss actually on the board.
  d.quota = quotasFor(p, b);
  return d;
}

// With an empty list any warning makes acceptable() refuse a design, so the search goes on looking
// for one without warnings.
std::vector<std::string> allowedWarnings(int) { return {}; }

namespace {

// Whether the design places everything its plan asks for (the validator cannot know the plan).
bool meetsPlan(const LevelCheck& c) {
  // Compares with the counts the checker read back from the encoded bytes, not with what the
  // placers reported.
  const Plan p = planFor(c.facts.level);
  return c.facts.beetles == p.beetles && c.facts.stones == p.stones && c.facts.doors == p.doors && c.facts.moss > 0;
}

bool acceptable(const LevelCheck& c) {
  if (!c.errors.empty() || !meetsPlan(c)) return false;
  const std::vector<std::string> allowed = allowedWarnings(c.facts.level);
  for (const Finding& w : c.warnings)
    if (std::find(allowed.begin(), allowed.end(), w.id) == allowed.end()) return false;
  return true;
}

}  // namespace

namespace {

// Compares only which cells exist; two boards that differ just in stones or moss count as the
// same.
bool sameOutline(const LevelGrid& a, const LevelGrid& b) {
  for (int i = 0; i < kGridInts; ++i)
    if ((a[i] == kNoCell) != (b[i] == kNoCell)) return false;
  return true;
}

}  // namespace

LevelKit buildLevelKit(std::uint64_t masterSeed) {
  constexpr int kAttempts = 400;
  LevelKit kit;
  std::vector<int> quotaInts;
  LevelGrid previous{};
  // No real outline matches an empty board, so level 1 is not held back by the comparison.
  previous.fill(kNoCell);
  for (int level = 1; level <= kLevelCount; ++level) {
    std::string bestBytes;
    LevelCheck best;
    LevelQuota bestQuota{};
    bool have = false;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      const LevelDesign d = designLevel(level, attempt, masterSeed);
      if (sameOutline(d.grid, previous)) continue;  // two levels in a row never share a board
      std::string bytes = encodeInts(d.grid.data(), kGridInts);
      LevelCheck check = checkLevelFile(level, bytes, d.quota);
      // Errors rule a design out. After that, meeting the plan beats any number of warnings, and
      // fewer warnings decide between equals; ties keep the earlier attempt. If no attempt is
      // acceptable, the best one found here is still used.
      const bool better = check.errors.empty() &&
                          (!have || (meetsPlan(check) && !meetsPlan(best)) ||
                           (meetsPlan(check) == meetsPlan(best) && check.warnings.size() < best.warnings.size()));
      if (better) {
        best = check, bestBytes = bytes, bestQuota = d.quota, have = true;
      }
      if (acceptable(check)) break;
    }
    if (!have) {
      // Rebuilds the last attempt just to name an error. That attempt may have been skipped for
      // its outline and have no errors, so the detail is optional.
      const LevelCheck last = checkLevelFile(level, encodeInts(designLevel(level, kAttempts - 1, masterSeed).grid.data(), kGridInts), {});
      throw std::runtime_error("level " + std::to_string(level) + ": no design without errors" +
                               (last.errors.empty() ? "" : " (" + last.errors[0].id + " " + last.errors[0].detail + ")"));
    }
    const std::vector<int> ints = decodeInts(bestBytes);
    // Carries the chosen board, not the last one tried, into the next level's outline comparison.
    std::copy(ints.begin(), ints.end(), previous.begin());
    kit.levelBytes.push_back(bestBytes);
    kit.checks.push_back(best);
    quotaInts.insert(quotaInts.end(), bestQuota.begin(), bestQuota.end());
  }
  kit.quotaBytes = encodeInts(quotaInts.data(), static_cast<int>(quotaInts.size()));
  const std::vector<Finding> quotaErrors = checkQuotaFile(kit.quotaBytes);
  // The levels have their retries, the finished table has none, so the first finding ends the
  // build.
  if (!quotaErrors.empty()) throw std::runtime_error("quota table: " + quotaErrors[0].id + " " + quotaErrors[0].detail);
  return kit;
}

std::string levelReport(const LevelKit& kit) {
  std::string out;
  for (const LevelCheck& c : kit.checks) {
    out += reportLine(c) + "\n";
    for (const Finding& w : c.warnings) out += "    " + w.id + " " + w.detail + "\n";
  }
  // Zero stands for not seen yet and is printed as L0 if the kit holds no such piece.
  int firstBeetle = 0, firstStone = 0, firstDoor = 0;
  for (int s = 1; s <= 10; ++s) {
    int cells = 0, moss = 0, beetles = 0, stones = 0, doors = 0, warnings = 0;
    // Stage 3 covers levels 21..30. The size test lets a kit with fewer levels be reported, with
    // the missing ones adding nothing.
    for (int L = 10 * (s - 1) + 1; L <= 10 * s && L <= static_cast<int>(kit.checks.size()); ++L) {
      const LevelFacts& f = kit.checks[L - 1].facts;
      cells += f.cells, moss += f.moss, beetles += f.beetles, stones += f.stones, doors += f.doors;
      warnings += static_cast<int>(kit.checks[L - 1].warnings.size());
      if (f.beetles && !firstBeetle) firstBeetle = L;
      if (f.stones && !firstStone) firstStone = L;
      if (f.doors && !firstDoor) firstDoor = L;
    }
    char buf[200];
    std::snprintf(buf, sizeof buf, "stage %2d: cells %4d moss %4d beetles %2d stones %2d doors %2d warnings %d\n", s,
                  cells, moss, beetles, stones, doors, warnings);
    out += buf;
  }
  out += "first beetle L" + std::to_string(firstBeetle) + ", first stone L" + std::to_string(firstStone) +
         ", first door L" + std::to_string(firstDoor) + "\n";
  return out;
}

}  // namespace kit
