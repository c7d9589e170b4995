// The nine profile slots, the current slot, the player manager's order and the champions list.
#pragma once

#include <array>
#include <string>

#include "assets/profile.h"

constexpr int kPlayerSlots = 9;  // slots 1..9; slot 0 is never loaded, saved or shown

extern std::array<TSpieler, 10> gPlayers;
extern int gCurPl;  // 1..9, or -1 for none
extern std::array<int, 16> gPlayerOrder;
extern std::array<std::string, 17> gChampName;
extern std::array<int, 17> gChampLevel;  // -1 for an empty row
extern std::array<int, 17> gChampPoints;

int resetAllPlayers();
int loadAllPlayers();
// Saves a slot, first suspending the level when it is the current one and still being played.
int savePlayer(int slot);
int sortPlayersByPoints();
int buildChampionsList();

// Settles gCurPl once the profiles are loaded: a slot out of range or without a name is no
// slot, and with no slot the first used one becomes current.
void settleCurrentPlayer();
