// The staged sessions: save folders written before start-up, then scripts of clicks and keys.
#include "tools/harness/scenes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>

#include "assets/profile.h"
#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "frontend/help_pages.h"
#include "frontend/popup_layer.h"
#include "frontend/popup_state.h"
#include "frontend/roadmap.h"
#include "match3/board_model.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "match3/hints_shuffle.h"
#include "match3/powerups.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "shell/game_state.h"
#include "shell/loading_screen.h"
#include "shell/main_loop.h"
#include "shell/splash_pages.h"
#include "shell/startup.h"
#include "tools/harness/chain_paths.h"
#include "tools/harness/board_moves.h"
#include "tools/harness/game_driver.h"
#include "tools/harness/harness.h"

namespace harness::scenes {
namespace fs = std::filesystem;
using namespace platform::testing;

// --- Driver ---

Driver::Driver(std::string outFolder, std::string listFile) : out_(std::move(outFolder)), list_(std::move(listFile)) {
  if (!list_.empty()) std::ofstream(list_, std::ios::trunc);
}

void Driver::pass(int n) { harness::idle(n); }

void Driver::waitFor(const std::function<bool()>& done, int maxFrames, const std::string& what) {
  if (!harness::runUntil(done, maxFrames))
    throw SceneError("never reached: " + what + " (screen " + std::to_string(gScreen) + ", popup " +
                     std::to_string(gStatePopup) + " at " + std::to_string(gRunPopup) + ")");
}

void Driver::moveTo(int x, int y) {
  mouseMove(x, y);
  pass();
}

void Driver::clickAt(int x, int y) { harness::clickAt(x, y); }

void Driver::tap(int vk) { harness::tap(vk); }

void Driver::hold(int vk, bool down) {
  if (down) keyPress(scancodeOf(vk));
  else keyRelease(scancodeOf(vk));
  pass();
}

void Driver::type(const std::string& text) {
  typeText(text);
  pass();
}

void Driver::shot(const std::string& name) {
  captureNextFrame();
  pass();
  writePng(lastCapturedFrame(), (fs::path(out_) / (name + ".png")).string());
  shots_.push_back(name);
  if (!list_.empty()) std::ofstream(list_, std::ios::app) << name << "\n";
}

namespace {

// --- Waiting for the game ---

bool fadedIn() { return gFadeState == 1 && gFadeLevel >= 255; }

void waitScreen(Driver& d, int screen, const std::string& what) {
  d.waitFor([screen] { return gScreen == screen && fadedIn(); }, 200, what);
}

void waitPopup(Driver& d, int id, const std::string& what) {
  d.waitFor([id] { return gStatePopup == id && gRunPopup == kPopupOpen; }, 80, what);
}

void waitClosed(Driver& d) {
  d.waitFor([] { return gStatePopup == 0 && gRunPopup == 0; }, 80, "popup closed");
}

// Somewhere no button or board cell lies under the pointer.
void restPointer(Driver& d) { d.moveTo(1000, 420); }

// Clicks at (x, y), waits for the screen to fade in and keeps it as `name`.
void enterAndKeep(Driver& d, int x, int y, int screen, const std::string& name) {
  d.clickAt(x, y);
  waitScreen(d, screen, name);
  restPointer(d);
  d.pass(4);
  d.shot(name);
}

// Clicks at (x, y), waits for the popup to open and keeps it as `name`.
void openAndKeep(Driver& d, int x, int y, int popup, const std::string& name) {
  d.clickAt(x, y);
  waitPopup(d, popup, name);
  restPointer(d);
  d.shot(name);
}

// From the first start to the main menu. Holding F3 on a splash page turns on the developer
// keys, which charge the power-ups and finish a level on the game screen.
void startToMenu(Driver& d, bool keepSplash, bool developerKeys) {
  startup();
  if (gScreen != kScreenSplash) throw SceneError("start-up did not show the splash pages");
  if (keepSplash) {
    d.waitFor([] { return gSplashPage == 1 && fadedIn(); }, 100, "splash page 1");
    d.pass(20);
    d.shot("splash-1");
  }
  d.tap(kVkSpace);
  d.waitFor([] { return gSplashPage == 2 && fadedIn(); }, 100, "splash page 2");
  if (developerKeys) {
    d.hold(kVkF3, true);
    d.hold(kVkF3, false);
  }
  if (keepSplash) {
    d.pass(20);
    d.shot("splash-2");
  }
  d.tap(kVkSpace);
  d.waitFor([] { return gScreen == kScreenLoading; }, 100, "loading screen");
  if (keepSplash) {
    d.waitFor([] { return gRunLoadscreen >= 214; }, 400, "loading screen half way");
    d.shot("loading");
  }
  d.waitFor([] { return gScreen == kScreenMenu; }, 500, "main menu");
  restPointer(d);
  d.pass(60);  // the sign slides in
}

// --- Profiles written before start-up ---

struct ProfileSeed {
  int slot;
  std::string name;
  int storyLevel;
  int points;
  int level = 0;  // the level to play next; 0 for the story's level
};

void writeProfiles(const std::string& folder, int current, const std::vector<ProfileSeed>& seeds) {
  for (const ProfileSeed& s : seeds) {
    TSpieler p;
    p.setUrl(folder + "players" + std::to_string(s.slot) + ".ppp");
    p.Erase();
    p.Create();
    p.name = s.name;
    p.StoryLevel = s.storyLevel;
    p.Level = s.level > 0 ? s.level : s.storyLevel;
    p.StoryPoints = s.points;
    p.isIntroDone = 1;
    p.isStoryPageShow = 0;
    p.StoryPage = 0;
    p.SaveToDisk();
  }
  TConfig config;
  config.setUrl(folder + "settings.txt");
  config.Reset();
  const int before = gCurPl;
  gCurPl = current;
  config.SaveToDisk();
  gCurPl = before;
}

// --- The game screen ---

void openLevelFromRoadmap(Driver& d, int level) {
  const int x = gWaypointX[level], y = gWaypointY[level];
  d.moveTo(x, y);
  d.clickAt(x, y);
  waitPopup(d, kPopupLevel, "level popup of level " + std::to_string(level));
}

// Waits through the start banner (and the help pages a first level opens) until the board rests.
void waitBoardAtRest(Driver& d) {
  waitScreen(d, kScreenGame, "game screen");
  for (int guard = 0; guard < 8; ++guard) {
    d.waitFor([] { return (gStatePopup == kPopupHelp && gRunPopup == kPopupOpen) || (gStatePopup == 0 && gGameFrame > 165 && gSettled == 1); },
              400, "board at rest");
    if (gStatePopup != kPopupHelp) break;
    d.tap(kVkEnter);
    d.pass(4);
  }
  restPointer(d);
  d.pass(8);
  // The current game type's button pulses; show it near the top of its pulse.
  d.waitFor([] { return std::sin((7.0 * (gFrameCount + 1)) * 3.14159265 / 180) > 0.9; }, 60, "highlight pulse");
}

void backToRoadmap(Driver& d) {
  d.tap(kVkEscape);
  waitPopup(d, kPopupIngameMenu, "in-game menu");
  d.clickAt(432, 364);
  waitScreen(d, kScreenRoadmap, "roadmap");
}

// The longest path through orthogonal neighbours of one ordinary kind, up to `limit` items.
std::vector<int> longestChain(std::size_t limit) {
  std::vector<int> best;
  forEachChainPath(limit, [&](const std::vector<int>& path) {
    if (path.size() > best.size()) best = path;
  });
  return best;
}

bool flareShowing(int minAge) {
  for (int i = 1; i <= kEffectSlots; ++i) {
    if (fxKind[i] == 2000 && fxAge[i] >= minAge) return true;
  }
  return false;
}

bool itemsFalling() {
  for (int i = 1; i < kItemTableSize; ++i) {
    if (itemA[i] >= 1 && itemA[i] < kKindExitMarker && itemFalling[i] != 0) return true;
  }
  return false;
}

void waitPlayable(Driver& d) {
  d.waitFor([] { return gSettled == 1 && gShuffleRadius == 0 && gPuTargeting == 0 && !flareShowing(0) && !itemsFalling(); },
            600, "board settled");
}

// Presses on the chain's first item and drags through the rest, button still held.
void dragThrough(Driver& d, const std::vector<int>& chain) {
  d.moveTo(itemX[chain[0]], itemY[chain[0]]);
  mouseButton(1, true);
  d.pass();
  for (std::size_t k = 1; k < chain.size(); ++k) d.moveTo(itemX[chain[k]], itemY[chain[k]]);
}

// A chain held mid-drag, the shuffle wave, a bomb blast and the win panel, in the running level.
void playEffects(Driver& d) {
  d.tap(kVk2);  // chain mode
  // Play the longest chain until one of five or more lies on the board, then hold that one.
  std::vector<int> chain;
  for (int move = 0; move < 80; ++move) {
    waitPlayable(d);
    if (gLevelEnd != 0) throw SceneError("the level ended before a long chain came");
    chain = longestChain(9);
    if (chain.size() >= 5) break;
    if (chain.size() < 3) {
      // An idle stuck board gets a bomb, which fits any chain.
      const BoardMove withBomb = bestChainMove({}, 0);
      if (withBomb.input == BoardMove::Input::None) {
        d.pass(20);
        continue;
      }
      chain = withBomb.items;
    }
    dragThrough(d, chain);
    mouseButton(1, false);
    d.pass(3);
  }
  if (chain.size() < 3) throw SceneError("no chain on the board");
  dragThrough(d, chain);
  d.pass(2);
  d.shot("chain-drag");
  mouseButton(1, false);
  d.pass();
  waitPlayable(d);

  // The developer fill charges all four holders.
  d.hold(kVkF2, true);
  d.hold(kVkF2, false);
  d.pass(40);
  restPointer(d);
  d.clickAt(static_cast<int>(puX[2]), static_cast<int>(puY[2]) - 20);
  d.waitFor([] { return gShuffleRadius > 260; }, 400, "shuffle wave");
  d.shot("shuffle-wave");
  waitPlayable(d);

  d.clickAt(static_cast<int>(puX[4]), static_cast<int>(puY[4]) - 20);
  restPointer(d);
  d.waitFor([] { return flareShowing(7); }, 400, "bomb blast");
  d.shot("bomb-blast");
  waitPlayable(d);

  d.hold(kVkF3, true);
  d.hold(kVkF3, false);
  d.waitFor([] { return gLevelEnd >= 160; }, 800, "win panel");
  d.pass(20);
  d.shot("win-panel");
}

std::string levelName(int level) {
  std::string n = std::to_string(level);
  return "level-" + std::string(3 - n.size(), '0') + n;
}

// --- Sessions ---

// No profile yet: splash, loading, the guest menu and its popups, a first name, the story's
// first pages, the roadmap's first look and level 1.
void guestSession(Driver& d) {
  startToMenu(d, true, false);
  d.shot("menu-guest");
  openAndKeep(d, 700, 325, kPopupOptions, "popup-options");
  d.tap(kVkEnter);
  waitClosed(d);
  openAndKeep(d, 755, 740, kPopupCredits, "popup-credits");
  d.tap(kVkEnter);
  waitClosed(d);
  openAndKeep(d, 265, 740, kPopupChampions, "popup-champions-empty");
  d.clickAt(512, 586);
  waitClosed(d);
  openAndKeep(d, 925, 740, kPopupExit, "popup-exit");
  d.tap(kVkEscape);
  waitClosed(d);

  d.clickAt(690, 190);
  waitPopup(d, kPopupNewPlayer, "name entry");
  d.type("Tess");
  d.pass(6);
  d.shot("popup-name-entry");
  d.tap(kVkEnter);
  waitClosed(d);
  enterAndKeep(d, 690, 190, kScreenStory, "story-01");
  d.clickAt(900, 730);
  waitScreen(d, kScreenRoadmap, "roadmap");
  waitPopup(d, kPopupRoadmapHelp, "roadmap help");
  d.shot("popup-roadmap-help");
  d.tap(kVkEnter);
  waitClosed(d);
  restPointer(d);
  d.pass(10);
  d.shot("roadmap-start");
  enterAndKeep(d, 120, 720, kScreenStory, "story-02");
  d.clickAt(900, 730);
  waitBoardAtRest(d);
  d.shot(levelName(1));
}

// Four profiles, the current one half way: menu, champions, manager, questions, the roadmap with
// 50 levels done, its tooltip and level popup, a level with its menu, help pages and effects.
void playersSession(Driver& d) {
  startToMenu(d, false, true);
  d.shot("menu-profile");
  openAndKeep(d, 265, 740, kPopupChampions, "popup-champions");
  d.clickAt(512, 586);
  waitClosed(d);

  openAndKeep(d, 95, 740, kPopupManager, "popup-player-manager");
  openAndKeep(d, 671, 564, kPopupDeletePlayer, "popup-delete");
  d.clickAt(422, 484);
  waitPopup(d, kPopupManager, "player manager again");
  d.clickAt(512, 564);
  waitClosed(d);

  openAndKeep(d, 690, 190, kPopupResume, "popup-resume");
  openAndKeep(d, 427, 484, kPopupNewGame, "popup-new-game");
  d.clickAt(597, 484);
  waitPopup(d, kPopupResume, "resume question again");
  d.clickAt(597, 484);
  waitScreen(d, kScreenRoadmap, "roadmap");
  restPointer(d);
  d.pass(10);
  d.shot("roadmap-50-done");
  d.moveTo(gWaypointX[38], gWaypointY[38]);
  d.pass(10);
  d.shot("roadmap-tooltip");
  openLevelFromRoadmap(d, 48);
  restPointer(d);
  d.shot("popup-level");
  d.clickAt(612, 604);
  waitScreen(d, kScreenGame, "game screen");
  d.waitFor([] { return gGameFrame >= 100; }, 200, "start banner");
  d.shot("level-start-banner");
  waitBoardAtRest(d);
  d.shot(levelName(48));

  d.tap(kVkEscape);
  waitPopup(d, kPopupIngameMenu, "in-game menu");
  restPointer(d);
  d.shot("popup-ingame-menu");
  d.clickAt(592, 434);
  for (int page = 1; page <= 5; ++page) {
    d.waitFor([page] { return gStatePopup == kPopupHelp && gRunPopup == kPopupOpen && gHelpPage == page; }, 80,
              "help page " + std::to_string(page));
    restPointer(d);
    d.pass(30);
    d.shot("help-" + std::to_string(page));
    d.clickAt(page < 5 ? 712 : 512, page == 3 ? 590 : 610);
  }
  waitClosed(d);
  playEffects(d);
}

// Every level reached: one level of each stage at rest.
void levelsSession(Driver& d) {
  startToMenu(d, false, false);
  d.clickAt(690, 190);
  waitPopup(d, kPopupResume, "resume question");
  d.clickAt(597, 484);
  waitScreen(d, kScreenRoadmap, "roadmap");
  for (int stage = 2; stage <= 10; ++stage) {
    const int level = 10 * (stage - 1) + 5;
    openLevelFromRoadmap(d, level);
    d.clickAt(612, 604);
    waitBoardAtRest(d);
    d.shot(levelName(level));
    backToRoadmap(d);
  }
}

// A story page due: the resume question leads to it.
Session storySession(int page, int level) {
  std::string n = std::to_string(page);
  const std::string name = "story-" + std::string(2 - n.size(), '0') + n;
  return {name,
          [level](const std::string& folder) {
            writeProfiles(folder, 1, {{1, "Mira", std::min(level, 100), 1000 * level, level}});
          },
          [name](Driver& d) {
            startToMenu(d, false, false);
            d.clickAt(690, 190);
            waitPopup(d, kPopupResume, "resume question");
            enterAndKeep(d, 597, 484, kScreenStory, name);
          }};
}

}  // namespace

const std::vector<Session>& gallerySessions() {
  static const std::vector<Session> sessions = [] {
    std::vector<Session> list;
    list.push_back({"guest", [](const std::string&) {}, guestSession});
    list.push_back({"players",
                    [](const std::string& folder) {
                      writeProfiles(folder, 1,
                                    {{1, "Mira", 51, 48210, 48}, {2, "Kai", 100, 1234567}, {3, "Tess", 1, 0},
                                     {4, "Oskar", 12, 5120}});
                    },
                    playersSession});
    list.push_back({"levels",
                    [](const std::string& folder) { writeProfiles(folder, 1, {{1, "Kai", 100, 1234567}}); },
                    levelsSession});
    // Pages 3 to 11 open the stages 2 to 10, page 12 follows the last level.
    for (int page = 3; page <= 12; ++page) list.push_back(storySession(page, page == 12 ? 101 : 10 * (page - 3) + 11));
    return list;
  }();
  return sessions;
}

std::vector<std::string> runSession(const Session& session, const std::string& baseFolder, const std::string& outFolder) {
  startPlatform();
  std::string root = (fs::temp_directory_path() / "korvalo-scene-XXXXXX").string();
  if (!mkdtemp(root.data())) throw SceneError("no temporary folder");
  const std::string appData = root + "/appdata/";
  const std::string saveFolder = appData + "Vantohaus/Korvalo/";
  fs::create_directories(saveFolder);
  fs::create_directories(root + "/lock");
  setBaseDir(baseFolder);
  setAppDataDir(appData);
  setLockDir(root + "/lock/");
  setDebugSink([](const std::string&) {});
  setStdoutSink([](const std::string&) {});
  fs::create_directories(outFolder);
  session.prepare(saveFolder);
  Driver d(outFolder, (fs::path(outFolder) / (session.name + ".list")).string());
  try {
    session.play(d);
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(root, ignored);
    throw;
  }
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return d.shots();
}

}  // namespace harness::scenes
