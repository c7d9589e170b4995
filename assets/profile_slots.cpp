// Whole-table operations on the profile slots: reset, load, save, order and champions.
#include "assets/profile_slots.h"

#include <utility>

#include "match3/board_state.h"
#include "shell/game_state.h"

// Holds the profiles in fixed slots and derives two views from them, a points order and a
// champions list. Both are snapshots: they must be rebuilt after profiles change. The profiles
// themselves never move between slots.
std::array<TSpieler, 10> gPlayers;
int gCurPl = -1;
std::array<int, 16> gPlayerOrder{};
std::array<std::string, 17> gChampName;
std::array<int, 17> gChampLevel{};
std::array<int, 17> gChampPoints{};

namespace {
bool slotInUse(int slot) { return !gPlayers[slot].name.empty(); }
}  // namespace

int resetAllPlayers() {
  for (int slot = 1; slot <= kPlayerSlots; ++slot) gPlayers[slot].Reset();
  return 0;
}

// Each successful load also copies that profile's snapshot onto the shared board, so this
// overwrites a level in play.
int loadAllPlayers() {
  for (int slot = 1; slot <= kPlayerSlots; ++slot) gPlayers[slot].LoadFromDisk();
  return 0;
}

int savePlayer(int slot) {
  if (slot < 1 || slot > kPlayerSlots) return 0;
  // Has to come before SaveToDisk, which writes the resume tables and not the live board.
  if (gScreen == kScreenGame && gLevelEnd == 0 && slot == gCurPl) gPlayers[slot].SuspendLevel();
  gPlayers[slot].SaveToDisk();
  return 0;
}

int sortPlayersByPoints() {
  for (int i = 1; i <= kPlayerSlots; ++i) gPlayerOrder[i] = i;
  // A bubble sort that swaps only on strictly fewer points, so ties keep their slot order.
  for (int pass = 1; pass <= kPlayerSlots; ++pass) {
    for (int j = 1; j < kPlayerSlots; ++j) {
      // With 10, 30 and 30 points in slots 1 to 3, those slots come out as 2, 3, 1.
      if (gPlayers[gPlayerOrder[j]].StoryPoints < gPlayers[gPlayerOrder[j + 1]].StoryPoints) {
        std::swap(gPlayerOrder[j], gPlayerOrder[j + 1]);
      }
    }
  }
  return 0;
}

int buildChampionsList() {
  for (int row = 1; row <= kPlayerSlots; ++row) {
    gChampName[row] = "";
    gChampLevel[row] = -1;
    gChampPoints[row] = 0;
  }
  int row = 0;
  // Walking the levels downwards sorts by StoryLevel; equal levels stay in slot order, whatever
  // their points.
  for (int level = 121; level >= 0; --level) {
    for (int slot = 1; slot <= kPlayerSlots; ++slot) {
      const TSpieler& p = gPlayers[slot];
      if (!slotInUse(slot) || p.StoryLevel != level) continue;
      ++row;
      gChampName[row] = p.name;
      gChampLevel[row] = p.StoryLevel;
      gChampPoints[row] = p.StoryPoints;
    }
  }
  return 0;
}

void settleCurrentPlayer() {
  // The range tests come first because slotInUse indexes gPlayers unchecked.
  if (gCurPl < 1 || gCurPl > kPlayerSlots || !slotInUse(gCurPl)) gCurPl = -1;
  if (gCurPl != -1) return;
  // With no named profile the loop falls through and gCurPl stays -1.
  for (int slot = 1; slot <= kPlayerSlots; ++slot) {
    if (slotInUse(slot)) {
      gCurPl = slot;
      return;
    }
  }
}
