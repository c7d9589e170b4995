// Choosing a move by reading the board tables only: the best chain, group or swap on the resting
// items, scored by the moss it scrubs, the quotas it serves, the stones and doors it hits and its
// size. Nothing here writes a table or calls a rule of the game.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace harness {

struct BoardMove {
  enum class Input { None, Drag, Click };
  Input input = Input::None;
  // Item slots: the chain in drag order, the pressed item, or the two items of a swap (drag
  // from the first onto the second).
  std::vector<int> items;
  int score = 0;
  int moss = 0;  // moss cells it scrubs
};

// What the scoring weighs besides the board: items still to clear per kind (1..5).
struct BoardGoals {
  std::array<int, 6> quotaLeft{};
};

// The best move of each game type's input; Input::None when the board offers none. `seed`
// only breaks ties between equal scores.
BoardMove bestChainMove(const BoardGoals& goals, std::uint32_t seed);
BoardMove bestGroupMove(const BoardGoals& goals, std::uint32_t seed);
BoardMove bestSwapMove(const BoardGoals& goals, std::uint32_t seed);
// Game type as the profile stores it: 1 chain, 2 group, 3 swap.
BoardMove bestMove(int gameType, const BoardGoals& goals, std::uint32_t seed);

// The item worth a single hit (a strike): one on moss first, then a stone or door, then one a
// quota needs. 0 when the board holds no item.
int bestSingleTarget(const BoardGoals& goals);

// Nothing falls, no swap, selection, shuffle wave or power-up runs: the board waits for input.
bool boardAtRest();

}  // namespace harness
