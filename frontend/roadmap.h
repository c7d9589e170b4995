// The roadmap (screen 13): the waypoints of the 100 levels, their tooltips, the level popup, and
// the level caption functions.
#pragma once

#include <array>
#include <string>

constexpr int kRoadmapLevels = 100;

// Waypoint centres by level 1..100; index 0 stays empty.
extern std::array<int, kRoadmapLevels + 1> gWaypointX, gWaypointY;
// Roadmap frames over the whole run; never reset.
extern int gRoadmapFrame;

// Fills the waypoint tables from the built-in list; once at start-up.
void setRoadmapCoords();

void screenRoadmapPrepare();
void screenRoadmapShow();
void mapstuff_load_dynamic();
void screenRoadmapResetGfx();

// The caption of the current profile's level, or the all-levels-done text once its story is
// finished, at (210, 630). Nothing in the game calls it.
void drawRoadmapCaption();

// Handler of the level popup (551).
void levelPopup();

// 1..10 within its stage (a multiple of 10 is the stage's 10th).
int getLevelInStage(int level);
// 1..10 for levels 1..100, -1 for anything else.
int getStageOfLevel(int level);
// "<week> s - <game> n".
std::string getLevelCaption(int level);
// The picture kind of an item kind on a level: later levels of a stage use variants (kind + 10).
int cellKindForLevel(int level, int kind);
