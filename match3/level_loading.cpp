// Building the board from a level file: cells and their shapes, columns, exit markers, the first
// items, beetles, stones and doors, and the snapshot of a suspended level put back on top.
#include "match3/level_loading.h"

#include <algorithm>
#include <climits>

#include "assets/profile_slots.h"
#include "match3/board_model.h"
#include "match3/border_shapes.h"
#include "match3/game_screen.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/game_state.h"

namespace {

const char* const kQuotaTableFile = "data/levels/lvla000.lvl";

// Items that could not take a slot while the board was built.
int gItemsLost = 0;

void addBoardItem(int x, int y, int kind) {
  if (Match3_AddItem(x, y, kind, 0) == kItemNone) ++gItemsLost;
}

bool standsOn(int item, int cell) { return itemX[item] == cellX[cell] && itemY[item] == cellY[cell]; }

bool endsBlockerWalk(int kind) { return kind == kKindExitMarker || kind == kKindStone || kind == kKindDoor; }

void clearBoard() {
  for (int i = 1; i <= kCellSlots; ++i) {
    cellActive[i] = 0;
    itemA[i] = 0;
    itemFadeIn[i] = 0;
  }
  for (int c = 1; c < kColumnTableSize; ++c) {
    colCount[c] = 0;
    colX[c] = 0;
    colTop[c] = 1000;
  }
}

void buildCells(const TSpieler& player) {
  gBeetlesLeft = 0;
  gMossLeft = 0;
  int entry = 0;
  for (int r = 1; r <= kLevelRowsWalked; ++r) {
    for (int c = 1; c <= kLevelGridColumns; ++c) {
      const int code = lvlBuffer[++entry];
      if (code < 1 || code > kHighestPlainCode) continue;
      // Both counters rise before the position test; the falling step and drawing recount them.
      const int moss = code == 4 ? 1 : 0;
      gMossLeft += moss;
      const int beetle = code == 3 && player.isResume == 0 ? 1 : 0;
      gBeetlesLeft += beetle;
      const int x = cellXOfColumn(c), y = cellYOfRow(r);
      if (x <= 50 || y <= 50) continue;
      Match3_AddCell(x, y, 1, moss, beetle, code == 5 ? 1 : 0, code == 6 ? 1 : 0);
      colCount[c] += 1;
      colX[c] = x;
      colTop[c] = std::min(colTop[c], y);
    }
  }
}

void shapeCells() {
  for (int j = 1; j <= kCellSlots; ++j) {
    if (cellActive[j] == 0) continue;
    cellShape[j] = borderShapeOf(neighbourFlags(j, cellX.data(), cellY.data(), cellActive.data(), kCellSlots));
  }
}

void placeExitMarkersAndItems() {
  for (int j = 1; j <= kCellSlots; ++j) {
    if (cellActive[j] != 0 && cellX[j] > 0) addBoardItem(cellX[j], cellY[j] + kCellPitch, kKindExitMarker);
  }
  // A cell takes the place of the marker its upper neighbour left on it, so one marker stays
  // below the lowest cell of every run.
  for (int j = 1; j <= kCellSlots; ++j) {
    if (cellActive[j] == 0) continue;
    for (int k = 1; k < kItemTableSize; ++k) {
      if (itemA[k] == kKindExitMarker && standsOn(k, j)) itemA[k] = 0;
    }
    addBoardItem(cellX[j], cellY[j], Match3_RandomItemKind());
  }
}

// A blocker holds back the items below it in its run; hitting it brings that many back.
void makeBlocker(int item, int kind, int cell) {
  itemA[item] = kind;
  itemHeld[item] = 1;
  for (int s = 1; s < kItemTableSize; ++s) {
    if (itemA[s] <= 0 || itemX[s] != cellX[cell] || itemY[s] <= cellY[cell]) continue;
    if (endsBlockerWalk(itemA[s])) break;
    itemA[s] = 0;
    itemHeld[item] += 1;
  }
}

int beetleColour(int level) {
  int colour = randomInt(1, 4);  // drawn on every level
  if (level < 6) colour = 3;
  if (level < 5) colour = 2;
  if (level < 4) colour = 1;
  return colour;
}

void placeBeetlesAndBlockers(int level) {
  for (int j = 1; j <= kCellSlots; ++j) {
    if (cellActive[j] == 0) continue;
    for (int k = 1; k < kItemTableSize; ++k) {
      if (itemA[k] <= 0 || !standsOn(k, j)) continue;
      if (cellBeetleStart[j] > 0) {
        itemA[k] = kKindBeetle;
        itemKaefCol[k] = beetleColour(level);
      }
      if (cellStone[j] == 1) makeBlocker(k, kKindStone, j);
      if (cellDoor[j] == 1) makeBlocker(k, kKindDoor, j);
    }
  }
}

// A restored stone or door hits with what it would hold in play: one per empty cell of its column.
void settleRestoredBlockers() {
  for (int k = 1; k < kItemTableSize; ++k) {
    if (itemA[k] != kKindStone && itemA[k] != kKindDoor) continue;
    int cells = 0, items = 0;
    for (int j = 1; j <= kCellSlots; ++j) {
      if (cellActive[j] != 0 && cellX[j] == itemX[k]) ++cells;
    }
    for (int s = 1; s < kItemTableSize; ++s) {
      if (isBoardKind(itemA[s]) && itemX[s] == itemX[k]) ++items;
    }
    itemHeld[k] = std::max(1, 1 + cells - items);
  }
}

void restoreSnapshot(TSpieler& player) {
  for (int k = 1; k < kItemTableSize; ++k) itemA[k] = 0;
  player.ContinueLevel();
  settleRestoredBlockers();
}

void startFresh(TSpieler& player) {
  player.LevelPoints = 0;
  player.anzItems = 0;
  player.anzMoss = 0;
  player.anzKaefer = 0;
}

void resetPlayState(TSpieler* player) {
  gLevelEnd = 0;
  selKind = selLast = selCount = 0;
  for (int i = 1; i <= kCellSlots; ++i) {
    selList[i] = 0;
    cellItem[i] = 0;
    itemCell[i] = 0;
  }
  swapA = swapB = swapProgress = swapPhase = swapZoom1 = swapZoom2 = 0;
  if (player) player->isResume = 0;
  gGameFrame = 0;
}

int levelCodeOf(int stored) {
  // The highest stored value stays the highest code, far above every cell code.
  return stored == INT_MAX ? INT_MAX : stored + 1;
}

}  // namespace

std::string levelFileName(int level) {
  std::string prefix = level < 10 ? "data/levels/lvla00" : level < 100 ? "data/levels/lvla0" : "data/levels/lvla";
  return prefix + stringFromInt(level) + ".lvl";
}

void readLevelFileIntoBuffer(int level) {
  const std::string path = levelFileName(level);
  Stream file = openFileRead(path);
  const std::size_t needed = kLevelFileCodes * 4;
  if (!file || file->Size() < needed) gameLog("level file missing or short, missing cells are empty: " + path);
  for (int i = 1; i <= kLevelFileCodes; ++i) {
    const bool present = file && file->Size() - file->Pos() >= 4;
    lvlBuffer[i] = present ? levelCodeOf(streamReadInt(file)) : 0;
  }
  closeFile(file);
}

int Match3_LoadLevelFromDisk() {
  gameLog("-> Match3_LoadLevelFromDisk()");
  gBombGiven = 0;
  gGameFrame = 0;
  clearBoard();
  TSpieler* player = gCurPl >= 1 && gCurPl <= kPlayerSlots ? &gPlayers[gCurPl] : nullptr;
  if (!player) {
    gameLog("no current profile, no level to build");
  } else {
    // Quotas come with the board, so no way into a level skips them.
    player->loadAllItemsToDestroyFromDisk(kQuotaTableFile);
    const int level = player->Level;
    readLevelFileIntoBuffer(level);
    gItemsLost = 0;
    buildCells(*player);
    shapeCells();
    placeExitMarkersAndItems();
    placeBeetlesAndBlockers(level);
    if (gItemsLost > 0) {
      gameLog("warning: level " + stringFromInt(level) + " needs more than 150 item slots, " +
              stringFromInt(gItemsLost) + " items lost");
    }
    if (player->isResume == 1) {
      restoreSnapshot(*player);
    } else {
      startFresh(*player);
    }
  }
  resetPlayState(player);
  gameLog("<- Match3_LoadLevelFromDisk()");
  return 0;
}
