// Driving the whole game through its real main loop and input path, for the end-to-end tests
// and the bot: passes of the loop, clicks, drags, keys, and the way from the first start to a
// profile on the main menu.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace harness {

// Fresh temporary save, scratch and lock folders the platform is pointed at (the folder paths
// resolve against is the caller's to set); removed again when this goes away.
class TempFolders {
 public:
  TempFolders();
  ~TempFolders();
  TempFolders(const TempFolders&) = delete;
  TempFolders& operator=(const TempFolders&) = delete;
  const std::string& appData() const { return appData_; }
  const std::string& scratch() const { return scratch_; }

 private:
  std::string root_, appData_, scratch_;
};

// One pass of the real main loop; events pushed before it arrive at its end. A test that checks
// every frame puts its own pass here; it must call runOnePass itself.
void pass();
void setPassHook(std::function<void()> hook);
// The costliest pass since the last call, in microseconds of this thread's CPU time.
std::int64_t takeMaxPassMicros();
// Passes until the condition holds; false when it never did within maxFrames.
bool runUntil(const std::function<bool()>& done, int maxFrames);
void idle(int frames);

void clickAt(int x, int y);
// Key down for one pass, then up.
void tap(int vk);
// Presses on the first point, moves through the others one pass each, lets go on the last.
void dragThrough(const std::vector<std::pair<int, int>>& points);

// startup() and on to the main menu: Space skips the splash pages (if any), the loading screen
// runs, the sign slides in. False when a screen never came.
bool bootToMainMenu();
// On the main menu without a profile: "Start game" asks for a name, which is typed and
// confirmed. False when the profile never came.
bool createProfileFromMenu(const std::string& name);
// Leafs through help pages that opened by themselves at a level's start (Enter per page).
void closeLevelHelp();
// From the menu, with a named current profile on level 1: the story page, the roadmap and its
// help, the story again and into level 1 with its help pages closed, chain mode chosen.
bool menuToFirstLevel();
// Plays chains (a bomb pressed on its own when no chain is left) until the level is won, calling
// afterMove after each; false when it never was.
bool playUntilWon(const std::function<void()>& afterMove = {});

}  // namespace harness
