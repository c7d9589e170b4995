// Move search over the resting items, laid out on the 48-pixel grid they rest on.
#include "tools/harness/board_moves.h"

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "match3/board_model.h"
#include "match3/hints_shuffle.h"
#include "match3/powerups.h"

namespace harness {
namespace {

constexpr int kGridW = 40, kGridH = 40;
constexpr int kBombRadius = 110;
constexpr int kLongestChain = 14;
constexpr int kChainVisits = 40000;

bool isColour(int kind) { return kind >= 1 && kind <= 5; }
bool isBlocker(int kind) { return kind == kKindStone || kind == kKindDoor; }
// Kinds the swap line test counts, each only with its own kind.
bool linesWith(int kind) { return kind >= 1 && kind <= 998 && kind != kKindBeetle && !isBlocker(kind); }

// The resting items by grid position, and what lies around them.
struct Board {
  std::array<std::array<int, kGridH>, kGridW> at{};  // item slot, 0 none
  std::vector<int> items;                           // resting items, slot order
  std::vector<int> mossColumnsTopY;                 // per grid column: topmost moss y, or a large value
  std::vector<int> beetleColumnsY;                  // per grid column: lowest beetle y, or -1

  static bool inGrid(int c, int r) { return c >= 0 && r >= 0 && c < kGridW && r < kGridH; }

  Board() : mossColumnsTopY(kGridW, 1 << 20), beetleColumnsY(kGridW, -1) {
    for (int i = 1; i < kItemTableSize; ++i) {
      if (itemA[i] <= 0 || itemA[i] >= kKindExitMarker || itemFalling[i] != 0) continue;
      const int c = columnOfCellX(itemX[i]), r = rowOfCellY(itemY[i]);
      if (!inGrid(c, r) || cellXOfColumn(c) != itemX[i] || cellYOfRow(r) != itemY[i]) continue;
      at[c][r] = i;
      items.push_back(i);
      if (itemA[i] == kKindBeetle) beetleColumnsY[c] = std::max(beetleColumnsY[c], itemY[i]);
    }
    for (int c = 1; c <= kCellSlots; ++c) {
      if (cellActive[c] == 0 || cellMoss[c] != 1) continue;
      const int col = columnOfCellX(cellX[c]);
      if (col >= 0 && col < kGridW) mossColumnsTopY[col] = std::min(mossColumnsTopY[col], cellY[c]);
    }
  }

  // The item lies below moss, or below a beetle, in its column.
  bool belowMoss(int item) const { return mossColumnsTopY[columnOfCellX(itemX[item])] < itemY[item]; }
  bool belowBeetle(int item) const {
    const int lowest = beetleColumnsY[columnOfCellX(itemX[item])];
    return lowest >= 0 && lowest < itemY[item];
  }

  int itemAt(int x, int y) const {
    if ((x + 16) % kCellPitch != 0 || (y + 20) % kCellPitch != 0) return 0;
    const int c = columnOfCellX(x), r = rowOfCellY(y);
    return inGrid(c, r) ? at[c][r] : 0;
  }
  int neighbour(int item, int d) const {
    static constexpr int dx[] = {kCellPitch, -kCellPitch, 0, 0}, dy[] = {0, 0, kCellPitch, -kCellPitch};
    return itemAt(itemX[item] + dx[d], itemY[item] + dy[d]);
  }
};

bool onMoss(int item) {
  const int c = itemCell[item];
  return c >= 1 && c <= kCellSlots && cellActive[c] != 0 && cellMoss[c] == 1;
}

// The worth of clearing a set of items (bombs among them blast their surroundings too).
class Scorer {
 public:
  Scorer(const Board& board, const BoardGoals& goals) : board_(board), goals_(goals) {}

  struct Worth {
    int score = 0;
    int moss = 0;
  };
  Worth score(const std::vector<int>& picked, const std::array<int, 2>* kindSwap = nullptr) const {
    std::set<int> cleared(picked.begin(), picked.end());
    for (int item : picked) {
      if (itemA[item] != kKindBomb) continue;
      for (int other : board_.items) {
        const int dx = itemX[other] - itemX[item], dy = itemY[other] - itemY[item];
        if (dx * dx + dy * dy <= kBombRadius * kBombRadius) cleared.insert(other);
      }
    }
    std::array<int, 6> quota = goals_.quotaLeft;
    std::set<int> blockers;
    int total = 0, moss = 0;
    for (int item : cleared) {
      int kind = itemA[item];
      if (kindSwap && item == (*kindSwap)[0]) kind = itemA[(*kindSwap)[1]];
      else if (kindSwap && item == (*kindSwap)[1]) kind = itemA[(*kindSwap)[0]];
      if (isBlocker(kind)) {
        blockers.insert(item);
        continue;
      }
      total += 1;
      if (onMoss(item)) {
        total += 20;
        ++moss;
      }
      if (isColour(kind) && quota[kind] > 0) {
        --quota[kind];
        total += 4;
      }
      if (board_.belowMoss(item)) total += 2;    // the moss above gets new items
      if (board_.belowBeetle(item)) total += 8;  // a beetle comes down toward its exit
      for (int d = 0; d < 4; ++d) {
        const int n = board_.neighbour(item, d);
        if (n > 0 && isBlocker(itemA[n])) blockers.insert(n);
      }
    }
    total += 6 * static_cast<int>(blockers.size());
    total += 2 * std::max<int>(0, static_cast<int>(picked.size()) - 3);
    return {total, moss};
  }

 private:
  const Board& board_;
  const BoardGoals& goals_;
};

// Keeps the best candidate; equal scores are settled by a seeded coin.
class Best {
 public:
  explicit Best(std::uint32_t seed) : rng_(seed) {}
  void offer(BoardMove::Input input, const std::vector<int>& items, Scorer::Worth worth) {
    if (worth.score < best_.score) return;
    if (worth.score == best_.score && best_.input != BoardMove::Input::None && (rng_() & 1u) == 0) return;
    best_.input = input;
    best_.items = items;
    best_.score = worth.score;
    best_.moss = worth.moss;
  }
  BoardMove take() { return best_; }

 private:
  std::mt19937 rng_;
  BoardMove best_;
};

// What every search starts from: the resting board, its scoring, and its bombs, each of which
// a press sets off on its own in every game type.
struct Search {
  Board board;
  Scorer scorer;
  Best best;
  Search(const BoardGoals& goals, std::uint32_t seed) : scorer(board, goals), best(seed) {
    for (int item : board.items) {
      if (itemA[item] == kKindBomb) best.offer(BoardMove::Input::Click, {item}, scorer.score({item}));
    }
  }
};

}  // namespace

BoardMove bestChainMove(const BoardGoals& goals, std::uint32_t seed) {
  Search search(goals, seed);
  // Plain references: lambdas below use them, and not every compiler lets them capture bindings.
  Board& board = search.board;
  Scorer& scorer = search.scorer;
  Best& best = search.best;
  std::vector<int> path;
  std::vector<char> inPath(kItemTableSize, 0);
  int visits = 0;
  // Bombs and wildcards fit any chain; the first colour fixes the chain's kind.
  std::function<void(int)> extend = [&](int kind) {
    if (++visits > kChainVisits) return;
    if (path.size() >= 3) best.offer(BoardMove::Input::Drag, path, scorer.score(path));
    if (path.size() >= kLongestChain) return;
    for (int d = 0; d < 4; ++d) {
      const int n = board.neighbour(path.back(), d);
      if (n == 0 || inPath[n]) continue;
      const int k = itemA[n];
      const bool joker = k == kKindBomb || k == kKindWildcard;
      if (!joker && !(isColour(k) && (kind == 0 || k == kind))) continue;
      path.push_back(n);
      inPath[n] = 1;
      extend(joker ? kind : k);
      inPath[n] = 0;
      path.pop_back();
    }
  };
  std::vector<int> starts;
  for (int item : board.items) {
    if (isColour(itemA[item]) || itemA[item] == kKindWildcard) starts.push_back(item);
  }
  std::shuffle(starts.begin(), starts.end(), std::mt19937(seed));
  // Each start gets its share of the search, so a wide region of one kind cannot eat it all.
  const int share = starts.empty() ? 0 : std::max(200, kChainVisits / static_cast<int>(starts.size()));
  for (int start : starts) {
    visits = kChainVisits - share;
    path = {start};
    inPath[start] = 1;
    extend(itemA[start] == kKindWildcard ? 0 : itemA[start]);
    inPath[start] = 0;
  }
  return best.take();
}

BoardMove bestGroupMove(const BoardGoals& goals, std::uint32_t seed) {
  Search search(goals, seed);
  auto& [board, scorer, best] = search;
  std::vector<char> seen(kItemTableSize, 0);
  for (int start : board.items) {
    const int kind = itemA[start];
    if (seen[start] || !(isColour(kind) || kind == kKindWildcard)) continue;
    std::vector<int> group{start};
    seen[start] = 1;
    for (std::size_t k = 0; k < group.size(); ++k) {
      for (int d = 0; d < 4; ++d) {
        const int n = board.neighbour(group[k], d);
        if (n > 0 && !seen[n] && itemA[n] == kind) {
          seen[n] = 1;
          group.push_back(n);
        }
      }
    }
    if (group.size() < 3) continue;
    const Scorer::Worth worth = scorer.score(group);
    // Any member selects the whole group; press the one on the lowest slot, which the game's
    // flood reaches best.
    const int press = *std::min_element(group.begin(), group.end());
    best.offer(BoardMove::Input::Click, {press}, worth);
  }
  return best.take();
}

BoardMove bestSwapMove(const BoardGoals& goals, std::uint32_t seed) {
  Search search(goals, seed);
  auto& [board, scorer, best] = search;
  for (int a : board.items) {
    if (!isColour(itemA[a])) continue;
    for (int d : {0, 2}) {  // right and below: every pair once
      const int b = board.neighbour(a, d);
      if (b == 0 || !isColour(itemA[b]) || itemA[b] == itemA[a]) continue;
      auto kindAt = [&](int item) { return item == a ? itemA[b] : item == b ? itemA[a] : itemA[item]; };
      std::set<int> lines;
      for (int centre : {a, b}) {
        const int kind = kindAt(centre);
        for (int axis : {0, 2}) {  // horizontal (right/left), vertical (down/up)
          std::vector<int> run{centre};
          for (int dir : {axis, axis + 1}) {
            for (int n = board.neighbour(centre, dir); n > 0 && linesWith(kindAt(n)) && kindAt(n) == kind;
                 n = board.neighbour(n, dir)) {
              run.push_back(n);
            }
          }
          if (run.size() >= 3) lines.insert(run.begin(), run.end());
        }
      }
      if (lines.empty()) continue;
      const std::array<int, 2> swapped{a, b};
      const std::vector<int> cleared(lines.begin(), lines.end());
      best.offer(BoardMove::Input::Drag, {a, b}, scorer.score(cleared, &swapped));
    }
  }
  return best.take();
}

BoardMove bestMove(int gameType, const BoardGoals& goals, std::uint32_t seed) {
  switch (gameType) {
    case 1: return bestChainMove(goals, seed);
    case 2: return bestGroupMove(goals, seed);
    case 3: return bestSwapMove(goals, seed);
    default: return {};
  }
}

int bestSingleTarget(const BoardGoals& goals) {
  const Board board;
  int best = 0, bestValue = -1;
  for (int item : board.items) {
    const int kind = itemA[item];
    if (kind == kKindBeetle) continue;
    int value = onMoss(item) ? 30 : isBlocker(kind) ? 20 : isColour(kind) && goals.quotaLeft[kind] > 0 ? 5 : 1;
    if (board.belowBeetle(item)) value += 10;
    if (value > bestValue) {
      bestValue = value;
      best = item;
    }
  }
  return best;
}

bool boardAtRest() {
  if (gSettled != 1 || swapProgress != 0 || selCount != 0 || gShuffleRadius != 0 || gPuTargeting != 0) return false;
  for (int i = 1; i < kItemTableSize; ++i) {
    if (itemA[i] > 0 && itemA[i] < kKindExitMarker && itemFalling[i] != 0) return false;
  }
  return true;
}

}  // namespace harness
