// TBild: load guard, drawing with paint-error lines, handles; and the picture globals.
#include "assets/images.h"

#include "platform/text.h"
#include "shell/game_state.h"

// Wraps one picture so that callers can load it repeatedly and draw it without first checking that
// it is there. Loading sets isLoaded, which the paint methods test before they draw; when it is 0
// they write a log line instead. The shared picture objects at the end start out empty, so each
// needs a successful load before it shows.
int TBild::LoadFromDisk(const std::string& path, int flags) {
  // Screens reload their pictures on every preparation; only a change of path costs a decode.
  if (path == url && isLoaded == 1) {
    gameLog("TBild: Unnoetiges Neu-Laden von " + path + " verhindert!");
    return 0;
  }
  gameLog("TBild: Lade(" + path + ")");
  // Set before the decode so that the log lines name the path that failed. isLoaded is then 0, so
  // asking for the same path again retries it.
  url = path;
  data = loadImage(path, flags);
  if (data) {
    isLoaded = 1;
    W = static_cast<float>(imageWidth(data));
    H = static_cast<float>(imageHeight(data));
    label = url;
  } else {
    // Clears isLoaded left from an earlier picture: if b fails after a, url is b while label, W
    // and H still describe a.
    Unload();
    gameLog("TBild: Laden nicht erfolgreich (" + path + ")");
  }
  return 0;
}

int TBild::Unload() {
  data.reset();
  isLoaded = 0;
  gameLog("TBild: " + url + " (" + label + ") entladen.");
  return 0;
}

int TBild::Paint() {
  if (isLoaded == 1) {
    drawImage(data, X, Y, 0);
  } else {
    gameLog("TBild: PaintErr: " + url + " (" + label + ")");
  }
  return 0;
}

int TBild::PaintXY(float x, float y) {
  if (data && isLoaded == 1) {
    drawImage(data, x, y, 0);
  } else {
    gameLog("TBild: PaintErr: " + url + " (" + label + ") an " + floatToString(x) + "/" + floatToString(y));
  }
  return 0;
}

int TBild::setXY(float x, float y) {
  X = x;
  Y = y;
  return 0;
}

// Acts on the image held now, so it has to follow the load; without an image it does nothing.
int TBild::Center() {
  if (data) midHandleImage(data);
  return 0;
}

int TBild::setHandleTopLeft() {
  if (data) setImageHandle(data, 0, 0);
  return 0;
}

TBild imgCursor, imgLogo, imgLoadBg, imgLoadBar, imgLoadFill, imgLogoGlow, imgRays, imgMenuBG;
TBild imgM3UiUp, imgM3UiDown, imgM3UiLongBar, imgMenuBtn, imgMenuBtnHover, imgLevel, imgLevelBG, imgCell,
    imgMoss, imgCellMask, imgCellMark, imgGameOn;
TBild imgBombflare, imgGlowstar, imgDynamite;
TBild imgColl, imgColl3, imgNiner, imgHelpTile, imgHelpStone, imgUiTopFull, imgPopupSmall, imgPopupMedium,
    imgPopupBig, imgOptionsTrack, imgCheckBox, imgTick;
TBild imgMenuChain, imgScores, imgMenuBorderUp, imgMenuBorderDown, imgBar, imgCreatePlayer, imgPlayerMenu;
TBild imgRoadmap, imgStageWaypointOn, imgStageWaypointOff, imgWaypointOn, imgWaypointOff;
TBild imgStory;

// The size is part of the array's type, so a change here must be made in the extern declaration
// too.
std::array<TBild, 12> imgCellRow;
std::array<TBild, 25> imgBorder;
std::array<TBild, 30> imgItem;
std::array<TBild, 5> imgArrow;
std::array<TBild, 10> imgGlb, imgGlo, imgDirt;
std::array<TBild, 5> imgPuItem, imgPuDisabled, imgPuHolder, imgPuHolderOff, imgPuHolderGlow, imgPuShell;
std::array<std::array<TBild, 3>, 5> imgPuEyes;
std::array<std::array<TBild, 8>, 5> imgPuAnim;
std::array<TBild, 8> imgButton;
std::array<TBild, 11> imgKnob;
std::array<TBild, 9> imgBobButton;
