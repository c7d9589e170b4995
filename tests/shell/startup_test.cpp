// Start-up against a temporary data home: first run, later runs, the fallback save folder and
// the single-instance guard.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "assets/best_times.h"
#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "platform/files.h"
#include "platform/system.h"
#include "shell/game_state.h"
#include "shell/startup.h"
#include "tests/harness/harness.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class Startup : public harness::GameTest {
 protected:
  void SetUp() override {
    harness::GameTest::SetUp();
    gLogCount = 0;
  }
  fs::path saveFolder() const { return fs::path(appDataFolder()) / "Vantohaus" / "Korvalo"; }
  bool logged(const std::string& line) const {
    for (const auto& l : debugLines())
      if (l == line) return true;
    return false;
  }
};

TEST_F(Startup, FirstRunCreatesTheFolderAndWritesTheDefaults) {
  startup();
  EXPECT_EQ(gResetSettings, 1);
  EXPECT_TRUE(logged("1: Erzeuge Timer"));
  EXPECT_TRUE(logged("2: Setze neu auf"));
  ASSERT_TRUE(fs::is_directory(saveFolder()));
  EXPECT_EQ(readAll(saveFolder() / "settings.txt"), "1\r\n140\r\n210\r\n-1\r\n0\r\n5\r\n0\r\n");
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(fs::file_size(saveFolder() / ("players" + std::to_string(i) + ".ppp")), 7404u) << i;
  }
  EXPECT_FALSE(fs::exists(saveFolder() / "players0.ppp"));
  EXPECT_EQ(fs::file_size(saveFolder() / "besttimes.ppp"), 1600u);
  EXPECT_EQ(gCurPl, -1);
  EXPECT_EQ(gScreen, -2);
  EXPECT_EQ(gConfig.sprache, 0);
}

TEST_F(Startup, ALaterRunLoadsWhatTheFirstWrote) {
  startup();
  gPlayers[3].name = "Ann";
  gPlayers[3].SaveToDisk();
  gCurPl = 3;
  gConfig.sprache = 4;
  gConfig.SaveToDisk();
  gPlayers[3].name = "";

  gLogCount = 0;
  startup();
  EXPECT_EQ(gResetSettings, 0);
  EXPECT_TRUE(logged("2: Lade Spielstaende sowie Bestzeiten"));
  EXPECT_EQ(gPlayers[3].name, "Ann");
  EXPECT_EQ(gCurPl, 3);
  // The language always reads 0 after a start.
  EXPECT_EQ(gConfig.sprache, 0);
  EXPECT_FALSE(fs::exists(saveFolder() / "players0.ppp"));
}

struct CurrentSlotCase {
  const char* name;
  const char* savedSlot;  // line 4 of settings.txt
  bool slotFiveUsed;
  int expected;
};

class StartupCurrentSlot : public Startup, public ::testing::WithParamInterface<CurrentSlotCase> {};

// The slot restored from the settings indexes the profiles, so a bad one must never survive.
TEST_P(StartupCurrentSlot, OnlyAUsedSlotStaysCurrent) {
  const CurrentSlotCase& c = GetParam();
  startup();
  if (c.slotFiveUsed) {
    gPlayers[5].name = "Ann";
    gPlayers[5].SaveToDisk();
  }
  harness::writeBytes((saveFolder() / "settings.txt").string(),
                      std::string("0\r\n140\r\n210\r\n") + c.savedSlot + "\r\n0\r\n5\r\n0\r\n");
  startup();
  EXPECT_EQ(gCurPl, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StartupCurrentSlot,
    ::testing::Values(CurrentSlotCase{"used_slot", "5", true, 5}, CurrentSlotCase{"out_of_range", "42", true, 5},
                      CurrentSlotCase{"slot_zero", "0", true, 5}, CurrentSlotCase{"empty_slot", "2", true, 5},
                      CurrentSlotCase{"none_used", "42", false, -1}, CurrentSlotCase{"negative", "-7", false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

class StartupWithoutDataHome : public Startup {
 protected:
  // The program folder is a scratch folder, so the fallback lands there.
  std::string baseFolder() const override { return scratchFolder(); }
};

TEST_F(StartupWithoutDataHome, FallsBackToTheSavesFolderBesideTheProgram) {
  // A data home whose path runs through a regular file can never be created.
  harness::writeBytes(appDataFolder() + "blocker", "x");
  platform::testing::setAppDataDir(appDataFolder() + "blocker/");
  startup();
  EXPECT_EQ(gSavePathFailed, 1);
  EXPECT_EQ(gResetSettings, 1);
  const fs::path saves = fs::path(scratchFolder()) / "data" / "saves";
  EXPECT_EQ(readAll(saves / "settings.txt"), "1\r\n140\r\n210\r\n-1\r\n0\r\n5\r\n0\r\n");
  EXPECT_EQ(fs::file_size(saves / "besttimes.ppp"), 1600u);

  // With the fallback folder already there, the next start loads and resets nothing.
  startup();
  EXPECT_EQ(gSavePathFailed, 1);
  EXPECT_EQ(gResetSettings, 0);
}

TEST_F(StartupWithoutDataHome, WithNoUsableFolderTheGameStillStartsAndWritesNothing) {
  harness::writeBytes(appDataFolder() + "blocker", "x");
  platform::testing::setAppDataDir(appDataFolder() + "blocker/");
  // A regular file where the data folder would be: "data/saves" cannot be made either.
  harness::writeBytes(scratchFolder() + "data", "x");
  invalidatePathCache();
  EXPECT_NO_THROW(startup());
  EXPECT_EQ(gSavePathFailed, 1);
  EXPECT_EQ(gCurPl, -1);
  EXPECT_EQ(gScreen, -2);
  EXPECT_TRUE(fs::is_regular_file(fs::path(scratchFolder()) / "data"));
  EXPECT_EQ(std::distance(fs::directory_iterator(scratchFolder()), fs::directory_iterator()), 1);
}

TEST_F(Startup, ASecondInstanceEndsAtOnceWithExitCodeZero) {
  // A first copy holds the guard in a process of its own.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    ensureSingleInstance("KVX");
    char c = 1;
    (void)!write(ready[1], &c, 1);
    for (;;) pause();
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);

  pid_t second = fork();
  ASSERT_GE(second, 0);
  if (second == 0) {
    startup();
    _exit(3);  // only reached when the guard let a second copy through
  }
  int status = 0;
  ASSERT_EQ(waitpid(second, &status, 0), second);
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(fs::exists(saveFolder()));
}

}  // namespace
