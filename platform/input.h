// Keyboard, mouse and window events, as of the last pump (the end of waitTimer).
#pragma once

// Windows virtual-key codes the game reads.
enum : int {
  kVkBackspace = 8,
  kVkTab = 9,
  kVkEnter = 13,
  kVkEscape = 27,
  kVkSpace = 32,
  kVk1 = 49,
  kVk2 = 50,
  kVk3 = 51,
  kVkF1 = 112,
  kVkF2 = 113,
  kVkF3 = 114,
  kVkF4 = 115,
  kVkF5 = 116,
  kVkF6 = 117,
};

// Presses since the last call for that key (auto-repeat never counts), then cleared.
int keyHit(int vk);
// 1 while held.
int keyDown(int vk);
// The next typed character (1..255; Backspace 8, Enter 13), 0 when none.
int getChar();
// Clears held keys, hit counts and typed characters (not the mouse).
void flushKeys();

// Logical coordinates, not clamped to the screen.
int mouseX();
int mouseY();
// Buttons: 1 left, 2 right, 3 middle. Presses since the last call, then cleared.
int mouseHit(int button);
int mouseDown(int button);
// Wheel notches since the last call; away from the player is positive.
int mouseZSpeed();
// 1 when the window's close was asked for since the last call.
int appTerminateHit();

// Window events: 257 the window lost activation, 258 it was activated again while not minimised.
constexpr int kEventSuspend = 257;
constexpr int kEventResume = 258;
int peekEvent();
int pollEvent();
int currentEventId();
