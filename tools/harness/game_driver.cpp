// The main loop driven pass by pass with input pushed as real SDL events.
#include "tools/harness/game_driver.h"

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "assets/profile_slots.h"
#include "frontend/popup_layer.h"
#include "frontend/popup_state.h"
#include "match3/board_model.h"
#include "match3/game_screen.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "shell/game_state.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "tools/harness/board_moves.h"

namespace harness {
namespace fs = std::filesystem;
using namespace platform::testing;

namespace {

// The highest cost seen by pass() since takeMaxPassMicros() last reset it to zero.
std::int64_t gMaxPassMicros = 0;
// When set, it runs in place of runOnePass(), not in addition to it; an empty function restores
// the plain pass.
std::function<void()> gPassHook;

std::string makeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "korvalo-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the trailing X's in place, so the pattern has to be a
  // writable string.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// CPU time of this thread: what a pass costs, whatever else the machine is doing.
std::int64_t threadCpuMicros() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

}  // namespace

// All three folders exist before the platform is given the two paths, which carry a trailing
// slash.
TempFolders::TempFolders() : root_(makeTempFolder()) {
  appData_ = root_ + "/appdata/";
  scratch_ = root_ + "/scratch/";
  fs::create_directories(appData_);
  fs::create_directories(scratch_);
  fs::create_directories(root_ + "/lock");
  setAppDataDir(appData_);
  setLockDir(root_ + "/lock/");
}

TempFolders::~TempFolders() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void setPassHook(std::function<void()> hook) { gPassHook = std::move(hook); }

void pass() {
  // The time includes whatever the hook does besides its own call of runOnePass().
  const std::int64_t start = threadCpuMicros();
  if (gPassHook) {
    gPassHook();
  } else {
    runOnePass();
  }
  gMaxPassMicros = std::max(gMaxPassMicros, threadCpuMicros() - start);
}

std::int64_t takeMaxPassMicros() { return std::exchange(gMaxPassMicros, 0); }

// The condition is tested before each pass and once more after the last, so one that already holds
// costs no pass, and a maxFrames of 40 allows 40 passes and 41 tests.
bool runUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    pass();
  }
  return done();
}

void idle(int frames) {
  for (int i = 0; i < frames; ++i) pass();
}

// Move, press and release each get a pass of their own, so the loop meets them as separate steps.
// The release arrives at the end of the last pass, so its effect may need further passes to show.
void clickAt(int x, int y) {
  mouseMove(x, y);
  pass();
  mouseButton(1, true);
  pass();
  mouseButton(1, false);
  pass();
}

void tap(int vk) {
  keyPress(scancodeOf(vk));
  pass();
  keyRelease(scancodeOf(vk));
  pass();
}

// A single point becomes a press and release on the spot, which is how playUntilWon() sets off a
// lone bomb.
void dragThrough(const std::vector<std::pair<int, int>>& points) {
  if (points.empty()) return;
  mouseMove(points[0].first, points[0].second);
  pass();
  mouseButton(1, true);
  pass();
  for (std::size_t k = 1; k < points.size(); ++k) {
    mouseMove(points[k].first, points[k].second);
    pass();
  }
  mouseButton(1, false);
  pass();
}

bool bootToMainMenu() {
  startup();
  // Space stays down across all the splash passes and is let go only once the loading screen is
  // up. The six pages take at most 2400 frames, so the limit of 3000 leaves 600 to spare.
  keyPress(scancodeOf(kVkSpace));
  // Six unskippable pages of 400 frames at most come before the loading screen.
  if (!runUntil([] { return gScreen == kScreenLoading; }, 3000)) return false;
  keyRelease(scancodeOf(kVkSpace));
  if (!runUntil([] { return gScreen == kScreenMenu && gInputEnabled == 1; }, 600)) return false;
  idle(60);  // the sign slides in
  return true;
}

bool createProfileFromMenu(const std::string& name) {
  clickAt(690, 190);
  if (!runUntil([] { return gStatePopup == kPopupNewPlayer && gRunPopup == kPopupOpen; }, 40)) return false;
  typeText(name);
  idle(8);
  tap(kVkEnter);
  // The popup closing is not enough: a current profile must also have been set.
  return runUntil([] { return gStatePopup == 0; }, 40) && gCurPl >= 1;
}

// Ends when no help popup shows within 60 passes, or after six pages. The wait for the popup to
// open fully has its result ignored, so Enter is sent after 40 passes at the latest.
void closeLevelHelp() {
  for (int page = 0; page < 6 && runUntil([] { return gStatePopup == kPopupHelp; }, 60); ++page) {
    runUntil([] { return gRunPopup == kPopupOpen; }, 40);
    tap(kVkEnter);
    idle(4);
  }
}

bool menuToFirstLevel() {
  // The same spot createProfileFromMenu() clicks; with a current profile it leads to the story
  // page instead of the name popup.
  clickAt(690, 190);
  if (!runUntil([] { return gScreen == kScreenStory && gFadeState == 1 && gFadeLevel >= 255; }, 80)) return false;
  clickAt(900, 730);
  if (!runUntil([] { return gScreen == kScreenRoadmap && gStatePopup == 112 && gRunPopup == kPopupOpen; }, 100)) return false;
  tap(kVkEnter);
  if (!runUntil([] { return gStatePopup == 0; }, 60)) return false;
  clickAt(120, 720);
  if (!runUntil([] { return gScreen == kScreenStory && gFadeLevel >= 255; }, 80)) return false;
  clickAt(900, 730);
  if (!runUntil([] { return gScreen == kScreenGame; }, 60)) return false;
  closeLevelHelp();
  // The mode key is pressed only after the level's opening frames have passed and the items have
  // settled.
  if (!runUntil([] { return gStatePopup == 0 && gGameFrame > 151 && gSettled == 1; }, 300)) return false;
  tap(kVk2);  // chain mode
  return true;
}

bool playUntilWon(const std::function<void()>& afterMove) {
  for (int moves = 0; gLevelEnd == 0 && moves < 300; ++moves) {
    BoardMove move;
    // The wait ends either with a move found on a resting board or with the level over, so both
    // cases return true and are told apart below. The move number is the seed, which varies ties
    // between moves but keeps a run repeatable.
    const bool found = runUntil([&] {
      if (gLevelEnd != 0 || !boardAtRest()) return gLevelEnd != 0;
      move = bestChainMove(BoardGoals{}, static_cast<std::uint32_t>(moves));
      return move.input != BoardMove::Input::None;
    }, 600);
    if (!found) return false;
    if (gLevelEnd != 0) break;
    std::vector<std::pair<int, int>> points;
    for (int item : move.items) points.push_back({itemX[item], itemY[item]});
    dragThrough(points);
    idle(3);
    if (afterMove) afterMove();
  }
  // Only a positive value counts as won; a negative one, or zero after 300 moves, gives false.
  return gLevelEnd > 0;
}

}  // namespace harness
