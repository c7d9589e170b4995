// The 1024 x 768 display, windowed or full screen as the settings say.
#pragma once

extern int gHwnd;

void initGraphicsMode();
void toggleFullscreen();
