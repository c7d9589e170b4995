// Process, timers, random numbers and diagnostics.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// --- Process ---
void setAppTitle(const std::string& title);
const std::string& appTitle();
// Takes the exclusive lock file for `name` for the life of the process. When another process
// holds it, the program ends at once with exit code 0, without a window or a message.
void ensureSingleInstance(const std::string& name);
// 1 once SIGINT or SIGTERM arrived.
int terminateRequested();
// Closes audio, images, renderer and window and ends the process with exit code 0.
[[noreturn]] void endProgram();

// --- Timers (ids, 0 = none) ---
using Timer = int;
Timer createTimer(double hz);
void freeTimer(Timer timer);
// Whole ticks since the timer was created.
int timerTicks(Timer timer);
// Waits for the next tick without catching up on missed ones, then pumps the window's events.
// Returns the ticks since the previous wait.
int waitTimer(Timer timer);
// Milliseconds of the monotonic clock.
int tickCountMs();

// --- Random numbers and degree trigonometry ---
void seedRandom(std::uint32_t seed);
// Both bounds included; a > b are swapped. Every call takes exactly one draw.
int randomInt(int a, int b);
double sinDegrees(double degrees);
double cosDegrees(double degrees);

// --- Diagnostics ---
// The debug sink, which discards unless a test captures it.
void debugLog(const std::string& line);
// A line on standard output.
void printLine(const std::string& line);
// Bytes of heap in use.
std::int64_t gcMemAllocated();
void gcCollect();
