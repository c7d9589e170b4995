// The popup layer's state, read by the shell's developer overlay and by every screen.
#pragma once

extern int gStatePopup;      // id of the popup shown, 0 for none
extern int gRunPopup;        // 0 closed, 1..15 opening or closing, 16 open
extern int gPopupDirection;  // 1 opening, 2 closing
extern int gPopupLayer;      // 1 screen buttons, 2 popup buttons
