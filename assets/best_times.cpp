// Best times: reset, the guarded reader and the writer of "besttimes.ppp".
#include "assets/best_times.h"

#include <optional>

#include "platform/files.h"
#include "platform/text.h"
#include "shell/game_state.h"

// Keeps one time and one name per level and moves them to and from a file of 100 fixed records of
// 16 bytes. Index 0 is unused, and -1 marks a level without a time. The tables start as zeros,
// which no time could beat, so loadbesttimes or besttimes_reset must run before isNewBestTime is
// asked.
std::array<int, 101> gBestTime{};
std::array<std::string, 101> gBestTimeName;
std::string gBestTimesPath = "besttimes.ppp";

namespace {
constexpr int kRecordBytes = 4 + kBestTimeNameBytes;

void clearLevel(int level) {
  gBestTime[level] = -1;
  gBestTimeName[level] = "";
}
}  // namespace

int besttimes_reset() {
  for (int level = 1; level <= kBestTimeLevels; ++level) clearLevel(level);
  besttimes_save();
  return 0;
}

int loadbesttimes() {
  std::optional<std::string> bytes = readFile(gBestTimesPath);
  if (!bytes) {
    gameLog("best times missing, none set: " + gBestTimesPath);
  } else if (bytes->size() < static_cast<std::size_t>(kBestTimeFileSize)) {
    gameLog("best times short, missing records cleared: " + gBestTimesPath);
  }
  Stream file = openMemoryStream(bytes.value_or(""));
  for (int level = 1; level <= kBestTimeLevels; ++level) {
    // A partial record is not read, and as nothing is consumed, the later levels fail this test
    // too: 40 bytes give levels 1 and 2 and clear 3 to 100.
    if (file->Size() - file->Pos() < static_cast<std::size_t>(kRecordBytes)) {
      clearLevel(level);
      continue;
    }
    gBestTime[level] = streamReadInt(file);
    gBestTimeName[level] = trimString(streamReadString(file, kBestTimeNameBytes));
    if (gBestTime[level] < 0) clearLevel(level);
  }
  return 0;
}

int besttimes_save() {
  Stream file = openFileWrite(gBestTimesPath);
  if (!file) {
    gameLog("best times could not be written: " + gBestTimesPath);
    return 0;
  }
  for (int level = 1; level <= kBestTimeLevels; ++level) {
    // Held by reference, so after a save a cleared name is twelve spaces until the next load trims
    // it.
    std::string& name = gBestTimeName[level];
    // Short names are padded in the table itself; long ones are cut in the file only, so every
    // record stays 16 bytes.
    if (name.size() < static_cast<std::size_t>(kBestTimeNameBytes)) name.resize(kBestTimeNameBytes, ' ');
    streamWriteInt(file, gBestTime[level]);
    streamWriteString(file, name.substr(0, kBestTimeNameBytes));
  }
  if (closeFile(file) == 0) gameLog("best times could not be written: " + gBestTimesPath);
  return 0;
}

int isNewBestTime(int level, int seconds) {
  if (level < 1 || level > kBestTimeLevels) return 0;
  // Only a strictly lower time counts: against a stored 90, 89 gives 1 and 90 gives 0.
  return gBestTime[level] < 0 || seconds < gBestTime[level] ? 1 : 0;
}
