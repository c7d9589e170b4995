// Group mode: a press selects the pressed item with every item of its kind connected to it,
// and the group is resolved in the same frame.
#include "match3/board_input.h"
#include "match3/board_model.h"
#include "match3/hints_shuffle.h"
#include "shell/game_state.h"

using namespace board_input;

namespace {

constexpr int kFloodPasses = 7;

// Grows the selection by same-kind neighbours. Items added in a pass are expanded later in the
// same pass only when their slot lies above the one being expanded, so a long group reached in
// falling slot order is taken only in part.
void floodGroup() {
  const int bound = itemScanBound();
  for (int pass = 1; pass <= kFloodPasses; ++pass) {
    for (int c = 1; c <= bound; ++c) {
      if (itemSelected[c] != 1 || itemA[c] <= 0) continue;
      for (int d = 1; d <= bound; ++d) {
        if (itemA[d] != itemA[c] || itemSelected[d] != 0 || directionTo(c, d) == 0) continue;
        appendToSelection(d);
      }
    }
  }
}

void pressOn(int i) {
  gIdleFrames = 0;
  if (itemA[i] == kKindBomb) {
    selectLoneBomb(i);
  } else {
    appendToSelection(i);
    floodGroup();
  }
  selResolve = 1;
}

}  // namespace

void Match3_InputGroup() {
  selResolve = 0;
  if (!inputOpen()) return;
  const int bound = itemScanBound();
  for (int i = 1; i <= bound; ++i) {
    if (!connectCandidate(itemA[i]) || !underPointer(i)) continue;
    glowUnder(i);
    // An item the group already took is not pressed a second time.
    if (gMouseDown == 1 && gMouseHeld == 1 && itemSelected[i] == 0) pressOn(i);
  }
}
