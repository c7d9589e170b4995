// The player's settings and their file "settings.txt", which also carries the current slot gCurPl.
#pragma once

#include <string>

constexpr int kVolumeMax = 280;
// A volume v (0..280) as a platform volume: the nearest float to 1/280.
constexpr float kVolumeScale = 0.0035714f;

class TConfig {
 public:
  int musiklautsoll = 0;  // chosen music volume
  int musiklaut = 0;      // live music volume, walks towards musiklautsoll
  int soundlaut = 0;      // effect volume
  int soundlautsoll = 0;
  int sprache = 0;
  int aktmenubg = 0;
  int fullscreen = 0;
  std::string url;

  int setUrl(const std::string& path);
  // Reads the file; a missing file gives the Reset values and is written at once.
  int LoadFromDisk();
  int Reset();
  int SaveToDisk();
};

extern TConfig gConfig;
