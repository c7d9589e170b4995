// Definitions of the popup layer's state.
#include "frontend/popup_state.h"

int gStatePopup = 0;
int gRunPopup = 0;
int gPopupDirection = 0;
int gPopupLayer = 1;
