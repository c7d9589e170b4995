// The screen machine: one screen at a time, changed with a fade through black.
#pragma once

#include <functional>

extern int gNextScreenArg;

// Asks for a change to `target` (argument: the splash page for -2, else 0). The current screen
// keeps running while the fade-out darkens it.
void changeScreen(int target, int argument);
// Once per frame, before the current screen's frame function; runs the target's prepare at the
// dark end of a fade-out and sets the draw colour to the fade level.
void updateScreenFade();
void startFadeIn();

// Each screen registers its prepare (given the request's argument) and its frame function.
using ScreenPrepare = std::function<void(int argument)>;
using ScreenFrame = std::function<void()>;
void registerScreen(int id, ScreenPrepare prepare, ScreenFrame frame);
// Runs the prepare of `id`; a screen without one just becomes current and fades in.
void prepareScreen(int id, int argument);
// Runs the frame function of the current screen, if it has one.
void runCurrentScreenFrame();
