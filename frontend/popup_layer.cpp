// Opening, stepping and dispatching popups, and the popup frame.
#include "frontend/popup_layer.h"

#include "assets/images.h"
#include "assets/profile_slots.h"
#include "assets/sounds.h"
#include "frontend/champions_popup.h"
#include "frontend/dialogs.h"
#include "frontend/help_pages.h"
#include "frontend/player_popups.h"
#include "frontend/roadmap.h"
#include "platform/graphics.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"

// Runs one popup as a small state machine over gStatePopup, gRunPopup and gPopupDirection.
// openPopup sets the id and starts the count; runPopups steps the count and calls the handler
// whose id matches. A handler closes itself by setting the direction to closing, and the id is
// cleared in the call after the count reaches 0.
int gSliderDragSound = 0;
int gSliderDragMusic = 0;

namespace {

constexpr int kOpenSfx = 5;
constexpr int kLowFps = 28;
constexpr int kOpening = 1;
constexpr int kClosing = 2;

std::function<void()> gExitSave;

struct PopupHandler {
  int id;
  void (*run)();
};

// A handler that switches to an id later in this list is run in the same frame.
constexpr PopupHandler kHandlers[] = {
    {kPopupIngameMenu, ingameMenu},   {kPopupExit, exitQuestion},        {kPopupResume, resumeQuestion},
    {kPopupLevel, levelPopup},        {kPopupNewPlayer, newplayer},      {kPopupDeletePlayer, delplayer},
    {kPopupManager, manager},         {kPopupChampions, championsPopup}, {kPopupCredits, creditsPopup},
    {kPopupOptions, optionsPopup},    {kPopupNewGame, newGameQuestion},  {kPopupHelp, helpPages},
    {kPopupRoadmapHelp, roadmapHelpPopup},
};

// The popup the shown-frames count belongs to; 0 makes the next handler start it anew.
int gCountedPopup = 0;
int gShownFrames = 0;

// A popup opened at count 1 steps to 2 on its first run and stops at 16; closing from 16 reaches 0
// after sixteen runs.
void stepCount() {
  if (gPopupDirection == kOpening && gRunPopup < kPopupOpen) ++gRunPopup;
  if (gPopupDirection == kClosing) --gRunPopup;
}

}  // namespace

void openPopup(int id) {
  // Before the exit question saves the settings: an entry left unfinished keeps no unnamed slot.
  if (id != kPopupNewPlayer && gStatePopup == kPopupNewPlayer && gRunPopup > 0) abandonNameEntry();
  if (id == kPopupManager) sortPlayersByPoints();
  if (id == kPopupExit && gExitSave) gExitSave();
  gSliderDragSound = 0;
  gSliderDragMusic = 0;
  playSfx(kOpenSfx, 512);
  gRunPopup = 1;
  gPopupDirection = kOpening;
  gStatePopup = id;
  gCountedPopup = 0;
}

int popupShownFrames() { return gShownFrames; }

void registerExitSave(std::function<void()> save) { gExitSave = std::move(save); }

void runPopups() {
  const float alpha = getDrawAlpha();
  if (gRunPopup == 0) gStatePopup = 0;
  if (gFps < kLowFps) {
    if (gPopupDirection == kOpening && gRunPopup >= 1 && gRunPopup <= 15) gRunPopup = kPopupOpen;
    if (gPopupDirection == kClosing && gRunPopup > 0) {
      gRunPopup = 0;
      gPaused = -1;
    }
  }
  if (gRunPopup > 0) {
    stepCount();
    for (const PopupHandler& handler : kHandlers) {
      if (gStatePopup != handler.id) continue;
      // A popup that took over from another counts from its own first frame.
      if (gCountedPopup != handler.id) {
        gCountedPopup = handler.id;
        gShownFrames = 0;
      }
      handler.run();
    }
    ++gShownFrames;
  } else {
    gCountedPopup = 0;
  }
  setDrawAlpha(alpha);
}

void drawPopupFrame(int size, const std::string& title) {
  TBild& frame = size == 0 ? imgPopupSmall : size == 1 ? imgPopupMedium : imgPopupBig;
  frame.PaintXY(512, 384);
  // A small frame 300 high puts its title at 384 - 150 + 37 = 271.
  const float titleY = 384 - frame.H / 2 + (size == 0 ? 37 : 55);
  gFontDialog.DrawText(title, static_cast<float>(512 - gFontDialog.GetTxtWidth(title) / 2), titleY, 1, 0);
}
