// A harness test with the front end's globals at a fresh start, the menu pictures loaded, and a
// recorder on the fonts that notes every text line drawn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "assets/sounds.h"
#include "frontend/main_menu.h"
#include "frontend/popup_layer.h"
#include "platform/testing.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"
#include "shell/main_loop.h"
#include "shell/screen_machine.h"
#include "tests/harness/fresh_game_state.h"
#include "tests/harness/harness.h"
#include "tests/harness/text_recorder.h"

class MenuTest : public harness::GameTest {
 protected:
  void SetUp() override {
    harness::GameTest::SetUp();
    resetToFreshStart(appDataFolder());
    gInputEnabled = 1;
    gFps = 40;
    gPrevScreen = 13;
    gSliderDragSound = gSliderDragMusic = 0;
    gConfig.soundlaut = 200;
    gConfig.musiklautsoll = 100;
    menustuff_load();
    menustuff_load_dynamic();
    for (TBitmapFont* font : fonts()) font->RenderFX = recorder;
    setDrawColor(255, 255, 255);
  }

  void TearDown() override {
    for (TBitmapFont* font : fonts()) font->RenderFX.reset();
    harness::GameTest::TearDown();
  }

  static std::vector<TBitmapFont*> fonts() {
    return {&gFontTitel, &gFontButton, &gFontText, &gFontDialog, &gFontText24};
  }

  // A pointer event as the player makes it, read by the shell's own input snapshot.
  void clickAt(int x, int y) {
    platform::testing::mouseMove(x, y);
    platform::testing::click(x, y);
    platform::testing::pump();
    pollInput();
  }
  void moveTo(int x, int y, bool held) {
    platform::testing::mouseMove(x, y);
    if (held != (gMouseDown == 1)) platform::testing::mouseButton(1, held);
    platform::testing::pump();
    pollInput();
  }
  void noInput() { pollInput(); }

  // A chosen, named profile in `slot`.
  void chooseProfile(int slot, int storyLevel) {
    gPlayers[slot].name = "Ann";
    gPlayers[slot].StoryLevel = storyLevel;
    gPlayers[slot].Level = storyLevel;
    gCurPl = slot;
  }

  bool logged(const std::string& line) const {
    for (const auto& l : debugLines())
      if (l.find(line) != std::string::npos) return true;
    return false;
  }

  // Draws of the picture whose source path ends with `name`.
  static int drawsOf(const std::string& name) {
    int n = 0;
    for (const auto& d : platform::testing::drawLog())
      if (!d.skipped && d.source.size() >= name.size() && d.source.compare(d.source.size() - name.size(), name.size(), name) == 0) ++n;
    return n;
  }

  // A popup shown whole and live, as after its 15 opening frames.
  void showPopup(int id) {
    openPopup(id);
    gRunPopup = kPopupOpen;
  }

  std::shared_ptr<TextRecorder> recorder = std::make_shared<TextRecorder>();
};
