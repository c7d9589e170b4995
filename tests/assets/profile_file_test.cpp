// The profile file byte for byte, its reader's guards, and the resume snapshot's round trip.
#include <array>

#include "assets/profile.h"
#include "match3/board_model.h"
#include "tests/assets/assets_fixture.h"

namespace {

// Holds TSpieler's save format to file images built by hand, so reader and writer are each checked
// against fixed offsets and not just against each other. Tests either write an image and load it,
// or fill a profile, save it and compare the bytes. Loading also writes the global board arrays,
// which the tests share, so these are zeroed before each test and wherever old contents could hide
// a failure. The later tests feed damaged files and failing writes.
constexpr std::size_t kRecords = 72;
// The offsets follow from the sizes before them: 18 header values of 4 bytes make 72, 260 records
// of 28 bytes end at 7352, five counts at 7372, seven targets at 7400, and the name length at
// 7404.
constexpr std::size_t kQuotaCounts = 7352;
constexpr std::size_t kTargets = 7372;
constexpr std::size_t kNameLength = 7400;
constexpr std::size_t kName = 7404;

// A freshly erased profile as the layout gives it.
Bytes erasedProfileFile() {
  Bytes b(7404);
  // These are StoryPage, StoryLevel, Level and resumeLevel at 1, gtGameType 3, isHelp 1 and
  // skipfill 2. The rest is zero, including the name length, so the file ends at 7404.
  b.int32(0, 1).int32(4, 1).int32(16, 1).int32(28, 1).int32(44, 3).int32(52, 1).int32(68, 2);
  return b;
}

void clearBoard() {
  for (auto* t : {&cellMoss, &cellStone, &cellDoor, &itemX, &itemY, &itemA, &itemKaefCol}) t->fill(0);
}

class ProfileFileTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // The board arrays are globals and outlive a test, so cells from an earlier one would
    // otherwise leak in.
    clearBoard();
    profile.setUrl(path("players1.ppp"));
  }
  TSpieler profile;
};

TEST_F(ProfileFileTest, ResetProfileMatchesTheLayout) {
  // Reset writes the file by itself; no SaveToDisk is needed before reading it back.
  profile.Reset();
  std::optional<std::string> file = readBytes("players1.ppp");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->size(), 7404u);
  EXPECT_EQ(*file, erasedProfileFile().str());
  EXPECT_EQ(profile.isAlreadySaved, 1);
}

TEST_F(ProfileFileTest, NameIsWrittenTrimmedAfterItsLength) {
  profile.Erase();
  profile.name = "  Ann ";
  profile.SaveToDisk();
  std::optional<std::string> file = readBytes("players1.ppp");
  ASSERT_TRUE(file);
  // Only the three trimmed characters are stored: 7404 + 3 = 7407. The name in memory keeps its
  // spaces, as the last check shows.
  EXPECT_EQ(file->size(), 7407u);
  EXPECT_EQ(*file, erasedProfileFile().int32(kNameLength, 3).text(kName, "Ann").str());
  EXPECT_EQ(profile.name, "  Ann ");
}

TEST_F(ProfileFileTest, ReaderTakesEveryFieldFromItsOffset) {
  Bytes b(7404);
  const int header[18] = {3, 12, 4500, 0, 11, 1, 250, 11, 95, 2, 1, 1, 30, 0, 40, 6, 2, 9};
  for (int i = 0; i < 18; ++i) b.int32(4 * i, header[i]);
  // Record i holds moss, stone, door, x, y, kind, beetle colour.
  const int record1[7] = {1, 0, 0, 80, 124, 3, -1};
  const int record2[7] = {0, 1, 0, 128, 124, 7, -1};
  const int record260[7] = {0, 0, 1, 944, 604, 6, 2};
  for (int f = 0; f < 7; ++f) {
    b.int32(kRecords + 4 * f, record1[f]);
    b.int32(kRecords + 28 + 4 * f, record2[f]);
    // Slots count from 1 but records from 0, so slot 260 starts at 72 + 28 * 259 = 7324 and ends
    // at 7352, right where the counts begin.
    b.int32(kRecords + 28 * 259 + 4 * f, record260[f]);
  }
  for (int k = 0; k < 5; ++k) b.int32(kQuotaCounts + 4 * k, 10 + k);
  for (int n = 0; n < 7; ++n) b.int32(kTargets + 4 * n, n == 1 ? 120 : 0);
  // The stored length 5 includes both spaces; the reader trims as well, so the profile ends up
  // with "Bob".
  b.int32(kNameLength, 5).text(kName, " Bob ");
  writeBytes("players1.ppp", b.str());

  profile.LoadFromDisk();
  EXPECT_EQ(profile.StoryPage, 3);
  EXPECT_EQ(profile.StoryLevel, 12);
  EXPECT_EQ(profile.StoryPoints, 4500);
  EXPECT_EQ(profile.isStoryFinished, 0);
  EXPECT_EQ(profile.Level, 11);
  EXPECT_EQ(profile.isResume, 1);
  EXPECT_EQ(profile.resumePoints, 250);
  EXPECT_EQ(profile.resumeLevel, 11);
  EXPECT_EQ(profile.resumeTime, 95);
  EXPECT_EQ(profile.resumeGTGameType, 2);
  EXPECT_EQ(profile.isIntroDone, 1);
  EXPECT_EQ(profile.gtGameType, 1);
  EXPECT_EQ(profile.time, 30);
  EXPECT_EQ(profile.isHelp, 0);
  EXPECT_EQ(profile.anzItems, 40);
  EXPECT_EQ(profile.anzMoss, 6);
  EXPECT_EQ(profile.anzKaefer, 2);
  EXPECT_EQ(profile.skipfill, 9);
  EXPECT_EQ(profile.resumeCellMoss[1], 1);
  EXPECT_EQ(profile.resumeCellStone[2], 1);
  EXPECT_EQ(profile.resumeItemA[260], 6);
  EXPECT_EQ(profile.resumeItemKaefCol[260], 2);
  // The file's fifth count, 10 + 4, lands at index 5 because index 0 of the array has no place in
  // the file.
  EXPECT_EQ(profile.resumeItemsDestroyed[5], 14);
  EXPECT_EQ(profile.pusoll[2], 120);
  EXPECT_EQ(profile.name, "Bob");
  // Loading also puts the snapshot on the board.
  EXPECT_EQ(cellMoss[1], 1);
  EXPECT_EQ(cellStone[2], 1);
  EXPECT_EQ(cellDoor[260], 1);
  EXPECT_EQ(itemX[2], 128);
  EXPECT_EQ(itemY[260], 604);
  EXPECT_EQ(itemA[1], 3);
  EXPECT_EQ(itemKaefCol[260], 2);
  // The stored counts go to the live array too, not just to the resume copy.
  EXPECT_EQ(profile.itemsDestroyed[1], 10);
}

// The reader's test turned round: every field holds a value of its own, so a writer that swaps
// two fields cannot match the fixture.
TEST_F(ProfileFileTest, WriterPutsEveryFieldAtItsOffset) {
  profile.Erase();
  int* header[18] = {&profile.StoryPage,  &profile.StoryLevel,    &profile.StoryPoints,      &profile.isStoryFinished,
                     &profile.Level,      &profile.isResume,      &profile.resumePoints,     &profile.resumeLevel,
                     &profile.resumeTime, &profile.resumeGTGameType, &profile.isIntroDone, &profile.gtGameType,
                     &profile.time,       &profile.isHelp,        &profile.anzItems,         &profile.anzMoss,
                     &profile.anzKaefer,  &profile.skipfill};
  // Header fields get 101 to 118, records 1000 * slot + 1 to 7, counts 201 to 205 and targets 301
  // to 307, so no two ranges overlap. Many of these would not pass the reader's checks, which does
  // not matter since this file is never loaded.
  for (int i = 0; i < 18; ++i) *header[i] = 101 + i;
  std::array<std::array<int, 261>*, 7> record = {&profile.resumeCellMoss, &profile.resumeCellStone,
                                                 &profile.resumeCellDoor, &profile.resumeItemX,
                                                 &profile.resumeItemY,    &profile.resumeItemA,
                                                 &profile.resumeItemKaefCol};
  // The first two slots show the distance between records, and the last one shows where the table
  // ends.
  for (int slot : {1, 2, 260}) {
    for (int f = 0; f < 7; ++f) (*record[static_cast<std::size_t>(f)])[static_cast<std::size_t>(slot)] = 1000 * slot + f + 1;
  }
  for (int k = 1; k <= 5; ++k) profile.resumeItemsDestroyed[static_cast<std::size_t>(k)] = 200 + k;
  for (int n = 1; n <= 7; ++n) profile.pusoll[static_cast<std::size_t>(n)] = 300 + n;
  profile.name = "Zoe";
  profile.SaveToDisk();

  Bytes b(7404);
  for (int i = 0; i < 18; ++i) b.int32(4 * static_cast<std::size_t>(i), 101 + i);
  for (int slot : {1, 2, 260}) {
    for (int f = 0; f < 7; ++f) {
      b.int32(kRecords + 28 * static_cast<std::size_t>(slot - 1) + 4 * static_cast<std::size_t>(f), 1000 * slot + f + 1);
    }
  }
  for (int k = 0; k < 5; ++k) b.int32(kQuotaCounts + 4 * static_cast<std::size_t>(k), 201 + k);
  for (int n = 0; n < 7; ++n) b.int32(kTargets + 4 * static_cast<std::size_t>(n), 301 + n);
  b.int32(kNameLength, 3).text(kName, "Zoe");
  EXPECT_EQ(readBytes("players1.ppp"), b.str());
}

TEST_F(ProfileFileTest, SnapshotSurvivesSaveAndLoad) {
  profile.Erase();
  profile.name = "Ann";
  profile.Level = 23;
  profile.LevelPoints = 1234;
  profile.time = 77;
  profile.gtGameType = 1;
  for (int i = 1; i <= 260; ++i) {
    cellMoss[i] = i % 2;
    cellStone[i] = i % 3 == 0;
    cellDoor[i] = i % 5 == 0;
    itemX[i] = 80 + i;
    // Slots 1 to 19 get negative values, from -19 up, so the sign has to survive the round trip as
    // well.
    itemY[i] = -20 + i;
    itemA[i] = i <= 150 ? 1 + i % 5 : 0;
    itemKaefCol[i] = -1;
  }
  itemA[7] = kKindBeetle;
  itemKaefCol[7] = 4;
  // Slot 151 is the first one the loop left empty, so an item beyond the 150 filled slots must be
  // kept too.
  itemA[151] = kKindExitMarker;
  for (int k = 1; k <= 5; ++k) profile.itemsDestroyed[k] = 3 * k;
  const auto boardBefore = std::array{cellMoss, cellStone, cellDoor, itemX, itemY, itemA, itemKaefCol};

  profile.SuspendLevel();
  profile.SaveToDisk();
  EXPECT_EQ(readBytes("players1.ppp")->size(), 7407u);
  clearBoard();

  TSpieler loaded;
  loaded.setUrl(path("players1.ppp"));
  loaded.LoadFromDisk();
  // LoadFromDisk has already put the snapshot on the board. Clearing it again, and spoiling the
  // live fields below, leaves ContinueLevel as the only source of the values compared afterwards.
  clearBoard();
  loaded.LevelPoints = 0;
  loaded.Level = 1;
  for (int k = 1; k <= 5; ++k) loaded.itemsDestroyed[k] = 0;
  EXPECT_EQ(loaded.isResume, 1);
  loaded.ContinueLevel();

  EXPECT_EQ(loaded.isResume, 0);
  EXPECT_EQ(loaded.Level, 23);
  EXPECT_EQ(loaded.LevelPoints, 1234);
  EXPECT_EQ(loaded.time, 77);
  EXPECT_EQ(loaded.gtGameType, 1);
  EXPECT_EQ(loaded.name, "Ann");
  const auto boardAfter = std::array{cellMoss, cellStone, cellDoor, itemX, itemY, itemA, itemKaefCol};
  EXPECT_EQ(boardAfter, boardBefore);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(loaded.itemsDestroyed[k], 3 * k);
  EXPECT_TRUE(logged("-> KV_TSPieler.SuspendLevel()"));
  EXPECT_TRUE(logged("Level Resumedaten geladen"));
}

TEST_F(ProfileFileTest, ShortOrCorruptFileResetsTheRecordAndKeepsTheFile) {
  // Starts from a complete record with points and a name, so each case below fails for its one
  // defect. Cutting at 7403 loses the last byte of the name length, and cutting at 7405 leaves one
  // of the three letters.
  const std::string whole = erasedProfileFile().int32(8, 900).int32(kNameLength, 3).text(kName, "Ann").str();
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"header only", whole.substr(0, 72)},
      {"one byte short of the layout", whole.substr(0, 7403)},
      {"name cut off", whole.substr(0, 7405)},
      {"negative name length", Bytes().text(0, whole).int32(kNameLength, -1).str()},
      {"name length over 255", Bytes().text(0, whole).int32(kNameLength, 300).text(kName, std::string(300, 'x')).str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes("players1.ppp", c.bytes);
    // Stale values are set before every load, so a reader that simply returned early would be
    // caught by the checks for the erased state.
    profile.name = "Old";
    profile.StoryPoints = 500;
    profile.Level = 40;
    clearLog();
    profile.LoadFromDisk();
    EXPECT_EQ(profile.name, "");
    EXPECT_EQ(profile.StoryPoints, 0);
    EXPECT_EQ(profile.Level, 1);
    EXPECT_EQ(profile.url, path("players1.ppp"));
    EXPECT_EQ(readBytes("players1.ppp"), c.bytes);
    EXPECT_FALSE(log().empty());
  }
  // A missing file also clears the record, so a name from an earlier load cannot stay behind.
  std::filesystem::remove(path("players1.ppp"));
  profile.name = "Old";
  profile.LoadFromDisk();
  EXPECT_EQ(profile.name, "");
}

// Out-of-range progress values are pulled to the nearest limit: Level 500 becomes 101, StoryLevel
// 101 becomes 100 and StoryPage 13 becomes 12. A bad value in the snapshot is not repaired but
// only switches isResume off, leaving the rest of the profile usable.
TEST_F(ProfileFileTest, ValuesUsedAsIndicesAreChecked) {
  struct Case {
    const char* what;
    std::size_t offset;
    int value;
    int level, storyLevel, storyPage, isResume;
  };
  // Slot 5 starts at 72 + 28 * 4 = 184; its kind is the sixth value, at 204, and its colour the
  // seventh, at 208.
  const std::size_t kindOf5 = kRecords + 28 * 4 + 20;
  const std::size_t colourOf5 = kRecords + 28 * 4 + 24;
  const Case cases[] = {
      {"valid snapshot", 28, 9, 9, 9, 1, 1},
      {"Level 0", 16, 0, 1, 9, 1, 1},
      {"Level 500", 16, 500, 101, 9, 1, 1},
      {"StoryLevel 101", 4, 101, 9, 100, 1, 1},
      {"StoryPage 13", 0, 13, 9, 9, 12, 1},
      {"StoryPage 0", 0, 0, 9, 9, 1, 1},
      {"resume level 0", 28, 0, 9, 9, 1, 0},
      {"resume level 101", 28, 101, 9, 9, 1, 0},
      {"unknown kind", kindOf5, 8, 9, 9, 1, 0},
      {"beetle without colour", kindOf5, 6, 9, 9, 1, 0},
      {"beetle colour 5", colourOf5, 5, 9, 9, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = erasedProfileFile();
    b.int32(4, 9).int32(16, 9).int32(20, 1).int32(28, 9);  // StoryLevel, Level, isResume, resumeLevel
    b.int32(kindOf5, 2);
    // Written after the valid base values, so the case's own value wins where the offsets
    // coincide.
    b.int32(c.offset, c.value);
    // The colour case needs a beetle in the slot, since the base kind 2 is accepted with colour 0.
    if (c.offset == colourOf5) b.int32(kindOf5, kKindBeetle);
    writeBytes("players1.ppp", b.str());
    profile.LoadFromDisk();
    EXPECT_EQ(profile.Level, c.level);
    EXPECT_EQ(profile.StoryLevel, c.storyLevel);
    EXPECT_EQ(profile.StoryPage, c.storyPage);
    EXPECT_EQ(profile.isResume, c.isResume);
  }
}

TEST_F(ProfileFileTest, FailedSaveLeavesTheOldFile) {
  const std::string old = erasedProfileFile().int32(8, 4321).int32(kNameLength, 3).text(kName, "Old").str();
  writeBytes("players1.ppp", old);
  profile.Erase();
  profile.name = "New";
  // Armed only after the old file is in place, so the failure hits the profile's save and not the
  // fixture.
  platform::testing::failWrites("players1.ppp");
  profile.isAlreadySaved = 0;
  profile.SaveToDisk();
  EXPECT_EQ(readBytes("players1.ppp"), old);
  // The failed attempt must not leave its temporary file beside the old save.
  EXPECT_FALSE(std::filesystem::exists(path("players1.ppp.tmp")));
  EXPECT_EQ(profile.isAlreadySaved, 1);  // set by every save, whatever came of it
  // Nor does a file that cannot even be opened change that.
  profile.setUrl(path("no-such-folder/players1.ppp"));
  profile.isAlreadySaved = 0;
  profile.SaveToDisk();
  EXPECT_EQ(profile.isAlreadySaved, 1);
}

}  // namespace
