// The program's start-up and end.
#pragma once

#include <string>

extern std::string gSavePath;
extern int gResetSettings, gSavePathFailed;

// Everything before the main loop, in order: title, single instance, tables, timers, save
// folder, saved data, texts, display, first pictures and fonts, splash page 1.
void startup();
// Registers every screen's prepare and frame function and the loading stages.
void registerScreens();
[[noreturn]] void shutdown();
