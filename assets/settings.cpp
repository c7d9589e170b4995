// TConfig: defaults, the seven-line settings file and its guarded reader.
#include "assets/settings.h"

#include <algorithm>

#include "assets/profile_slots.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shell/game_state.h"

// Holds the settings and stores them as plain numbers, one per line, whose position alone gives
// their meaning. Loading falls back to the defaults when there is no file and otherwise brings the
// current slot, the screen mode and the volumes into range. The current slot lives in gCurPl,
// outside the class, so Reset and LoadFromDisk change it too.
TConfig gConfig;

int TConfig::setUrl(const std::string& path) {
  url = path;
  return 0;
}

int TConfig::Reset() {
  gameLog("Reset der Konfiguration");
  fullscreen = 1;
  musiklautsoll = 140;
  soundlaut = 210;
  gCurPl = -1;
  sprache = 0;
  aktmenubg = 5;
  return 0;
}

int TConfig::SaveToDisk() {
  gameLog("config wird gespeichert");
  Stream file = openFileWrite(url);
  if (!file) {
    gameLog("settings could not be written: " + url);
    return 0;
  }
  // The reader takes the first six lines by position; the seventh, musiklaut, is not read back but
  // set from musiklautsoll.
  for (int value : {fullscreen, musiklautsoll, soundlaut, gCurPl, sprache, aktmenubg, musiklaut}) {
    streamWriteLine(file, stringFromInt(value));
  }
  if (closeFile(file) == 0) gameLog("settings could not be written: " + url);
  return 0;
}

int TConfig::LoadFromDisk() {
  Stream file = openFileRead(url);
  if (!file) {
    gameLog("settings missing, defaults used: " + url);
    Reset();
    SaveToDisk();
    musiklaut = musiklautsoll;
    return 0;
  }
  // Zeros stand in for lines that are missing: a file of three lines gives slot 0, which becomes
  // -1 below.
  int values[6] = {};
  int linesRead = 0;
  for (int& value : values) {
    if (streamEof(file)) break;
    value = stringToInt(streamReadLine(file));
    ++linesRead;
  }
  closeFile(file);
  if (linesRead < 6) gameLog("settings short, missing lines read as 0: " + url);

  fullscreen = values[0];
  musiklautsoll = values[1];
  soundlaut = values[2];
  gCurPl = values[3];
  sprache = values[4];
  aktmenubg = values[5];

  // Values used as indices or modes are kept in range.
  if (gCurPl < 1 || gCurPl > 9) gCurPl = -1;
  if (fullscreen != 0 && fullscreen != 1) fullscreen = 0;
  musiklautsoll = std::clamp(musiklautsoll, 0, kVolumeMax);
  soundlaut = std::clamp(soundlaut, 0, kVolumeMax);
  // Starts the live volume at its target, so updateMusic has no steps of 5 to walk after a load.
  musiklaut = musiklautsoll;
  return 0;
}
