// The falling pass: loose items move down their columns and land, beetles that reach the
// bottom of their column leave the board, and items are linked to the cells they stand on.
#pragma once

// Once per game frame, first in the board logic. Sets gSettled.
void Match3_FallItems();
