// The profile popups reached from the main menu through the real main loop and input path:
// however the player leaves a name entry unfinished, no named profile is renamed away, and the
// menu never falls back to the guest while named profiles exist.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "assets/profile_slots.h"
#include "frontend/popup_layer.h"
#include "platform/input.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "tests/harness/fresh_game_state.h"
#include "tests/harness/harness.h"
#include "tests/harness/main_loop_test.h"
#include "tests/harness/text_recorder.h"

namespace fs = std::filesystem;
using namespace platform::testing;

namespace {

class ProfilePath : public MainLoopTest {
 protected:
  void TearDown() override {
    gFontTitel.RenderFX.reset();
    MainLoopTest::TearDown();
  }

  fs::path saveFolder() const { return fs::path(appDataFolder()) / "Vantohaus" / "Korvalo"; }

  // Line n (from 1) of settings.txt, "" when the file is not there.
  std::string settingsLine(int n) const {
    std::ifstream in(saveFolder() / "settings.txt");
    std::string line;
    for (int i = 0; i < n && std::getline(in, line); ++i) {
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }

  // One pass of the real main loop, checked once a profile was accepted: the menu never greets
  // the guest and the settings never store "no profile".
  void pass() override {
    recorder->lines.clear();
    runOnePass();
    if (!profileAccepted_) return;
    EXPECT_FALSE(recorder->drew("WELCOME GUEST")) << "frame " << gFrameCount;
    EXPECT_NE(settingsLine(4), "-1") << "frame " << gFrameCount;
  }

  bool popupLive(int id) {
    return runUntil([id] { return gStatePopup == id && gRunPopup == kPopupOpen; }, 40);
  }
  bool popupGone() {
    return runUntil([] { return gStatePopup == 0; }, 40);
  }

  // The "back" of whichever popup is shown.
  void pressBack() {
    if (gStatePopup == kPopupNewPlayer) clickAt(422, 484);
    if (gStatePopup == kPopupResume) clickAt(512, 419);
    if (gStatePopup == kPopupExit) clickAt(427, 484);
  }

  // Types a name and presses "OK", where a name entry is there to take them.
  void nameAndOk(const std::string& name) {
    typeText(name);
    runUntil([] { return false; }, static_cast<int>(name.size()) + 2);
    if (gStatePopup == kPopupNewPlayer) clickAt(602, 484);
  }

  void toTheMenu() {
    startup();
    keyPress(scancodeOf(kVkSpace));
    ASSERT_TRUE(runUntil([] { return gScreen == kScreenLoading; }, 200));
    keyRelease(scancodeOf(kVkSpace));
    ASSERT_TRUE(runUntil([] { return gScreen == kScreenMenu; }, 500));
    runUntil([] { return false; }, 45);  // the sign slides in
    gFontTitel.RenderFX = recorder;
  }

  std::shared_ptr<TextRecorder> recorder = std::make_shared<TextRecorder>();
  bool profileAccepted_ = false;
};

TEST_F(ProfilePath, AnUnfinishedNameEntryNeverRenamesAProfile) {
  toTheMenu();

  // Ann from the first-profile entry, Bob from the manager.
  clickAt(95, 740);  // "player"
  ASSERT_TRUE(popupLive(kPopupNewPlayer));
  nameAndOk("Ann");
  ASSERT_TRUE(popupGone());
  ASSERT_EQ(gPlayers[1].name, "Ann");
  profileAccepted_ = true;
  // Ann has played a while; Bob too, so "start game" asks to resume for either of them.
  gPlayers[1].StoryPoints = 4321;
  gPlayers[1].StoryLevel = gPlayers[1].Level = 5;
  savePlayer(1);
  clickAt(95, 740);
  ASSERT_TRUE(popupLive(kPopupManager));
  clickAt(353, 564);  // "newplayer"
  ASSERT_TRUE(popupLive(kPopupNewPlayer));
  nameAndOk("Bob");
  ASSERT_TRUE(popupGone());
  ASSERT_EQ(gPlayers[2].name, "Bob");
  gPlayers[2].StoryLevel = gPlayers[2].Level = 3;
  savePlayer(2);

  // A third entry from the manager, left by closing the window and going back.
  clickAt(95, 740);
  ASSERT_TRUE(popupLive(kPopupManager));
  clickAt(353, 564);
  ASSERT_TRUE(popupLive(kPopupNewPlayer));
  closeWindow();
  ASSERT_TRUE(popupLive(kPopupExit));
  pressBack();
  ASSERT_TRUE(popupGone());

  // "Start game" twice, each time with "back", then a name and "OK" wherever they go.
  for (int round = 0; round < 2; ++round) {
    clickAt(690, 190);
    runUntil([] { return gRunPopup == kPopupOpen; }, 40);
    EXPECT_NE(gStatePopup, kPopupNewPlayer) << "a name entry opened while profiles exist";
    EXPECT_EQ(gScreen, kScreenMenu);
    if (round == 0) {
      pressBack();
      ASSERT_TRUE(popupGone());
    }
  }
  nameAndOk("Zed");
  runUntil([] { return false; }, 20);

  const struct {
    int slot;
    const char* name;
    int points, storyLevel;
  } kept[] = {{1, "Ann", 4321, 5}, {2, "Bob", 0, 3}};
  for (const auto& k : kept) {
    TSpieler reread;
    reread.setUrl((saveFolder() / ("players" + std::to_string(k.slot) + ".ppp")).string());
    reread.LoadFromDisk();
    EXPECT_EQ(reread.name, k.name);
    EXPECT_EQ(reread.StoryPoints, k.points) << k.name;
    EXPECT_EQ(reread.StoryLevel, k.storyLevel) << k.name;
  }
  for (int s = 1; s <= kPlayerSlots; ++s) EXPECT_NE(gPlayers[s].name, "Zed") << s;
}

// Ways the game saves while a name entry is still being typed.
enum class SaveWay { FocusLoss, Term, Int, ExitQuestion };
struct SaveCase {
  const char* name;
  SaveWay way;
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveDuringEntry : public ProfilePath, public ::testing::WithParamInterface<SaveCase> {
 protected:
  // A started game over: saved files stay, everything in memory goes.
  void restart() {
    profileAccepted_ = false;
    gFontTitel.RenderFX.reset();
    resetToFreshStart(appDataFolder());
    toTheMenu();
    recorder->lines.clear();
    runUntil([] { return false; }, 2);
  }
  bool drewGreeting(const std::string& name) const {
    for (const auto& l : recorder->lines) {
      if (l.text.find("WELCOME") != std::string::npos && l.text.find(name) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_P(SaveDuringEntry, TreatsTheEntryAsLeftByBack) {
  toTheMenu();
  clickAt(95, 740);  // the first-profile entry
  ASSERT_TRUE(popupLive(kPopupNewPlayer));
  nameAndOk("Ann");
  ASSERT_TRUE(popupGone());
  clickAt(95, 740);
  ASSERT_TRUE(popupLive(kPopupManager));
  clickAt(353, 564);
  ASSERT_TRUE(popupLive(kPopupNewPlayer));
  nameAndOk("Bob");
  ASSERT_TRUE(popupGone());
  ASSERT_EQ(gCurPl, 2);  // Bob is current, and not the first profile

  clickAt(95, 740);
  ASSERT_TRUE(popupLive(kPopupManager));
  clickAt(353, 564);
  ASSERT_TRUE(popupLive(kPopupNewPlayer));
  typeText("Ze");
  runUntil([] { return false; }, 4);
  ASSERT_EQ(gPlayers[3].name, "Ze");

  switch (GetParam().way) {
    case SaveWay::FocusLoss:
      focusLost();
      ASSERT_TRUE(runUntil([] { return gAppSuspended == 2; }, 5));
      // Still open, and still to be finished.
      EXPECT_EQ(gStatePopup, kPopupNewPlayer);
      EXPECT_EQ(gCurPl, 3);
      EXPECT_EQ(gPlayers[3].name, "Ze");
      break;
    case SaveWay::Term:
    case SaveWay::Int:
      std::raise(GetParam().way == SaveWay::Term ? SIGTERM : SIGINT);
      runMainLoop();
      ASSERT_EQ(gQuit, 1);
      break;
    case SaveWay::ExitQuestion:
      closeWindow();
      ASSERT_TRUE(popupLive(kPopupExit));
      clickAt(597, 484);  // "ok"
      runUntil([] { return gQuit == 1 || gNextScreen == -999; }, 60);
      break;
  }

  restart();
  EXPECT_EQ(gCurPl, 2);
  EXPECT_TRUE(drewGreeting("Bob"));
  for (int s = 1; s <= kPlayerSlots; ++s) {
    TSpieler reread;
    reread.setUrl((saveFolder() / ("players" + std::to_string(s) + ".ppp")).string());
    reread.LoadFromDisk();
    EXPECT_NE(reread.name, "Ze") << s;
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, SaveDuringEntry,
                         ::testing::Values(SaveCase{"FocusLoss", SaveWay::FocusLoss}, SaveCase{"Sigterm", SaveWay::Term},
                                           SaveCase{"Sigint", SaveWay::Int},
                                           SaveCase{"ExitQuestion", SaveWay::ExitQuestion}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
