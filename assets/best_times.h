// The best time of every level with the name of the profile that set it ("besttimes.ppp").
#pragma once

#include <array>
#include <string>

constexpr int kBestTimeLevels = 100;
constexpr int kBestTimeNameBytes = 12;
constexpr int kBestTimeFileSize = kBestTimeLevels * (4 + kBestTimeNameBytes);

extern std::array<int, 101> gBestTime;  // seconds, -1 for none
extern std::array<std::string, 101> gBestTimeName;
// Path of "besttimes.ppp" in the save folder; start-up sets it with the save folder.
extern std::string gBestTimesPath;

int besttimes_reset();
// A missing file gives no best times; a short one keeps the records read in full.
int loadbesttimes();
int besttimes_save();
// 1 when seconds beats the level's stored time or the level has none.
int isNewBestTime(int level, int seconds);
