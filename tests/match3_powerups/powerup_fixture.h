// Shared fixture of the power-up and win-sequence tests: a fresh profile, an empty board,
// holders at rest, plain opaque pictures for the pixel-exact hit tests, and sound slots that
// report what was played.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "assets/images.h"
#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "assets/sounds.h"
#include "frontend/popup_state.h"
#include "match3/board_model.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "match3/hints_shuffle.h"
#include "match3/powerups.h"
#include "platform/testing.h"
#include "shell/game_state.h"
#include "tests/harness/harness.h"

namespace powerups_test {

// A fully opaque picture, so that hit tests depend on position and size only.
inline void opaquePicture(TBild& picture, int width, int height, bool centred) {
  picture = TBild{};
  picture.data = createImage(width, height);
  Pixmap pixels = lockImage(picture.data);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels->WritePixel(x, y, 0xffffffffu);
  }
  unlockImage(picture.data);
  if (centred) midHandleImage(picture.data);
  picture.isLoaded = 1;
  picture.W = static_cast<float>(width);
  picture.H = static_cast<float>(height);
}

struct Spawned {
  int slot, kind;
  float x, y, vx, vy;
  int target;
};

class PowerupTest : public harness::GameTest {
 protected:
  void SetUp() override {
    harness::GameTest::SetUp();
    gCurPl = 1;
    gPlayers[1] = TSpieler{};
    gPlayers[1].name = "Tester";
    for (int n = 1; n <= kPowerups; ++n) {
      puY[n] = kPuRestY;
      puStep[n] = 0;
      puEnabled[n] = 0;
    }
    puX = {0, 106, 268, 756, 918};
    puSweepAnim = 0;
    gPuTargeting = 0;
    cellActive.fill(0);
    cellMoss.fill(0);
    cellHover.fill(0);
    itemA.fill(0);
    itemCell.fill(0);
    itemFalling.fill(0);
    gSettled = 1;
    gLevelEnd = 0;
    gRunPopup = 0;
    gShuffleRadius = 0;
    gIdleFrames = 77;
    gMossDrawn = 0;
    gMossLeft = 0;
    gMouseX = gMouseY = -1000;
    gMouseHit = 0;
    gDebugMode = 0;
    gKeyF2 = 0;
    gFrameCount = 0;
    gGameFrame = 200;
    gPaused = -1;
    clearEffects();
    // Probe at the pointer: one pixel with its handle at the top left.
    opaquePicture(imgColl, 1, 1, false);
    opaquePicture(imgCellMask, 40, 40, true);
    for (int n = 1; n <= kPowerups; ++n) opaquePicture(imgPuHolder[n], 80, 80, true);
    gConfig.soundlaut = 200;
    for (int slot : {5, 34, 45}) gSfx[slot] = Sound{};
    gSfx[5] = loadSfx("turnup.ogg", 0);
    gSfx[34] = loadSfx("pustart.ogg", 0);
    gSfx[45] = loadSfx("puno.ogg", 0);
    gSfxPlayed.fill(0);
  }

  void TearDown() override {
    platform::testing::scriptRandom({});
    imgColl = TBild{};
    imgCellMask = TBild{};
    for (int n = 1; n <= kPowerups; ++n) imgPuHolder[n] = TBild{};
    for (int slot : {5, 34, 45}) gSfx[slot] = Sound{};
    clearEffects();
    harness::GameTest::TearDown();
  }

  int& charge(int n) { return gPlayers[1].pu[n]; }
  int& target(int n) { return gPlayers[1].pusoll[n]; }

  // One frame of the bar, with the frame counters moving as on the game screen.
  void frame() {
    ++gFrameCount;
    ++gGameFrame;
    gSfxPlayed.fill(0);
    powerupsUpdate();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void clickAt(int x, int y) {
    gMouseX = x;
    gMouseY = y;
    gMouseHit = 1;
  }
  void clickHolder(int n) { clickAt(static_cast<int>(puX[n]), static_cast<int>(puY[n])); }
  void pointerAway() {
    gMouseX = gMouseY = -1000;
    gMouseHit = 0;
  }

  std::vector<Spawned> effects(int kind) const {
    std::vector<Spawned> out;
    for (int i = 1; i <= kEffectSlots; ++i) {
      if (fxKind[i] == kind) out.push_back({i, fxKind[i], fxX[i], fxY[i], fxVX[i], fxVY[i], fxTarget[i]});
    }
    return out;
  }
  int itemOnCell(int column, int row, int kind) {
    const int cell = Match3_AddCell(cellXOfColumn(column), cellYOfRow(row), 1, 0, 0, 0, 0);
    const int item = Match3_AddItem(cellXOfColumn(column), cellYOfRow(row), kind, 0);
    itemCell[item] = cell;
    cellItem[cell] = item;
    return item;
  }
};

}  // namespace powerups_test
