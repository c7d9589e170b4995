// Shared fixture of the game-screen tests: the generated pictures and fonts loaded once, a fresh
// current profile, an empty board and the draw log at hand.
#pragma once

#include <string>
#include <vector>

#include "assets/images.h"
#include "assets/profile_slots.h"
#include "frontend/popup_state.h"
#include "match3/board_model.h"
#include "match3/game_pictures.h"
#include "match3/game_screen.h"
#include "platform/testing.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"
#include "tests/harness/harness.h"

namespace screen_test {

using platform::testing::DrawRecord;

// Gives each game-screen test the same known starting point and helpers to query what was drawn or
// logged. Suite setup loads the pictures once, SetUp then rewrites the global game state and
// starts an empty draw log, and the test's drawing calls fill that log for drawsOf and firstDrawOf
// to search. A derived fixture that overrides SetUp has to call this one first.
class ScreenTest : public harness::GameTest {
 protected:
  static void SetUpTestSuite() {
    harness::startPlatform();
    // One flag serves every suite derived from this fixture, so only the first suite in the
    // process loads; startPlatform runs for each.
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    loadFonts();
    match3stuff_load();
    gamestuff_load();
    imgLogoGlow.LoadFromDisk("data/effects/logoglow.png", -1);
    imgLogoGlow.Center();
    imgM3UiDown.LoadFromDisk("data/match3/m3uidown.png", 0);
    imgM3UiDown.Center();
    imgM3UiLongBar.LoadFromDisk("data/match3/m3uilongbar.png", 0);
    imgM3UiLongBar.Center();
    const char* typeButtons[] = {"data/match3/gtbutt1.png", "data/match3/gtbutt2.png", "data/match3/gtbutt3.png"};
    for (int n = 0; n < 3; ++n) {
      imgButton[5 + n].LoadFromDisk(typeButtons[n], 0);
      imgButton[5 + n].Center();
    }
  }

  void SetUp() override {
    harness::GameTest::SetUp();
    gCurPl = 1;
    gPlayers[1] = TSpieler{};
    gPlayers[1].Erase();
    gPlayers[1].setUrl(appDataFolder() + "players1.ppp");
    gPlayers[1].Level = 10;  // plain item pictures
    gPlayers[1].gtGameType = 1;
    // Runs from 0 through kCellSlots inclusive. Coordinates such as cellX and itemX keep old
    // values, since a zero in cellActive or itemA already marks the slot as free.
    for (int i = 0; i <= kCellSlots; ++i) {
      cellActive[i] = cellMoss[i] = cellHover[i] = cellSelMark[i] = cellArrow[i] = cellShape[i] = 0;
      itemA[i] = itemShake[i] = itemBounce[i] = itemHint[i] = itemFadeIn[i] = 0;
    }
    gFrameCount = 0;
    // Past the level-start banner, which is gone at 150, and late enough for the game-type buttons
    // and Esc to react.
    gGameFrame = 200;
    gLevelEnd = 0;
    gItemBound = 259;
    gFxAlpha = 1;
    gRunPopup = gStatePopup = 0;
    gPopupLayer = 1;
    gPaused = -1;
    gScreen = 12;
    gFadeState = 1;
    gFadeLevel = 255;
    gMouseX = gMouseY = gMouseHit = gMouseWheel = gKeyEsc = 0;
    swapA = swapB = 0;
    setDrawAlpha(1);
    platform::testing::recordDraws(true);
    // Cleared last, so the log holds only the test's own draws.
    platform::testing::clearDrawLog();
  }
  void TearDown() override {
    platform::testing::recordDraws(false);
    // SetUp never touches random recording or scripting, so a test's use of them must end here.
    platform::testing::recordRandom(false);
    platform::testing::scriptRandom({});
    harness::GameTest::TearDown();
  }

  // Draws whose picture came from a file ending in `file`, in drawing order.
  static std::vector<DrawRecord> drawsOf(const std::string& file) {
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : platform::testing::drawLog()) {
      // Only the tail is compared, so "menu.png" would also match "submenu.png"; records marked
      // skipped are returned too.
      if (endsWith(r.source, file)) out.push_back(r);
    }
    return out;
  }
  // Position of the first draw of `file` in the log, -1 when none.
  static int firstDrawOf(const std::string& file, int from = 0) {
    const auto& log = platform::testing::drawLog();
    // The result counts from the start of the log, not from `from`; passing the last hit plus 1
    // finds the next one.
    for (int i = from; i < static_cast<int>(log.size()); ++i) {
      if (endsWith(log[i].source, file)) return i;
    }
    return -1;
  }
  static bool endsWith(const std::string& s, const std::string& tail) {
    // The size test must come first: with a longer tail the subtraction would wrap and compare
    // would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  }
  bool logged(const std::string& line) const {
    for (const std::string& l : debugLines()) {
      if (l.find(line) != std::string::npos) return true;
    }
    return false;
  }
};

}  // namespace screen_test
