// The small popups: options, credits, exit question, new-game and resume questions, the in-game
// menu and the roadmap help. Each draws itself and handles its buttons and keys for one frame.
#pragma once

void optionsPopup();      // 100
void creditsPopup();      // 101
void exitQuestion();      // 99
void newGameQuestion();   // 432
void resumeQuestion();    // 107
void ingameMenu();        // 298
void roadmapHelpPopup();  // 112
