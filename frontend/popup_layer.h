// The popup layer: at most one popup at a time, opened with a 16-step input lock, stepped and
// run once per frame at the end of the screens that show popups.
#pragma once

#include <functional>
#include <string>

#include "frontend/popup_state.h"

// 1 while that volume slider's knob is being dragged; every openPopup clears both.
extern int gSliderDragSound, gSliderDragMusic;

// Popup ids, in the order runPopups tries their handlers.
constexpr int kPopupIngameMenu = 298;
constexpr int kPopupExit = 99;
constexpr int kPopupResume = 107;
constexpr int kPopupLevel = 551;
constexpr int kPopupNewPlayer = 105;
constexpr int kPopupDeletePlayer = 106;
constexpr int kPopupManager = 103;
constexpr int kPopupChampions = 111;
constexpr int kPopupCredits = 101;
constexpr int kPopupOptions = 100;
constexpr int kPopupNewGame = 432;
constexpr int kPopupHelp = 447;
constexpr int kPopupRoadmapHelp = 112;

constexpr int kPopupOpen = 16;  // the count at which a popup's buttons react

// Frames a question that throws away progress or a profile stays deaf to clicks after it came
// up, so the second click of a double-click on the button that opened it does nothing.
constexpr int kNoClickFrames = 20;

void openPopup(int id);
// Frames the popup shown has run before this one, counted from its first frame (0) on, also
// when it took over from another popup.
int popupShownFrames();
// What opening the exit question saves; the shell registers it with its screens.
void registerExitSave(std::function<void()> save);
void runPopups();
// size 0 small, 1 medium, 2 big, centred on the screen, with its title.
void drawPopupFrame(int size, const std::string& title);
