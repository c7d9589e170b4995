// The image wrapper TBild and every picture global of the game.
#pragma once

#include <array>
#include <string>

#include "platform/graphics.h"

// One picture with the path it came from, a drawing position and its size. Loading the path
// already held is a no-op, and drawing a missing picture logs instead of failing.
class TBild {
 public:
  std::string url;
  Image data;
  float X = 0, Y = 0;
  float W = 0, H = 0;  // size of the last picture that loaded
  float sc = 0, rot = 0;
  int isLoaded = 0;
  int isCentered = 0;
  std::string label;  // url of the last successful load, for log lines

  int LoadFromDisk(const std::string& path, int flags);
  int Unload();
  int Paint();
  int PaintXY(float x, float y);
  int setXY(float x, float y);
  int Center();
  int setHandleTopLeft();
};

// Single pictures.
extern TBild imgCursor, imgLogo, imgLoadBg, imgLoadBar, imgLoadFill, imgLogoGlow, imgRays, imgMenuBG;
extern TBild imgM3UiUp, imgM3UiDown, imgM3UiLongBar, imgMenuBtn, imgMenuBtnHover, imgLevel, imgLevelBG,
    imgCell, imgMoss, imgCellMask, imgCellMark, imgGameOn;
extern TBild imgBombflare, imgGlowstar, imgDynamite;
extern TBild imgColl, imgColl3, imgNiner, imgHelpTile, imgHelpStone, imgUiTopFull, imgPopupSmall,
    imgPopupMedium, imgPopupBig, imgOptionsTrack, imgCheckBox, imgTick;
extern TBild imgMenuChain, imgScores, imgMenuBorderUp, imgMenuBorderDown, imgBar, imgCreatePlayer,
    imgPlayerMenu;
extern TBild imgRoadmap, imgStageWaypointOn, imgStageWaypointOff, imgWaypointOn, imgWaypointOff;
extern TBild imgStory;

// Picture tables, used from index 1.
extern std::array<TBild, 12> imgCellRow;  // 1..11 cells high
extern std::array<TBild, 25> imgBorder;   // shapes 1..24
extern std::array<TBild, 30> imgItem;     // 1..15 and 18 loaded; the rest stay empty
extern std::array<TBild, 5> imgArrow;     // 1 right, 2 left, 3 down, 4 up
extern std::array<TBild, 10> imgGlb, imgGlo, imgDirt;
// Power-ups 1..4.
extern std::array<TBild, 5> imgPuItem, imgPuDisabled, imgPuHolder, imgPuHolderOff, imgPuHolderGlow,
    imgPuShell;
extern std::array<std::array<TBild, 3>, 5> imgPuEyes;  // [power-up][frame 1..2]
extern std::array<std::array<TBild, 8>, 5> imgPuAnim;  // [power-up][frame 1..7]
// Widgets.
extern std::array<TBild, 8> imgButton;      // 1 large, 3 small, 5..7 game types
extern std::array<TBild, 11> imgKnob;       // 10 the slider knob
extern std::array<TBild, 9> imgBobButton;   // 6..8
