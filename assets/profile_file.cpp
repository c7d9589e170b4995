// The profile save file "players<slot>.ppp" and the resume snapshot it carries, taken from and
// put back into the board tables.
#include <algorithm>

#include "assets/profile.h"
#include "match3/board_state.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shell/game_state.h"

namespace {

// Writes a profile as one fixed block of ints followed by its name, and reads it back only if the
// whole layout is present. The same seven tables describe a suspended level in the profile, in the
// file and on the board, so one pair of table lists drives all the copying. SuspendLevel and
// ContinueLevel move that state between board and profile in memory; SaveToDisk and LoadFromDisk
// move it between profile and file. The order of fields and tables is the file format, so reader
// and writer must change together.
constexpr int kNameLengthOffset = 7400;
// The length field sits at 7400 because 18 ints take 72 bytes, 260 records of 7 ints 7280, the 5
// counts 20 and the 7 targets 28. Adding a field moves this offset and kProfileFileFixedSize.
constexpr int kNameLengthMax = 255;

using Tables = std::array<std::array<int, 261>*, 7>;

// The board tables the resume tables mirror, in the same order.
Tables boardTables() {
#define KORVALO_BOARD_ADDRESS(resume, board) &board,
  return {KORVALO_RESUME_TABLES(KORVALO_BOARD_ADDRESS)};
#undef KORVALO_BOARD_ADDRESS
}

// Slots 1..260 of each table into its counterpart.
void copyTables(const Tables& from, const Tables& to) {
  for (std::size_t t = 0; t < from.size(); ++t) {
    for (int i = 1; i <= kResumeSlots; ++i) (*to[t])[i] = (*from[t])[i];
  }
}

bool knownKind(int kind) {
  return (kind >= 0 && kind <= kKindStone) || kind == kKindBomb || kind == kKindWildcard || kind == kKindDoor ||
         kind == kKindExitMarker;
}

// A snapshot is only restored into the board when every value it indexes with is in range.
bool snapshotUsable(const TSpieler& p) {
  if (p.resumeLevel < 1 || p.resumeLevel > kQuotaLevels) return false;
  for (int i = 1; i <= kResumeSlots; ++i) {
    if (!knownKind(p.resumeItemA[i])) return false;
    // The colour matters only for a beetle; for other kinds its value is not looked at.
    if (p.resumeItemA[i] == kKindBeetle && (p.resumeItemKaefCol[i] < 1 || p.resumeItemKaefCol[i] > 4)) return false;
  }
  return true;
}

int clampLogged(int value, int low, int high, const std::string& field, const std::string& url) {
  if (value >= low && value <= high) return value;
  int fixed = std::clamp(value, low, high);
  gameLog(url + ": " + field + " " + stringFromInt(value) + " out of range, set to " + stringFromInt(fixed));
  return fixed;
}

}  // namespace

int TSpieler::SaveToDisk() {
  // Set by every save, also one that fails.
  isAlreadySaved = 1;
  Stream file = openFileWrite(url);
  if (!file) {
    gameLog("profile could not be written: " + url);
    return 0;
  }
  for (int value : {StoryPage, StoryLevel, StoryPoints, isStoryFinished, Level, isResume, resumePoints, resumeLevel,
                    resumeTime, resumeGTGameType, isIntroDone, gtGameType, time, isHelp, anzItems, anzMoss, anzKaefer,
                    skipfill}) {
    streamWriteInt(file, value);
  }
  const auto resume = resumeTables();
  for (int i = 1; i <= kResumeSlots; ++i) {
    for (auto* table : resume) streamWriteInt(file, (*table)[i]);
  }
  for (int k = 1; k <= kQuotaKinds; ++k) streamWriteInt(file, resumeItemsDestroyed[k]);
  for (int n = 1; n <= 7; ++n) streamWriteInt(file, pusoll[n]);
  std::string trimmed = trimString(name);
  streamWriteInt(file, static_cast<int>(trimmed.size()));
  streamWriteString(file, trimmed);
  if (closeFile(file) == 0) {
    gameLog("profile could not be written: " + url);
    return 0;
  }
  return 0;
}

int TSpieler::LoadFromDisk() {
  std::optional<std::string> bytes = readFile(url);
  // The whole layout must be there before anything is taken from it.
  bool whole = bytes && bytes->size() >= static_cast<std::size_t>(kProfileFileFixedSize);
  int nameLength = 0;
  if (whole) {
    Stream lengthField = openMemoryStream(bytes->substr(kNameLengthOffset, 4));
    nameLength = streamReadInt(lengthField);
    whole = nameLength >= 0 && nameLength <= kNameLengthMax &&
            bytes->size() >= static_cast<std::size_t>(kProfileFileFixedSize + nameLength);
  }
  if (!whole) {
    gameLog(url + ": profile file missing, short or corrupt; profile reset");
    Erase();  // keeps url, so the next save rewrites the file
    return 0;
  }

  Stream file = openMemoryStream(*bytes);
  for (int* field : {&StoryPage, &StoryLevel, &StoryPoints, &isStoryFinished, &Level, &isResume, &resumePoints,
                     &resumeLevel, &resumeTime, &resumeGTGameType, &isIntroDone, &gtGameType, &time, &isHelp,
                     &anzItems, &anzMoss, &anzKaefer, &skipfill}) {
    *field = streamReadInt(file);
  }
  const auto resume = resumeTables();
  for (int i = 1; i <= kResumeSlots; ++i) {
    for (auto* table : resume) (*table)[i] = streamReadInt(file);
  }
  for (int k = 1; k <= kQuotaKinds; ++k) resumeItemsDestroyed[k] = streamReadInt(file);

  // Loading a profile also puts its snapshot on the board; the level loading rebuilds it anyway.
  copyTables(resume, boardTables());
  for (int k = 1; k <= kQuotaKinds; ++k) itemsDestroyed[k] = resumeItemsDestroyed[k];

  for (int n = 1; n <= 7; ++n) pusoll[n] = streamReadInt(file);
  streamReadInt(file);  // the name length, checked above
  name = nameLength > 0 ? trimString(streamReadString(file, nameLength)) : "";

  Level = clampLogged(Level, 1, kQuotaLevels + 1, "Level", url);
  StoryLevel = clampLogged(StoryLevel, 1, kQuotaLevels, "StoryLevel", url);
  StoryPage = clampLogged(StoryPage, 1, 12, "StoryPage", url);
  if (isResume == 1 && !snapshotUsable(*this)) {
    gameLog(url + ": resume snapshot unusable, dropped");
    isResume = 0;
  }
  return 0;
}

int TSpieler::SuspendLevel() {
  gameLog("-> KV_TSPieler.SuspendLevel()");
  isResume = 1;
  resumeLevel = Level;
  resumePoints = LevelPoints;
  resumeTime = time;
  resumeGTGameType = gtGameType;
  copyTables(boardTables(), resumeTables());
  for (int k = 1; k <= kQuotaKinds; ++k) resumeItemsDestroyed[k] = itemsDestroyed[k];
  gameLog("<- KV_TSPieler.SuspendLevel()");
  return 0;
}

int TSpieler::ContinueLevel() {
  gameLog("-> KV_TSPieler.ResumeLevel()");
  Level = resumeLevel;
  LevelPoints = resumePoints;
  isResume = 0;
  time = resumeTime;
  gtGameType = resumeGTGameType;
  gameLog("Level Resumedaten geladen");
  copyTables(resumeTables(), boardTables());
  for (int k = 1; k <= kQuotaKinds; ++k) itemsDestroyed[k] = resumeItemsDestroyed[k];
  gameLog("<- KV_TSPieler.ResumeLevel()");
  return 0;
}
