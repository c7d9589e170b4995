// A save killed between writing its temporary file and the rename leaves "<name>.tmp" behind;
// the next start removes those of the game's own save files, and only those, before loading.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "shell/startup.h"
#include "tests/harness/fresh_game_state.h"
#include "tests/harness/harness.h"
#include "tools/killtrial/save_files.h"

namespace fs = std::filesystem;

namespace {

class StaleSaveTemps : public harness::GameTest {
 protected:
  void SetUp() override {
    harness::GameTest::SetUp();
    folder_ = fs::path(appDataFolder()) / "Vantohaus" / "Korvalo";
    resetToFreshStart(folder_.string() + "/");
  }
  void put(const std::string& name, const std::string& bytes) { harness::writeBytes((folder_ / name).string(), bytes); }
  bool has(const std::string& name) const { return fs::exists(folder_ / name); }

  fs::path folder_;
};

TEST_F(StaleSaveTemps, TheGamesOwnTemporariesGoBeforeAnythingIsLoaded) {
  savefiles::Profile ann;
  ann.name = "Ann";
  savefiles::Profile other;
  other.name = "Intruder";
  other.storyPoints = 999;
  put("settings.txt", savefiles::settingsBytes(0, 100, 100, 3, 0, 5, 100));
  put("players3.ppp", savefiles::profileBytes(ann));
  put("besttimes.ppp", savefiles::bestTimesBytes({}));
  // Half-written or complete, a temporary file is never what the game loads.
  put("settings.txt.tmp", savefiles::settingsBytes(0, 7, 7, 5, 0, 5, 7));
  put("players3.ppp.tmp", savefiles::profileBytes(other));
  put("players5.ppp.tmp", savefiles::profileBytes(other).substr(0, 100));
  put("besttimes.ppp.tmp", "");
  put("Players9.PPP.tmp", "x");  // names match without regard to case
  // Not the game's own save files: left alone.
  const char* foreign[] = {"players0.ppp.tmp", "players10.ppp.tmp", "notes.txt.tmp", "settings.txt.tmp.bak",
                           "settings.tmp", "players3.ppp.old"};
  for (const char* name : foreign) put(name, "keep");
  fs::create_directories(folder_ / "players4.ppp.tmp");

  startup();

  EXPECT_EQ(gResetSettings, 0);
  for (const char* name : {"settings.txt.tmp", "players3.ppp.tmp", "players5.ppp.tmp", "besttimes.ppp.tmp",
                           "Players9.PPP.tmp"}) {
    EXPECT_FALSE(has(name)) << name;
  }
  for (const char* name : foreign) EXPECT_TRUE(has(name)) << name;
  EXPECT_TRUE(fs::is_directory(folder_ / "players4.ppp.tmp"));
  EXPECT_EQ(gCurPl, 3);
  EXPECT_EQ(gConfig.musiklautsoll, 100);
  EXPECT_EQ(gPlayers[3].name, "Ann");
  EXPECT_EQ(gPlayers[5].name, "");
  EXPECT_EQ(harness::readBytes((folder_ / "players3.ppp").string()), savefiles::profileBytes(ann));
}

// A link under a temporary's name is removed as the link itself: what it points to stays as it
// was, and a dangling one is never followed into a new file outside the folder.
TEST_F(StaleSaveTemps, LeftoverLinksGoAndWhatTheyPointToStays) {
  const fs::path outside = fs::path(scratchFolder()) / "outside";
  harness::writeBytes((outside / "kept.txt").string(), "kept");
  fs::create_directories(outside / "folder");
  put("settings.txt", savefiles::settingsBytes(0, 100, 100, -1, 0, 5, 100));
  fs::create_directories(folder_);
  fs::create_symlink(outside / "missing.txt", folder_ / "settings.txt.tmp");
  fs::create_symlink(outside / "kept.txt", folder_ / "players2.ppp.tmp");
  fs::create_symlink(outside / "folder", folder_ / "players6.ppp.tmp");
  put("besttimes.ppp.1.tmp", "torn");  // a save that had to take another name

  startup();

  for (const char* name : {"settings.txt.tmp", "players2.ppp.tmp", "players6.ppp.tmp", "besttimes.ppp.1.tmp"}) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / name))) << name;
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "missing.txt")));
  EXPECT_EQ(harness::readBytes((outside / "kept.txt").string()), "kept");
  EXPECT_TRUE(fs::is_directory(outside / "folder"));
}

TEST_F(StaleSaveTemps, TheFallbackFolderIsCleanedToo) {
  // An application-data folder that cannot be created sends the saves beside the program.
  harness::writeBytes(appDataFolder() + "Vantohaus", "a file where the folder should be");
  const fs::path fallback = fs::path(scratchFolder()) / "data" / "saves";
  harness::writeBytes((fallback / "players2.ppp.tmp").string(), "torn");
  harness::writeBytes((fallback / "settings.txt").string(), savefiles::settingsBytes(0, 140, 210, -1, 0, 5, 140));
  platform::testing::setBaseDir(scratchFolder());

  startup();

  EXPECT_EQ(gSavePathFailed, 1);
  EXPECT_FALSE(fs::exists(fallback / "players2.ppp.tmp"));
  EXPECT_TRUE(fs::exists(fallback / "settings.txt"));
}

}  // namespace
