// The roadmap screen, its tooltips and level popup, and the level caption functions.
#include "frontend/roadmap.h"

#include "assets/best_times.h"
#include "assets/images.h"
#include "assets/profile_slots.h"
#include "assets/sounds.h"
#include "frontend/main_menu.h"
#include "frontend/popup_layer.h"
#include "frontend/roadmap_waypoints.h"
#include "frontend/screen_text.h"
#include "frontend/widgets.h"
#include "match3/board_model.h"
#include "match3/effects.h"
#include "match3/floating_texts.h"
#include "match3/game_screen.h"
#include "match3/level_preview.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"
#include "shell/screen_machine.h"

// Shows the levels as waypoints on a map and starts the one the player picks. setRoadmapCoords has
// to fill the coordinates before the first frame, and the prepare step loads the pictures. In each
// frame the waypoints are drawn, then tested against the pointer; a click stores the level in the
// profile's levelSelected and opens the level popup. That popup, run through runPopups, sets the
// profile's Level and hands over to playLevel, as the start button does directly. The caption
// functions turn a level number into its stage and its place there.
std::array<int, kRoadmapLevels + 1> gWaypointX{}, gWaypointY{};
int gRoadmapFrame = 0;

namespace {

constexpr int kSmallButton = 3;
constexpr int kAutoHelpFrame = 20;


// Null while no profile is current, so callers test it before they touch the profile.
TSpieler* currentProfile() { return gCurPl >= 1 && gCurPl <= kPlayerSlots ? &gPlayers[gCurPl] : nullptr; }

// Only a negative time means "none": a corrupt value never prints as a time.
bool hasBestTime(int level) { return level >= 1 && level <= kRoadmapLevels && gBestTime[level] >= 0; }

// The best-time line up to the holder's name, which callers draw as it stands.
std::string bestTimeText(int level) {
  if (!hasBestTime(level)) return uiText("nobesttime");
  // The trailing space lets the holder's name follow directly.
  return uiText("besttime") + " " + formatTime(gBestTime[level]) + " " + uiText("by") + " ";
}
// Empty when there is no time, so it can be appended to bestTimeText without a test.
std::string bestTimeHolder(int level) { return hasBestTime(level) ? gBestTimeName[level] : ""; }

// Level 1 always starts through the story page before it.
void playLevel(TSpieler& player) {
  // Level decides the way in, so callers set it before they call.
  if (player.Level == 1) {
    player.StoryPage = 2;
    player.isStoryPageShow = 1;
    changeScreen(kScreenStory, 0);
  } else {
    changeScreen(kScreenGame, 0);
  }
}

// "startgame": the suspended level when there is one, else the current one.
void startCurrentLevel(TSpieler& player) {
  // A resume level outside the map counts as no suspended level. With StoryLevel 12 and a
  // suspended level 7 the game starts on 7; with a resume level of 0 it starts on 12.
  const bool suspended = player.isResume == 1 && player.resumeLevel >= 1 && player.resumeLevel <= kRoadmapLevels;
  player.Level = suspended ? player.resumeLevel : player.StoryLevel;
  playLevel(player);
}

void drawWaypoints(const TSpieler& player, int last) {
  for (int i = 1; i <= last; ++i) {
    // Once the story is finished, last is the whole map and may lie above StoryLevel; waypoints
    // beyond StoryLevel are not drawn.
    if (i > player.StoryLevel) continue;
    const bool stageEnd = i % 10 == 0;
    const float x = static_cast<float>(gWaypointX[i]), y = static_cast<float>(gWaypointY[i]);
    if (i == player.StoryLevel) {
      // The glow turns a little further each frame. Rotation goes back to 0 before the waypoint
      // itself is painted, or that would spin too.
      setDrawRotation(static_cast<float>(3 * gFrameCount));
      imgGlo[2].PaintXY(x, y);
      setDrawRotation(0);
      setDrawScale(1, 1);
      (stageEnd ? imgStageWaypointOn : imgWaypointOn).PaintXY(x, y);
    } else {
      (stageEnd ? imgStageWaypointOff : imgWaypointOff).PaintXY(x, y);
    }
  }
}

void drawTooltip(int level) {
  const float w = imgPopupSmall.W, h = imgPopupSmall.H;
  float tx = static_cast<float>(gMouseX), ty = static_cast<float>(gMouseY);
  // Near the right or lower edge the tooltip flips to the other side of the pointer. With a
  // picture 400 wide the tooltip is 320 wide: at pointer x 800 it would reach 1120, so it starts
  // at 480 and ends at the pointer.
  if (tx + 0.8f * w > 1024) tx -= 0.8f * w;
  if (ty + 0.38f * h > 768) ty -= 0.38f * h;
  // The popup frames share this picture and paint it by its centre, so the handle is moved for
  // this one paint and put back at once.
  imgPopupSmall.setHandleTopLeft();
  setDrawScale(0.8f, 0.38f);
  imgPopupSmall.PaintXY(tx, ty);
  imgPopupSmall.Center();
  setDrawScale(1, 1);

  // Half of the drawn width, which is 0.8 of the picture's.
  const float cx = tx + 0.4f * w;
  // The same title offset of 37 that drawPopupFrame uses for the small frame, shrunk by the
  // tooltip's vertical scale.
  const float captionY = ty + 37 * 0.38f;
  drawCentredAt(gFontDialog, getLevelCaption(level), cx, captionY);
  const std::string line = bestTimeText(level) + bestTimeHolder(level);
  drawCentredAt(gFontText24, line, cx, hasBestTime(level) ? ty + 79 : captionY + 42);
}

// Every waypoint under the pointer shows its tooltip. The gate is read once for the frame, so
// with two overlapping waypoints both show and a click picks the higher level.
void waypointTooltips(TSpieler& player, int last) {
  // gPopupLayer still holds the last value set, as screenRoadmapShow updates it only after this
  // call; the test of gRunPopup covers a popup opened since then.
  const bool live = gPopupLayer == 1 && gRunPopup == 0 && gPaused == -1 && gFadeState == 1;
  if (!live) return;
  int clicked = 0;
  for (int i = 1; i <= last; ++i) {
    // The ordinary waypoint picture serves as the hit shape for stage ends too.
    if (!imagesCollide(imgWaypointOn.data, static_cast<float>(gWaypointX[i]), static_cast<float>(gWaypointY[i]), 0,
                       imgColl3.data, static_cast<float>(gMouseX), static_cast<float>(gMouseY), 0)) {
      continue;
    }
    drawTooltip(i);
    if (gMouseHit == 1) clicked = i;
  }
  if (clicked > 0) {
    playSfx(13, gMouseX);
    // levelPopup reads this when runPopups calls it later in the same frame, so it has to be
    // stored by then.
    player.levelSelected = clicked;
    openPopup(kPopupLevel);
  }
}

void roadmapButtons(TSpieler* player) {
  if (button(120, 600, kSmallButton, 1, uiText("menu")) == kWidgetClicked) changeScreen(kScreenMenu, 0);
  if (button(120, 660, kSmallButton, 1, uiText("help")) == kWidgetClicked) openPopup(kPopupRoadmapHelp);
  // Without a current profile the button is still drawn, but a click on it does nothing.
  if (button(120, 720, kSmallButton, 1, uiText("startgame")) == kWidgetClicked && player) startCurrentLevel(*player);
}

void loadCentred(TBild& image, const std::string& path) {
  image.LoadFromDisk(path, -1);
  image.Center();
}

}  // namespace

void setRoadmapCoords() {
  gameLog("-> setRoadmapCoords()");
  for (int level = 1; level <= kRoadmapLevels; ++level) {
    // The table is a flat list of x, y pairs without an entry for level 0: level 3 reads entries 4
    // and 5.
    gWaypointX[level] = kRoadmapWaypoints[2 * (level - 1)];
    gWaypointY[level] = kRoadmapWaypoints[2 * (level - 1) + 1];
  }
  gameLog("<- setRoadmmapCoords()");
}

void mapstuff_load_dynamic() {
  gameLog("-> mapstuff_load_dynamic()");
  imgRoadmap.LoadFromDisk("data/roadmap/roadmap.png", 0);
  loadCentred(imgStageWaypointOn, "data/roadmap/stage-waypoint-aktiv.png");
  loadCentred(imgStageWaypointOff, "data/roadmap/stage-waypoint-inaktiv.png");
  loadCentred(imgWaypointOn, "data/roadmap/waypoint-aktiv.png");
  loadCentred(imgWaypointOff, "data/roadmap/waypoint-inaktiv.png");
  gameLog("<- mapstuff_load_dynamic()");
}

// Releases the same five pictures that mapstuff_load_dynamic loads. The main menu calls it when
// the roadmap is left, and the roadmap's own prepare calls it before loading.
void screenRoadmapResetGfx() {
  gameLog("-> screenRoadmapResetGfx()");
  imgRoadmap.Unload();
  imgStageWaypointOn.Unload();
  imgStageWaypointOff.Unload();
  imgWaypointOn.Unload();
  imgWaypointOff.Unload();
  gameLog("<- screenRoadmapResetGfx()");
}

void screenRoadmapPrepare() {
  if (TSpieler* player = currentProfile()) player->loadAllItemsToDestroyFromDisk("data/levels/lvla000.lvl");
  gPrevScreen = gScreen;
  screenRoadmapResetGfx();
  if (gPrevScreen == kScreenGame) deletegamestuff_dynamic();
  gcCollect();
  mapstuff_load_dynamic();
  // The menu's prepare skips its background when it comes from the roadmap, so the picture must be
  // loaded by the time the roadmap is left. Coming from the menu it already is.
  if (gPrevScreen != kScreenMenu) reload_menu_BG();
  gcCollect();
  gInputEnabled = 1;
  gRunPopup = 0;
  gPaused = -1;
  gMenuFrame = 0;
  playMusic("titel.ogg");
  gScreen = kScreenRoadmap;
  startFadeIn();
}

void screenRoadmapShow() {
  setDrawColor(gFadeLevel, gFadeLevel, gFadeLevel);
  setBlendMode(3);
  setDrawAlpha(1);
  updateEffects();
  setDrawAlpha(1);
  setDrawScale(1, 1);
  imgRoadmap.PaintXY(0, 0);

  TSpieler* player = currentProfile();
  ++gRoadmapFrame;
  // Testing for equality opens the help at this one count; a test for "at least" would reopen it
  // each time the player closed it.
  if (gRoadmapFrame == kAutoHelpFrame && player && player->StoryLevel == 1 && player->isStoryFinished == 0) {
    openPopup(kPopupRoadmapHelp);
  }
  setDrawAlpha(1);
  setViewport(0, 0, 1024, 768);

  if (player) {
    int last = player->isStoryFinished == 1 ? kRoadmapLevels : player->StoryLevel;
    // The waypoint arrays end at kRoadmapLevels, so a larger StoryLevel must not reach the loops.
    if (last > kRoadmapLevels) last = kRoadmapLevels;
    drawWaypoints(*player, last);
    waypointTooltips(*player, last);
  }

  gPopupLayer = gRunPopup > 0 ? 2 : 1;
  roadmapButtons(player);
  setDrawAlpha(1);
  setDrawRotation(0);
  // Runs after the map and its buttons, so popups lie on top of them.
  runPopups();
}

void drawRoadmapCaption() {
  const TSpieler* player = currentProfile();
  if (!player) return;
  // Follows Level, which is set when a level is started, not the story's progress or the waypoint
  // last clicked.
  const std::string caption = player->isStoryFinished == 1 ? uiText("alllevelsdone") : getLevelCaption(player->Level);
  drawTextLines(caption, gFontText, 210, 630);
}

void levelPopup() {
  TSpieler* player = currentProfile();
  if (!player) {
    // With no profile there is no level to show, so the popup starts closing and runPopups counts
    // it down.
    gPopupDirection = 2;
    return;
  }
  const int level = player->levelSelected;
  const float alpha = getDrawAlpha();
  setDrawScale(1, 1);
  imgPopupMedium.PaintXY(512, 391);
  const float h = imgPopupMedium.H;
  drawCentredAt(gFontDialog, getLevelCaption(level), 512, 384 - h / 2 + 55);
  setDrawAlpha(alpha);
  Match3_DrawPreview(level, level);
  drawTextLines(bestTimeText(level), bestTimeHolder(level), gFontText, 512, 384 + h / 2 - 150);

  if (button(412, 604, kSmallButton, 2, uiText("back")) == kWidgetClicked) gPopupDirection = 2;
  if (button(612, 604, kSmallButton, 2, uiText("play")) != kWidgetClicked) return;
  // Only playing the suspended level itself keeps its saved state. With level 7 suspended,
  // choosing 7 continues it, while choosing 9 resets the resume data and starts 9.
  if (player->isResume == 0) {
    gameLog("resume ausgeschaltet");
    player->Level = level;
    player->ResetResume();
  } else if (level == player->resumeLevel) {
    gameLog("resumelevel und selectedLevel identisch");
    player->Level = player->resumeLevel;
  } else {
    gameLog("resumelevel und selectedLevel unterschiedlich");
    player->Level = level;
    player->ResetResume();
  }
  playSfx(33, 512);
  playLevel(*player);
}

int getLevelInStage(int level) {
  const int inStage = level % 10;
  // The tenth level of a stage has remainder 0: level 20 gives 10, level 21 gives 1.
  return inStage == 0 ? 10 : inStage;
}

int getStageOfLevel(int level) {
  if (level < 1 || level > kRoadmapLevels) return -1;
  // Same rounding as in getCurrentBG: level 20 is in stage 2, level 21 in stage 3.
  return (level - 1) / 10 + 1;
}

std::string getLevelCaption(int level) {
  // Level 27, for instance, is game 7 of week 3.
  return uiText("week") + " " + std::to_string(getStageOfLevel(level)) + " - " + uiText("game") + " " +
         std::to_string(getLevelInStage(level));
}

int cellKindForLevel(int level, int kind) { return itemImageForLevel(level, kind); }
