// The end of a level: the completion test, the win sequence with its score panel, and the
// confirmation that records the level and moves on.
#pragma once

extern int winTimeBonus;     // time bonus of the finished level
extern int winBonusMinutes;  // the minute limit shown with it, 0 for none
extern int winNewBest;       // 1 when the level time is a new best time
extern int winBestBonus;     // 2000 with a new best time, else 0

// Sets gLevelEnd to 1 once the board has no moss left and every item quota is met.
void checkLevelDone();
// Once per game-screen frame (also while paused): the win sequence driven by gLevelEnd.
void screenWin();
// Time bonus for a level time in seconds, and the minute limit it was earned under (0 for none).
int timeBonusFor(int seconds, int* minutes);
