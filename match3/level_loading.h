// Level files and building the board of the current profile's level from its file.
#pragma once

#include <string>

constexpr int kLevelFileCodes = 260;  // 20 columns x 13 rows, row by row
constexpr int kLevelGridColumns = 20;
constexpr int kLevelRowsWalked = 15;  // the walk also meets the empty entries after the file's 260
constexpr int kHighestPlainCode = 98;

// "data/levels/lvla" + three-digit level + ".lvl".
std::string levelFileName(int level);
// Reads a level's codes (stored value + 1) into lvlBuffer 1..260. A missing or short file is
// logged once and the codes it lacks are 0, no cell.
void readLevelFileIntoBuffer(int level);

// Builds the board of the current profile's Level, restoring its snapshot when it has one.
int Match3_LoadLevelFromDisk();
