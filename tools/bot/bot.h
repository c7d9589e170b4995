// The bot: plays levels of the real game, headless, through the real input path only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/harness/board_moves.h"

namespace bot {

struct Play {
  int level = 0;
  int gameType = 1;  // as the profile stores it: 1 chain, 2 group, 3 swap
};

struct PlayResult {
  Play play;
  bool won = false;
  bool saved = false;  // the saved profile holds the level moved on
  int gameFrames = 0;
  int moves = 0;
  int points = 0;
  int powerups = 0;
  // The costliest pass of the main loop from the level's second frame to the confirmed win, in
  // microseconds of CPU time.
  std::int64_t maxFrameMicros = 0;
  std::string note;                 // why a play was not won
};

struct SoakStyle {
  bool on = false;
  int menuEvery = 4;     // the in-game menu is opened and left in every n-th level
  int suspendEvery = 5;  // a focus loss and return in every n-th level
};

class Bot {
 public:
  Bot(std::uint32_t seed, int maxGameFrames, SoakStyle soak);
  // From the first start to a fresh profile on the main menu.
  bool boot();
  // Reaches the level through the screens, plays it in the game type and confirms the win.
  PlayResult play(const Play& play, int index);
  // Frames run since boot, on every screen.
  std::int64_t framesRun() const;
  int menuVisits() const { return menuVisits_; }
  int suspends() const { return suspends_; }

 private:
  bool reachLevel(int level);
  void chooseGameType(int gameType);
  bool usePowerup(PlayResult& result);
  bool makeMove(const harness::BoardMove& move);
  void visitMenu();
  void suspendAndResume();
  bool confirmWin(PlayResult& result);

  std::uint32_t seed_;
  int maxGameFrames_;
  SoakStyle soak_;
  std::vector<int> failedArming_;
  int menuVisits_ = 0, suspends_ = 0;
};

}  // namespace bot
