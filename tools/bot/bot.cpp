// What the bot does on each screen, and how it plays a level: it reads the board and the
// screens' state, and acts only with the mouse and the keyboard.
#include "tools/bot/bot.h"

#include <algorithm>
#include <string>

#include "assets/profile_slots.h"
#include "frontend/popup_layer.h"
#include "frontend/popup_state.h"
#include "frontend/roadmap.h"
#include "match3/board_model.h"
#include "match3/game_screen.h"
#include "match3/powerups.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "shell/game_state.h"
#include "tools/harness/board_moves.h"
#include "tools/harness/game_driver.h"

namespace bot {
namespace {

using namespace harness;
using namespace platform::testing;

// Where the screens' buttons are.
constexpr int kStoryNextX = 900, kStoryNextY = 730;
constexpr int kMenuStartX = 690, kMenuStartY = 190;
constexpr int kResumeGameX = 597, kResumeGameY = 484;
constexpr int kLevelPlayX = 612, kLevelBackX = 412, kLevelButtonY = 604;
constexpr int kIngameRoadmapX = 432, kIngameRoadmapY = 364;
constexpr int kIngameContinueX = 512, kIngameContinueY = 499;
// A spot off the board and off every button, for the click that ends a pause.
constexpr int kQuietX = 990, kQuietY = 420;

constexpr int kMenuOpensAfter = 141;  // game frames before Esc opens the in-game menu
constexpr int kBoardLiveAfter = 151;  // game frames before the board takes input
constexpr int kWinButtonFrom = 151;   // win-sequence count from which "ok" and Enter act
constexpr int kNavigationFrames = 4000;

TSpieler& profile() { return gPlayers[gCurPl]; }

bool popupOpen(int id) { return gStatePopup == id && gRunPopup == kPopupOpen; }
bool screenSteady() { return gFadeState == 1 && gFadeLevel >= 255; }

// Keys 1, 2 and 3 pick swap, chain and group.
int keyOfGameType(int gameType) { return gameType == 3 ? kVk1 : gameType == 1 ? kVk2 : kVk3; }

BoardGoals currentGoals() {
  BoardGoals goals;
  for (int k = 1; k <= 5; ++k) goals.quotaLeft[k] = std::max(0, profile().getItemsLeftToDestroy(profile().Level, k));
  return goals;
}

std::pair<int, int> itemPoint(int item) { return {itemX[item], itemY[item]}; }

// What the level still asks for: a quota left open reads apart from a win that never fires.
std::string stillOpen() {
  std::string open;
  auto add = [&open](const std::string& part) { open += (open.empty() ? "" : ", ") + part; };
  if (gMossLeft > 0) add("moss " + std::to_string(gMossLeft));
  const BoardGoals goals = currentGoals();
  for (int k = 1; k <= 5; ++k)
    if (goals.quotaLeft[k] > 0) add("kind " + std::to_string(k) + " x" + std::to_string(goals.quotaLeft[k]));
  return open.empty() ? "nothing, yet no win" : open;
}

}  // namespace

Bot::Bot(std::uint32_t seed, int maxGameFrames, SoakStyle soak)
    : seed_(seed), maxGameFrames_(maxGameFrames), soak_(soak), failedArming_(kPowerups + 1, 0) {}

bool Bot::boot() {
  if (!bootToMainMenu()) return false;
  seedRandom(seed_);
  return createProfileFromMenu("Bot");
}

std::int64_t Bot::framesRun() const { return gFrameCount; }

bool Bot::reachLevel(int level) {
  for (int frame = 0; frame < kNavigationFrames; ++frame) {
    TSpieler& p = profile();
    // A level beyond the story's reach is opened up as a save that far on would have it.
    if (p.StoryLevel < level && p.isStoryFinished == 0) p.StoryLevel = level;
    if (gFadeState == 2) {
      pass();
      continue;
    }
    if (gScreen == kScreenGame) {
      if (gStatePopup == kPopupHelp) {
        if (gRunPopup == kPopupOpen) tap(kVkEnter);
        else pass();
        continue;
      }
      if (p.Level == level && gLevelEnd == 0 && gGameFrame <= kMenuOpensAfter) return true;
      if (popupOpen(kPopupIngameMenu)) {
        clickAt(kIngameRoadmapX, kIngameRoadmapY);
      } else if (gLevelEnd >= kWinButtonFrom) {
        tap(kVkEnter);
      } else if (gLevelEnd == 0 && gRunPopup == 0 && gGameFrame > kMenuOpensAfter) {
        tap(kVkEscape);
      } else {
        pass();
      }
      continue;
    }
    if (!screenSteady()) {
      pass();
      continue;
    }
    if (gScreen == kScreenStory) {
      clickAt(kStoryNextX, kStoryNextY);
    } else if (gScreen == kScreenRoadmap) {
      if (gRunPopup != 0 && gRunPopup != kPopupOpen) {
        pass();
      } else if (popupOpen(kPopupLevel)) {
        clickAt(p.levelSelected == level ? kLevelPlayX : kLevelBackX, kLevelButtonY);
      } else if (gStatePopup != 0) {
        tap(kVkEnter);  // the roadmap's help
      } else {
        clickAt(gWaypointX[level], gWaypointY[level]);
      }
    } else if (gScreen == kScreenMenu && gStatePopup == 0) {
      clickAt(kMenuStartX, kMenuStartY);
    } else if (gScreen == kScreenMenu && popupOpen(kPopupResume)) {
      clickAt(kResumeGameX, kResumeGameY);  // the story goes on where it stands
    } else {
      pass();
    }
  }
  return false;
}

void Bot::chooseGameType(int gameType) {
  for (int tries = 0; tries < 3 && profile().gtGameType != gameType; ++tries) tap(keyOfGameType(gameType));
}

// Arms a ready holder with a click; the strike then gets its target clicked.
bool Bot::usePowerup(PlayResult& result) {
  for (int n = 1; n <= kPowerups; ++n) {
    if (profile().pu[n] < kPuReady || puStep[n] != 0 || failedArming_[n] >= 3) continue;
    if (puY[n] > kPuRestY + 4) continue;  // still sliding in
    clickAt(static_cast<int>(puX[n]), static_cast<int>(puY[n]));
    if (puStep[n] == 0 && profile().pu[n] >= kPuReady) {
      ++failedArming_[n];
      continue;
    }
    if (n == 1) {
      const int target = bestSingleTarget(currentGoals());
      if (target > 0) clickAt(itemX[target], itemY[target]);
    }
    ++result.powerups;
    return true;
  }
  return false;
}

bool Bot::makeMove(const BoardMove& move) {
  if (move.input == BoardMove::Input::None) return false;
  if (move.input == BoardMove::Input::Click) {
    clickAt(itemX[move.items[0]], itemY[move.items[0]]);
  } else {
    std::vector<std::pair<int, int>> points;
    for (int item : move.items) points.push_back(itemPoint(item));
    dragThrough(points);
  }
  return true;
}

// The in-game menu opened and left again with "continue".
void Bot::visitMenu() {
  tap(kVkEscape);
  if (!runUntil([] { return popupOpen(kPopupIngameMenu); }, 60)) return;
  clickAt(kIngameContinueX, kIngameContinueY);
  if (runUntil([] { return gRunPopup == 0; }, 60)) ++menuVisits_;
}

// The window loses the focus, gets it back, and a click ends the pause.
void Bot::suspendAndResume() {
  focusLost();
  idle(3);
  focusGained();
  idle(3);
  if (gPaused != 1) return;
  clickAt(kQuietX, kQuietY);
  idle(2);
  if (gPaused == -1) ++suspends_;
}

bool Bot::confirmWin(PlayResult& result) {
  if (!runUntil([] { return gLevelEnd >= kWinButtonFrom; }, 400)) {
    result.note = "win sequence stalled";
    return false;
  }
  result.gameFrames = gGameFrame;
  result.points = profile().LevelPoints;
  const int level = profile().Level;
  tap(kVkEnter);
  if (!runUntil([] { return gLevelEnd == -1; }, 10)) {
    result.note = "ok not taken";
    return false;
  }
  // What was written must hold the next level, read back by a profile of its own.
  TSpieler reread;
  reread.setUrl(profile().url);
  reread.LoadFromDisk();
  result.saved = profile().Level == level + 1 && reread.Level == level + 1 &&
                 reread.StoryPoints == profile().StoryPoints;
  if (!result.saved) result.note = "profile not moved on or not saved";
  return true;
}

PlayResult Bot::play(const Play& play, int index) {
  PlayResult result;
  result.play = play;
  seedRandom(seed_ * 7919u + static_cast<std::uint32_t>(play.level * 4 + play.gameType));
  if (!reachLevel(play.level)) {
    result.note = "level never reached";
    return result;
  }
  chooseGameType(play.gameType);
  std::fill(failedArming_.begin(), failedArming_.end(), 0);
  const bool menuVisit = soak_.on && index % soak_.menuEvery == soak_.menuEvery - 1;
  const bool suspend = soak_.on && index % soak_.suspendEvery == soak_.suspendEvery - 1;
  bool menuDone = false, suspendDone = false;
  takeMaxPassMicros();
  int idleFrames = 0;
  while (gLevelEnd == 0 && gGameFrame < maxGameFrames_) {
    if (gScreen != kScreenGame) {
      result.note = "left the game screen";
      return result;
    }
    if (gStatePopup == kPopupHelp) {
      if (gRunPopup == kPopupOpen) tap(kVkEnter);
      else pass();
      continue;
    }
    if (gPaused == 1) {
      clickAt(kQuietX, kQuietY);
      continue;
    }
    // The level's first frame still finishes its loading; the cost counted is the play's.
    if (gGameFrame <= 1) takeMaxPassMicros();
    if (gGameFrame <= kBoardLiveAfter || !boardAtRest() || gRunPopup != 0) {
      pass();
      continue;
    }
    if (menuVisit && !menuDone && result.moves >= 3) {
      visitMenu();
      menuDone = true;
      continue;
    }
    if (suspend && !suspendDone && result.moves >= 6) {
      suspendAndResume();
      suspendDone = true;
      continue;
    }
    // Power-ups are kept for moss that no move reaches; a charge never spent comes back in the
    // next level.
    const auto tieBreak = seed_ + static_cast<std::uint32_t>(result.moves + idleFrames);
    const BoardMove move = bestMove(play.gameType, currentGoals(), tieBreak);
    if (gMossLeft > 0 && move.moss == 0 && usePowerup(result)) continue;
    if (makeMove(move)) {
      ++result.moves;
      continue;
    }
    // No move: the game gives a stuck board a bomb after a while.
    pass();
    ++idleFrames;
  }
  if (gLevelEnd == 0) {
    result.maxFrameMicros = takeMaxPassMicros();
    result.gameFrames = gGameFrame;
    result.points = profile().LevelPoints;
    result.note = "given up at the frame cap, open: " + stillOpen();
    return result;
  }
  result.won = confirmWin(result);
  result.maxFrameMicros = takeMaxPassMicros();
  return result;
}

}  // namespace bot
