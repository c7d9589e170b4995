// TSpieler: story progress, the level cycle, erasing, and the item quotas with their table file.
#include "assets/profile.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/text.h"
#include "shell/game_state.h"

// Keeps one profile's story progress and item quotas in memory. A won level runs through LevelUp,
// which moves the level on, and LevelDone, which banks the points and clears the per-level
// counters. Quotas are loaded from a table file into itemsToDestroyData, and the query methods
// compare them with itemsDestroyed through the range-checked quota(). Kinds and levels count from
// 1, so index 0 of each array stays unused.
int TSpieler::Create() {
  maxItemsToDestroy = kQuotaKinds;
  return 0;
}

int TSpieler::checkStoryPage() {
  // The first level of every stage (and the end past level 100) has a story page.
  static constexpr int kPageOfLevel[][2] = {{1, 1},  {11, 3}, {21, 4}, {31, 5}, {41, 6},  {51, 7},
                                            {61, 8}, {71, 9}, {81, 10}, {91, 11}, {101, 12}};
  for (const auto& entry : kPageOfLevel) {
    if (Level == entry[0]) {
      StoryPage = entry[1];
      isStoryPageShow = 1;
      return 0;
    }
  }
  // StoryPage keeps its last value here; only the show flag drops. Level 21 sets page 4, and level
  // 22 still holds 4 but shows nothing.
  isStoryPageShow = 0;
  return 0;
}

int TSpieler::StoryLevelUp() {
  ++StoryLevel;
  if (StoryLevel > kQuotaLevels) {
    StoryLevel = kQuotaLevels;
    isStoryFinished = 1;
  }
  return 0;
}

int TSpieler::LevelUp() {
  // Replaying an earlier level leaves StoryLevel alone. Winning level 100 at StoryLevel 100 caps
  // StoryLevel at 100 and sets isStoryFinished, while Level goes on to 101, which checkStoryPage
  // maps to page 12.
  if (Level == StoryLevel) StoryLevelUp();
  ++Level;
  return 0;
}

int TSpieler::LevelDone() {
  // Must run before LevelPoints is zeroed below, or the level's points are lost.
  StoryPoints += LevelPoints;
  time = 0;
  isResume = 0;
  LevelPoints = 0;
  anzItems = 0;
  anzMoss = 0;
  anzKaefer = 0;
  for (int k = 1; k <= kQuotaKinds; ++k) itemsDestroyed[k] = 0;
  ResetResume();
  return 0;
}

// Leaves url untouched, so a later SaveToDisk still writes to this profile's own file.
int TSpieler::Erase() {
  isIntroDone = 0;
  isStoryFinished = 0;
  gtGameType = 3;
  StoryLevel = 1;
  StoryPage = 1;
  StoryPoints = 0;
  Level = 1;
  isResume = 0;
  resumeLevel = 1;
  resumePoints = 0;
  resumeTime = 0;
  resumeGTGameType = 0;
  name = "";
  time = 0;
  isHelp = 1;
  LevelPoints = 0;
  anzItems = 0;
  anzMoss = 0;
  anzKaefer = 0;
  skipfill = 2;
  for (auto* table : resumeTables()) {
    for (int i = 1; i <= kResumeSlots; ++i) (*table)[i] = 0;
  }
  for (int k = 1; k <= kQuotaKinds; ++k) {
    resumeItemsDestroyed[k] = 0;
    itemsDestroyed[k] = 0;
  }
  for (int n = 1; n <= 7; ++n) pusoll[n] = 0;
  return 0;
}

int TSpieler::setUrl(const std::string& path) {
  url = path;
  return 0;
}

// Changes memory only; the file keeps the old story until SaveToDisk runs.
int TSpieler::NewKorvalo() {
  // A new story for the same player: everything Erase clears except who they are and how they play.
  std::string keptName = name;
  int keptIntroDone = isIntroDone;
  int keptGameType = gtGameType;
  int keptHelp = isHelp;
  int keptLevelPoints = LevelPoints;
  Erase();
  name = keptName;
  isIntroDone = keptIntroDone;
  gtGameType = keptGameType;
  isHelp = keptHelp;
  LevelPoints = keptLevelPoints;
  return 0;
}

int TSpieler::Reset() {
  Erase();
  SaveToDisk();
  return 0;
}

int TSpieler::getCurrentLevel() const { return isResume == 1 ? resumeLevel : Level; }

int TSpieler::incLevelPoints(int n) {
  LevelPoints += n;
  return 0;
}

// The seven resume tables keep their old contents; isResume 0 is what marks them as stale. The
// running level's time and item counts are cleared too, so a call in mid-level loses them.
int TSpieler::ResetResume() {
  isResume = 0;
  resumeLevel = -1;
  resumePoints = 0;
  time = 0;
  for (int k = 1; k <= kQuotaKinds; ++k) {
    resumeItemsDestroyed[k] = 0;
    itemsDestroyed[k] = 0;
  }
  return 0;
}

int TSpieler::quota(int level, int kind) const {
  if (level < 1 || level > kQuotaLevels || kind < 1 || kind > kQuotaKinds) return 0;
  return itemsToDestroyData[level][kind];
}

int TSpieler::isItemsDestroyed(int level, int kind) const {
  // An unknown kind counts 0 against a quota of 0 and so reports done.
  int done = kind >= 1 && kind <= kQuotaKinds ? itemsDestroyed[kind] : 0;
  return done >= quota(level, kind) ? 1 : 0;
}

int TSpieler::isAllItemsDestroyed(int level) const {
  for (int k = 1; k <= kQuotaKinds; ++k) {
    if (itemsDestroyed[k] < quota(level, k)) return 0;
  }
  return 1;
}

int TSpieler::getItemsLeftToDestroy(int level, int kind) const {
  if (kind < 1 || kind > kQuotaKinds) return 0;
  // Destroying more than the quota is normal: 15 of 12 gives 0, not -3.
  return std::max(0, quota(level, kind) - itemsDestroyed[kind]);
}

int TSpieler::loadAllItemsToDestroyFromDisk(const std::string& path) {
  gameLog("-> loadAllItemsToDestroyFromDisk(" + path + ")");
  std::string bytes = readFile(path).value_or("");
  Stream table = openMemoryStream(bytes);
  int needed = kQuotaLevels * kQuotaKinds * 4;
  if (static_cast<int>(bytes.size()) < needed) gameLog("quota table missing or short, missing quotas are 0: " + path);
  for (int level = 1; level <= kQuotaLevels; ++level) {
    for (int k = 1; k <= kQuotaKinds; ++k) {
      // Checked for each int, so a 1,006-byte file fills levels 1 to 50 and kind 1 of level 51;
      // its last two bytes are ignored.
      bool present = static_cast<int>(table->Size() - table->Pos()) >= 4;
      itemsToDestroyData[level][k] = present ? streamReadInt(table) : 0;
    }
  }
  gameLog("<- loadAllItemsToDestroyFromDisk(" + path + ")");
  return 0;
}

int TSpieler::saveAllItemsToDestroyToDisk(const std::string& path) {
  gameLog("-> saveAllItemsToDestroyFromDisk(" + path + ")");
  Stream file = openFileWrite(path);
  if (!file) {
    gameLog("quota table could not be written: " + path);
  } else {
    for (int level = 1; level <= kQuotaLevels; ++level) {
      for (int k = 1; k <= kQuotaKinds; ++k) streamWriteInt(file, itemsToDestroyData[level][k]);
    }
    // A failed write shows up only in the log, as the method returns 0 either way.
    if (closeFile(file) == 0) gameLog("quota table could not be written: " + path);
  }
  gameLog("<- saveAllItemsToDestroyFromDisk(" + path + ")");
  return 0;
}
