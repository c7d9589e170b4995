// A fixture for the effect pass: effect and item pictures loaded, empty slots and board, one
// profile, the draw log on.
#pragma once

#include <string>
#include <vector>

#include "assets/images.h"
#include "assets/profile_slots.h"
#include "match3/board_model.h"
#include "match3/effects.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/game_state.h"
#include "tests/harness/board_tables.h"
#include "tests/harness/harness.h"

class EffectsTest : public harness::GameTest {
 protected:
  void SetUp() override {
    harness::GameTest::SetUp();
    effectstuff_load();
    for (int n = 1; n <= 15; ++n) loadCentred(imgItem[n], "data/match3/item1-" + std::to_string(n) + ".png");
    loadCentred(imgItem[18], "data/match3/item1-18.png");
    for (int n = 1; n <= 4; ++n) {
      loadCentred(imgPuHolder[n], "data/pu/puholder" + std::to_string(n) + ".png");
      loadCentred(imgPuHolderOff[n], "data/pu/puholder" + std::to_string(n) + "off.png");
    }
    fxKind.fill(0);
    fxAge.fill(0);
    fxTarget.fill(0);
    fxX.fill(0);
    fxY.fill(0);
    fxVX.fill(0);
    fxVY.fill(0);
    clearBoard();
    gFxAlpha = 1;
    gFps = 40;
    gFrameCount = 0;
    gLevelEnd = 0;
    gCurPl = 1;
    gPlayers[1] = TSpieler{};
    gPlayers[1].name = "Tester";
    gPlayers[1].Level = 1;
    platform::testing::recordDraws(true);
    platform::testing::clearDrawLog();
  }
  void TearDown() override {
    platform::testing::recordDraws(false);
    platform::testing::recordRandom(false);
    platform::testing::scriptRandom({});
    harness::GameTest::TearDown();
  }

  static void loadCentred(TBild& picture, const std::string& path) {
    picture.LoadFromDisk(path, kImageDefault);
    picture.Center();
  }

  static void clearBoard() {
    board_test::wipeBoard();
    gItemBound = 0;
  }

  // Fills the given slots with a kind the pass leaves alone, so the next spawn lands behind them.
  static void occupySlots(int first, int last) {
    for (int i = first; i <= last; ++i) fxKind[i] = 500;
  }

  // n effect passes, one game frame each.
  static void runPasses(int n) {
    for (int f = 0; f < n; ++f) {
      ++gFrameCount;
      updateEffects();
    }
  }

  static std::vector<platform::testing::DrawRecord> drawsOf(const TBild& picture) {
    std::vector<platform::testing::DrawRecord> out;
    for (const auto& r : platform::testing::drawLog()) {
      if (r.source == picture.url) out.push_back(r);
    }
    return out;
  }

  static int slotsOfKind(int kind) {
    int n = 0;
    for (int i = 1; i <= kEffectSlots; ++i) n += fxKind[i] == kind ? 1 : 0;
    return n;
  }

  // An item standing on its own cell.
  static int placeItem(int x, int y, int kind, int moss = 0) {
    const int c = Match3_AddCell(x, y, 1, moss, 0, kind == kKindStone ? 1 : 0, kind == kKindDoor ? 1 : 0);
    const int i = Match3_AddItem(x, y, kind, 0);
    itemCell[i] = c;
    cellItem[c] = i;
    if (gItemBound < i) gItemBound = i;
    return i;
  }
};
