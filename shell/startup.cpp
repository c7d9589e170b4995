// Start-up: the save folder, saved data, display and first screen, in the game's fixed order.
#include "shell/startup.h"

#include <string>
#include <vector>

#include "assets/best_times.h"
#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "assets/sounds.h"
#include "assets/text_table.h"
#include "frontend/roadmap.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/game_state.h"
#include "shell/loading_screen.h"
#include "shell/main_loop.h"
#include "shell/splash_pages.h"
#include "shell/window_mode.h"

// Brings the program up to the first splash page and ends it again. The save folder is chosen
// first, because the settings, profiles and best times take their paths from gSavePath, and
// gResetSettings decides whether they are loaded or written afresh. The settings in turn must be
// in place before the display opens, since they choose between window and full screen.
std::string gSavePath;
int gResetSettings = 0, gSavePathFailed = 0;

namespace {

void chooseSaveFolder() {
  gResetSettings = 0;
  gSavePath = getSpecialFolder(26) + "Vantohaus\\Korvalo\\";
  if (!openDirectory(gSavePath)) {
    createDirectory(gSavePath, 1);
    gResetSettings = 1;
  }
  // Opening the folder again shows whether creating it worked.
  gSavePathFailed = openDirectory(gSavePath) ? 0 : 1;
  if (gSavePathFailed == 1) {
    // The flag spoke of the first folder; the fallback sets it anew only if it had to be created
    // too.
    gResetSettings = 0;
    gSavePath = "data/\\saves\\";
    if (!openDirectory(gSavePath)) {
      createDirectory(gSavePath, 1);
      gResetSettings = 1;
    }
  }
}

// A save killed between creating its temporary file and the rename leaves it behind, and a slot
// that is never saved again would keep it for good; so would a link of that name. Only the
// game's own save files.
void removeStaleSaveTemps() {
  std::vector<std::string> names = {"settings.txt", "besttimes.ppp"};
  for (int i = 1; i <= kPlayerSlots; ++i) names.push_back("players" + stringFromInt(i) + ".ppp");
  for (const std::string& name : names) {
    for (const std::string& removed : removeLeftoverTemps(gSavePath + name)) gameLog("Entferne " + removed);
  }
}

void loadOrResetSavedData() {
  gConfig.setUrl(gSavePath + "settings.txt");
  for (int i = 0; i <= 9; ++i) {
    gPlayers[i] = TSpieler();
    gPlayers[i].setUrl(gSavePath + "players" + stringFromInt(i) + ".ppp");
  }
  gBestTimesPath = gSavePath + "besttimes.ppp";
  if (gResetSettings == 1) {
    gameLog("Setze neu auf");
    gConfig.Reset();
    gConfig.SaveToDisk();
    gConfig.LoadFromDisk();
    resetAllPlayers();
    besttimes_reset();
  } else {
    gameLog("Lade Spielstaende sowie Bestzeiten");
    gConfig.LoadFromDisk();
    loadAllPlayers();
    loadbesttimes();
  }
  // A slot that is out of range or holds no profile is no current profile.
  settleCurrentPlayer();
}

}  // namespace

void startup() {
  setAppTitle("Korvalo");
  ensureSingleInstance("KVX");
  gConfig = TConfig();
  gCurPl = -1;
  gameLog("Erzeuge Timer");
  gMainTimer = createTimer(40);
  gClockTimer = createTimer(1);
  gFpsTimer = createTimer(1);
  chooseSaveFolder();
  removeStaleSaveTemps();
  loadOrResetSavedData();
  gLanguage = TLanguage();
  gLanguage.loadFromDisk("data/texts/codetexts.txt", "=");
  setRoadmapCoords();
  registerScreens();
  gPaused = -1;
  gFrameCount = 0;
  gInputEnabled = 0;
  seedRandom(static_cast<std::uint32_t>(tickCountMs()));
  initGraphicsMode();
  gFpsLastTick = timerTicks(gFpsTimer);
  screenLoadscreenLoad();
  screenVantoPrepare(1);
  gConfig.sprache = 0;
}

void shutdown() {
  stopChannel(gSpareChannel);
  endProgram();
}
