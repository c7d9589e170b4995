// The settings file: first-run bytes, how each line is read, and the guards on its values.
#include "assets/settings.h"

#include "assets/profile_slots.h"
#include "tests/assets/assets_fixture.h"

namespace {

// Gives each test a new gConfig bound to settings.txt under the fixture's path. gCurPl is reset
// along with it, because the fourth line of the file goes to that global and not to a field of
// TConfig.
class SettingsTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    gConfig = TConfig{};
    gConfig.setUrl(path("settings.txt"));
    gCurPl = -1;
  }
};

TEST_F(SettingsTest, FirstRunWritesTheDefaultsAndReadsThemBack) {
  gConfig.Reset();
  gConfig.SaveToDisk();
  // The lines are, in order: fullscreen, chosen music volume, effect volume, current slot,
  // language, menu background and a seventh that loading ignores. Each ends with CR LF.
  EXPECT_EQ(readBytes("settings.txt"), "1\r\n140\r\n210\r\n-1\r\n0\r\n5\r\n0\r\n");
  EXPECT_TRUE(logged("Reset der Konfiguration"));
  EXPECT_TRUE(logged("config wird gespeichert"));

  gConfig.LoadFromDisk();
  EXPECT_EQ(gConfig.musiklaut, 140);
  EXPECT_EQ(gCurPl, -1);
}

TEST_F(SettingsTest, EachLineGoesToItsField) {
  struct Case {
    const char* file;
    int fullscreen, musicChosen, sound, curPl, language, menuBg;
  };
  // A number is read after leading blanks and up to the first character that does not fit, so
  // "70abc" gives 70 and "abc" gives 0. A "$" starts a hexadecimal number, with $1F = 16 + 15 =
  // 31, and "%" a binary one, with %101 = 4 + 1 = 5.
  const Case cases[] = {
      {"0\r\n140\r\n210\r\n-1\r\n0\r\n5\r\n0\r\n", 0, 140, 210, -1, 0, 5},
      {"1\r\n200\r\n210\r\n-1\r\n0\r\n5\r\n77\r\n", 1, 200, 210, -1, 0, 5},  // line 7 is never read
      {"1\r\n140\r\n  70\r\n-1\r\n0\r\n5\r\n0\r\n", 1, 140, 70, -1, 0, 5},   // leading blanks
      {"1\r\n140\r\n70abc\r\n-1\r\n0\r\n5\r\n0\r\n", 1, 140, 70, -1, 0, 5},  // trailing letters
      {"1\r\n140\r\n210\r\n3\r\n0\r\n5\r\n0\r\n", 1, 140, 210, 3, 0, 5},
      {"1\r\n140\r\n210\r\n-1\r\n2\r\n5\r\n0\r\n", 1, 140, 210, -1, 2, 5},
      {"1\r\n140\r\n210\r\n-1\r\n0\r\n9\r\n0\r\n", 1, 140, 210, -1, 0, 9},
      {"1\n140\n210\n4\n0\n5\n", 1, 140, 210, 4, 0, 5},  // LF only, no line 7
      {"1\r\n140\r\n210\r\n-1\r\n0\r\n-5\r\n0\r\n", 1, 140, 210, -1, 0, -5},
      {"1\r\n140\r\n210\r\n-1\r\n0\r\n$1F\r\n0\r\n", 1, 140, 210, -1, 0, 31},   // hexadecimal
      {"1\r\n140\r\n210\r\n-1\r\n0\r\n%101\r\n0\r\n", 1, 140, 210, -1, 0, 5},  // binary
      {"1\r\n140\r\n210\r\n-1\r\n0\r\nabc\r\n0\r\n", 1, 140, 210, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    writeBytes("settings.txt", c.file);
    gConfig.LoadFromDisk();
    EXPECT_EQ(gConfig.fullscreen, c.fullscreen);
    EXPECT_EQ(gConfig.musiklautsoll, c.musicChosen);
    // Loading sets the live volume straight to the chosen one, so the music does not have to walk
    // up to it from an old value.
    EXPECT_EQ(gConfig.musiklaut, c.musicChosen);
    EXPECT_EQ(gConfig.soundlaut, c.sound);
    EXPECT_EQ(gCurPl, c.curPl);
    EXPECT_EQ(gConfig.sprache, c.language);
    EXPECT_EQ(gConfig.aktmenubg, c.menuBg);
  }
}

TEST_F(SettingsTest, OutOfRangeAndShortFilesAreSettled) {
  struct Case {
    const char* file;
    int fullscreen, musicChosen, sound, curPl;
  };
  // Fullscreen values other than 0 and 1 become 0, volumes are held within 0 to 280, and a slot
  // outside 1 to 9 becomes -1. "zz" reads as 0 and so ends up as -1 too.
  const Case cases[] = {
      {"2\r\n140\r\n210\r\n-1\r\n0\r\n5\r\n", 0, 140, 210, -1},    // fullscreen neither 0 nor 1
      {"-1\r\n140\r\n210\r\n-1\r\n0\r\n5\r\n", 0, 140, 210, -1},
      {"1\r\n999\r\n-40\r\n-1\r\n0\r\n5\r\n", 1, 280, 0, -1},      // volumes clamped
      {"1\r\n140\r\n210\r\n0\r\n0\r\n5\r\n", 1, 140, 210, -1},     // slot 0 is never a profile
      {"1\r\n140\r\n210\r\n10\r\n0\r\n5\r\n", 1, 140, 210, -1},
      {"1\r\n140\r\n210\r\nzz\r\n0\r\n5\r\n", 1, 140, 210, -1},
      {"1\r\n140\r\n", 1, 140, 0, -1},                             // missing lines read as 0
      {"", 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    writeBytes("settings.txt", c.file);
    // An empty file is not treated like a missing one: its lines all read as 0, and the defaults
    // are not used.
    gConfig.LoadFromDisk();
    EXPECT_EQ(gConfig.fullscreen, c.fullscreen);
    EXPECT_EQ(gConfig.musiklautsoll, c.musicChosen);
    EXPECT_EQ(gConfig.soundlaut, c.sound);
    EXPECT_EQ(gCurPl, c.curPl);
  }
}

// Without a file, loading takes the defaults and saves them at once, so the next load finds a
// complete file.
TEST_F(SettingsTest, MissingFileGivesTheDefaultsAndWritesThem) {
  gConfig.LoadFromDisk();
  EXPECT_EQ(gConfig.fullscreen, 1);
  EXPECT_EQ(gConfig.musiklautsoll, 140);
  EXPECT_EQ(gConfig.musiklaut, 140);
  EXPECT_EQ(gConfig.soundlaut, 210);
  EXPECT_EQ(gCurPl, -1);
  EXPECT_EQ(readBytes("settings.txt"), "1\r\n140\r\n210\r\n-1\r\n0\r\n5\r\n0\r\n");
}

TEST_F(SettingsTest, FailedSaveLeavesTheOldFile) {
  // The old content differs from the defaults in five of its seven lines, so a save that got
  // through would show.
  const std::string old = "0\r\n100\r\n100\r\n2\r\n0\r\n5\r\n100\r\n";
  writeBytes("settings.txt", old);
  platform::testing::failWrites("settings.txt");
  // Reset() changes only the settings in memory; the failed save that follows must neither empty
  // nor shorten the file on disk.
  gConfig.Reset();
  gConfig.SaveToDisk();
  EXPECT_EQ(readBytes("settings.txt"), old);
}

}  // namespace
