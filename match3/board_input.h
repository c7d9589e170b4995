// Board input of the three game types (chain, group, swap), the swap animation with its line
// test, the swapped pair's drawing and the breaking of lines on a fresh swap board.
#pragma once

// Chain mode: drag over neighbours of one kind, step back to cut, release to resolve.
void Match3_InputChain();
// Group mode: a press selects the pressed item with its connected group of one kind.
void Match3_InputGroup();
// Swap mode: select an item, then a neighbour, to start a swap.
void Match3_InputSwap();
// Moves a running swap on and, once the board may be tested, runs the line test.
void Match3_AnimateSwap();
// Selects every line of three resting equal kinds; at the meeting point of a swap it commits
// the swap or sends the two items back.
void Match3_FindSwapLines();
// Draws the selected item and its swap partner, swelling and glowing, at their offsets.
void Match3_DrawSwapPair();
// Drops the swap selection once its item left the board or a new item took its slot; a running
// swap whose item left stops at once, so nothing is ever swapped into such a slot.
void dropLeftSwapItems();
// Re-rolls kinds until a new swap board holds no line of three.
void Match3_BreakStartLines();

// Shared by the input files.
namespace board_input {

// Game frames at the start of a level in which nothing is under the pointer.
constexpr int kBlindFrames = 150;
constexpr int kHoverGlow = 9;
// Directions from one item to its neighbour, as cellArrow stores them.
constexpr int kRight = 1, kLeft = 2, kDown = 3, kUp = 4;

// The gate all board input shares: settled board, level running, no power-up, popup or wave.
bool inputOpen();
// Kinds the chain and group input can pick: colours, bombs and wildcards.
bool connectCandidate(int kind);
// The item's pick mask overlaps the pointer's probe, from game frame 151 on.
bool underPointer(int item);
// Lights the hover glow on the item's cell.
void glowUnder(int item);
// 1 right, 2 left, 3 below, 4 above when `to` is that orthogonal neighbour of `from`, else 0.
int directionTo(int from, int to);
// Writes a cell field of the item's cell; an item on no cell has nothing to write.
void setCellMark(int item, int value);
void setCellArrow(int item, int value);
// Appends the item to the selection and marks it; false (and nothing changed) when full.
bool appendToSelection(int item);
// A bomb taken alone: position 3 of the selection, resolved this frame.
void selectLoneBomb(int item);

}  // namespace board_input
