// TSpieler: one player profile with its story progress, the running level's state, the item
// quotas and the resume snapshot of a suspended level.
#pragma once

#include <array>
#include <string>

constexpr int kQuotaKinds = 5;   // item kinds 1..5 carry quotas
constexpr int kQuotaLevels = 100;
constexpr int kResumeSlots = 260;
// A profile file without its name: 18 ints, 260 records of 7 ints, 5 quota counts, 7 targets, n.
constexpr int kProfileFileFixedSize = 7404;

// The seven resume tables in the order of a file record, each beside the board table it mirrors:
// X(resume table, board table).
#define KORVALO_RESUME_TABLES(X)                                                                  \
  X(resumeCellMoss, cellMoss) X(resumeCellStone, cellStone) X(resumeCellDoor, cellDoor)          \
  X(resumeItemX, itemX) X(resumeItemY, itemY) X(resumeItemA, itemA) X(resumeItemKaefCol, itemKaefCol)

class TSpieler {
 public:
  int StoryPage = 0;
  int isStoryPageShow = 0;
  int StoryLevel = 0;
  int StoryPoints = 0;
  int isStoryFinished = 0;
  int isStoryIntroShow = 0;
  int isStoryOutroShow = 0;
  int Level = 0;
  int LevelPoints = 0;
  int levelSelected = 0;
  int gtGameType = 0;
  int maxItemsToDestroy = kQuotaKinds;
  std::array<int, kQuotaKinds + 1> itemsDestroyed{};
  std::array<std::array<int, kQuotaKinds + 1>, kQuotaLevels + 1> itemsToDestroyData{};

  int isResume = 0;
  int resumeLevel = 0;
  int resumePoints = 0;
  int resumeGTGameType = 0;
  int resumeTime = 0;
#define KORVALO_RESUME_FIELD(resume, board) std::array<int, 261> resume{};
  KORVALO_RESUME_TABLES(KORVALO_RESUME_FIELD)
#undef KORVALO_RESUME_FIELD
  // The resume tables above, in file order.
  std::array<std::array<int, 261>*, 7> resumeTables() {
#define KORVALO_RESUME_ADDRESS(resume, board) &resume,
    return {KORVALO_RESUME_TABLES(KORVALO_RESUME_ADDRESS)};
#undef KORVALO_RESUME_ADDRESS
  }
  std::array<int, 261> resumeItemsDestroyed{};

  int isAlreadySaved = 0;
  int isIntroDone = 0;
  std::string name;  // "" marks a free slot
  std::string url;
  int time = 0;
  int isHelp = 0;
  int anzItems = 0;
  int anzMoss = 0;
  int anzKaefer = 0;
  int skipfill = 0;
  int mover1 = 0, mover2 = 0, altmover1 = 0, altmover2 = 0;
  std::array<int, 6> gsolved{};
  std::array<int, 8> pu{};
  std::array<int, 8> pusoll{};

  int Create();
  int checkStoryPage();
  int StoryLevelUp();
  int LevelUp();
  int LevelDone();
  int Erase();
  int SaveToDisk();
  // A missing, short or corrupt file resets the record in memory (url kept) and leaves the file.
  int LoadFromDisk();
  int setUrl(const std::string& path);
  int NewKorvalo();
  int Reset();
  int getCurrentLevel() const;
  int incLevelPoints(int n);
  int SuspendLevel();
  int ContinueLevel();
  int ResetResume();
  int isItemsDestroyed(int level, int kind) const;
  int isAllItemsDestroyed(int level) const;
  // A missing or short table leaves the missing quotas at 0.
  int loadAllItemsToDestroyFromDisk(const std::string& path);
  int saveAllItemsToDestroyToDisk(const std::string& path);
  int getItemsLeftToDestroy(int level, int kind) const;

 private:
  // Quota of a level and kind; 0 outside levels 1..100 and kinds 1..5.
  int quota(int level, int kind) const;
};
