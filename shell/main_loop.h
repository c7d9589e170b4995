// The 40 Hz main loop: input snapshot, window events, the frame driver.
#pragma once

extern int gMainTimer, gClockTimer, gFpsTimer;

// One pass: clear, snapshot, frame, developer hint line, flip, wait for the frame timer.
void runOnePass();
void runMainLoop();
void pollInput();
void runScreenFrame();
void countFps();
// What opening the exit question saves: the settings, and the current profile on the roadmap,
// story page or game screen (a running level is suspended first).
void saveForExit();
