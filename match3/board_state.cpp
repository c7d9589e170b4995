// The board's tables and counters. They live apart from the board's rules because the saved
// profile mirrors them: its resume snapshot is taken from and put back into these tables.
#include "match3/board_state.h"

CellTable cellX{}, cellY{}, cellActive{}, cellMoss{}, cellHover{}, cellSelMark{}, cellArrow{}, cellItem{},
    cellBeetleStart{}, cellStone{}, cellDoor{}, cellShape{};

ItemTable itemX{}, itemY{}, itemA{}, itemFalling{}, itemCell{}, itemKaefCol{}, itemFadeIn{}, itemBounce{},
    itemShake{}, itemHeld{}, itemSelected{}, itemExploded{}, itemHint{};
ItemTable itemSerial{};
int gItemSerialCounter = 0;

ColumnTable colCount{}, colX{}, colTop{};

std::array<int, 261> selList{};
std::array<int, 261> selSerial{}, selX{}, selY{};
int selCount = 0, selLast = 0, selKind = 0, selResolve = 0;

int swapA = 0, swapB = 0, swapProgress = 0, swapPhase = 0;
int swapSerialA = 0, swapSerialB = 0;
int swapDX1 = 0, swapDX2 = 0, swapDY1 = 0, swapDY2 = 0, swapZoom1 = 0, swapZoom2 = 0;

std::array<int, kLevelBufferSize> lvlBuffer{};

int gItemBound = 0, gMossLeft = 0, gMossDrawn = 0, gBeetlesLeft = 0, gSettled = 0, gBombGiven = 0;
int gLevelEnd = 0;
float gFxAlpha = 0.0f;
