// Floating point texts over the board, the level clock and the hh:mm:ss time format.
#pragma once

#include <array>
#include <string>

constexpr int kFloatingTextSlots = 20;  // slots 1..20
constexpr int kFloatingTextLife = 45;   // a text is freed when its age reaches this

extern std::array<int, kFloatingTextSlots + 1> ftX, ftY, ftAge;
extern std::array<std::string, kFloatingTextSlots + 1> ftText;

// The clock timer's tick count when the level clock last counted a second.
extern int gClockLastTick;

// Shows a text with its top-left at (x, y); with every slot in use it replaces slot 20.
int addFloatingText(int x, int y, const std::string& text);
// Ages, raises and draws the live texts; leaves the draw alpha as found.
int drawFloatingTexts();
int clearFloatingTexts();
// Adds one second to the current profile's time when the clock timer ticked since the last call.
int tickLevelClock();
// Seconds as hh:mm:ss; more than 99 hours widens the hours.
std::string formatTime(int seconds);
