// The main loop, its input snapshot, the suspend handling and the frame driver.
#include "shell/main_loop.h"

#include <algorithm>

#include "assets/images.h"
#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "assets/sounds.h"
#include "assets/text_table.h"
#include "frontend/player_popups.h"
#include "frontend/popup_layer.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"
#include "shell/screen_machine.h"
#include "shell/window_mode.h"

// Turns the game's running time into passes of one frame each: clear, poll, draw, flip, then wait
// on gMainTimer. pollInput fills the input globals once per pass, and what runs later in the pass
// reads that same snapshot. It also takes in window events, which can save, pause and minimise the
// game before anything is drawn. Passes repeat until gQuit is 1 or termination is requested.
int gMainTimer = 0, gClockTimer = 0, gFpsTimer = 0;

namespace {

void drawTextLeft(TBitmapFont& font, const std::string& text, int x, int y) {
  font.DrawText(text, static_cast<float>(x), static_cast<float>(y), 1, 0);
}


// The splash and loading ids are negative, so they pass the screen test together with the menu.
// From the roadmap or a story page only the settings are written.
void saveForSuspend() {
  if (gCurPl > -1 && (gScreen <= kScreenMenu || gScreen == kScreenGame)) savePlayer(gCurPl);
  gConfig.SaveToDisk();
}

void saveOnExit() {
  if (gCurPl >= 1 && gCurPl <= kPlayerSlots && (gScreen == kScreenGame || gScreen == kScreenRoadmap || gScreen == kScreenStory)) {
    savePlayer(gCurPl);
  }
  gConfig.SaveToDisk();
}

// State 2 and the pause both make pollInput's test fail on later passes, so one loss of activation
// saves and minimises once. A resume event clears gAppSuspended but leaves the pause for the
// overlay's click to end.
void handleSuspend() {
  gAppSuspended = 2;
  gPaused = 1;
  // A half-typed name is no profile yet: what is saved is what "back" would leave.
  saveWithNameEntryLeft(saveForSuspend);
  minimizeWindow(gHwnd);
  if (gMusicChannel) pauseChannel(gMusicChannel);
}

void drawPauseOverlay() {
  setDrawScale(2.5f, 2.5f);
  imgLogoGlow.PaintXY(512, 384);
  setDrawScale(1, 1);
  const std::string pause = gLanguage.getValue("pause");
  drawTextLeft(gFontTitel, pause, 512 - gFontTitel.GetTxtWidth(pause) / 2, 384 - gFontTitel.GetFontHeight());
  const std::string more = gLanguage.getValue("clicktocontinue");
  drawTextLeft(gFontText, more, 512 - gFontText.GetTxtWidth(more) / 2, 384 + 2 * gFontText.GetFontHeight());
  if (gMouseHit == 1) gPaused = -1;
}

void drawDeveloperOverlay() {
  drawTextLeft(gFontText, "Memory: " + std::to_string(gcMemAllocated()), 50, 50);
  drawTextLeft(gFontText, stringFromInt(gFps) + " fps", 50, 70);
  drawTextLeft(gFontText, "gRunPopup: " + stringFromInt(gRunPopup), 50, 90);
  drawTextLeft(gFontText, "gStatePopup: " + stringFromInt(gStatePopup), 50, 110);
}

}  // namespace

void saveForExit() { saveWithNameEntryLeft(saveOnExit); }

void pollInput() {
  // Cleared first, so with input disabled no click or wheel turn is left from the last pass, while
  // the position and gMouseHeld keep their old values.
  gMouseHit = gMouseDown = gMouseWheel = 0;
  gKeyEnter = gKeyEsc = gKeyF1 = gKeyF2 = gKeyF3 = gKeyF4 = gKeyF5 = gKeyF6 = 0;
  if (gInputEnabled == 1) {
    gMouseX = mouseX();
    gMouseY = mouseY();
    gMouseHit = mouseHit(1);
    gMouseDown = mouseDown(1);
    gMouseWheel = mouseZSpeed();
    gMouseHeld = gMouseDown == 1 ? gMouseHeld + 1 : 0;
  }
  gKeyEnter = keyDown(kVkEnter);
  // Callers test for 1: several presses in one frame still read as one.
  gKeyEsc = std::min(keyHit(kVkEscape), 1);
  gKeyF1 = keyDown(kVkF1);
  gKeyF2 = keyDown(kVkF2);
  gKeyF3 = keyDown(kVkF3);
  gKeyF4 = keyDown(kVkF4);
  gKeyF5 = keyDown(kVkF5);
  gKeyF6 = keyDown(kVkF6);

  // Closing the window only asks; the exit question ends the game.
  if (appTerminateHit()) openPopup(kPopupExit);

  while (peekEvent()) {
    pollEvent();
    const int id = currentEventId();
    if (id == kEventSuspend) gAppSuspended = 1;
    if (id == kEventResume) gAppSuspended = 0;
  }
  // Tested once the queue is empty: a suspend followed by a resume in the same pass ends at 0 and
  // does nothing.
  if (gAppSuspended == 1 && gPaused == -1) handleSuspend();
}

// The current pass is counted before the check: 40 passes between two ticks of the one-per-second
// timer give gFps 40.
void countFps() {
  ++gFpsFrames;
  const int ticks = timerTicks(gFpsTimer);
  if (ticks > gFpsLastTick) {
    gFpsLastTick = ticks;
    gFps = gFpsFrames;
    gFpsFrames = 0;
  }
}

void runScreenFrame() {
  countFps();
  ++gFrameCount;
  // The fade comes before the screen because it sets the draw colour, and at its dark end the
  // prepare can change gScreen, whose frame then runs in this same pass.
  updateScreenFade();
  runCurrentScreenFrame();
  if (gFrameCount > 30) updateMusic();
  const bool splashOrLoading = gScreen == kScreenLoading || gScreen == kScreenSplash;
  if (gAppSuspended == 0 && gPaused == 1 && !splashOrLoading) drawPauseOverlay();
  if (imgCursor.isLoaded) {
    setDrawAlpha(1);
    if (!splashOrLoading) imgCursor.PaintXY(static_cast<float>(gMouseX + 27), static_cast<float>(gMouseY + 37));
  }
  if (!splashOrLoading && gKeyF1 == 1 && gDebugMode == 1) drawDeveloperOverlay();
  if (gDebugDraw == 1 && gKeyF6 == 1) gLanguage.reload();
}

void runOnePass() {
  clearScreen();
  pollInput();
  runScreenFrame();
  if (gDebugDraw == 1) drawTextLeft(gFontText24, "Textmodus aktiv - F6 = Texte neu laden", 0, 0);
  flipBuffers(1);
  waitTimer(gMainTimer);
}

void runMainLoop() {
  do {
    if (terminateRequested()) {
      // A signal ends the game the way the exit question does, without waiting for a fade.
      saveForExit();
      gQuit = 1;
      break;
    }
    runOnePass();
  } while (gQuit != 1);
}
