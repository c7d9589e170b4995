// A harness test for the profile popups, the champions list, the roadmap, the story pages and
// the help pages: the front end's globals at a fresh start, the menu and roadmap pictures loaded,
// and fonts whose glyphs have known widths, with a recorder that notes every text line drawn.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/images.h"
#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "assets/sounds.h"
#include "assets/text_table.h"
#include "frontend/main_menu.h"
#include "frontend/popup_layer.h"
#include "platform/testing.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"
#include "tests/harness/fresh_game_state.h"
#include "tests/harness/harness.h"
#include "tests/harness/known_glyphs.h"
#include "tests/harness/text_recorder.h"

namespace screens_test {

using ::TextRecorder;

class ScreensTest : public harness::GameTest {
 protected:
  void SetUp() override {
    harness::GameTest::SetUp();
    resetToFreshStart(appDataFolder());
    gInputEnabled = 1;
    gFps = 40;
    savedLanguage_ = gLanguage.lang;
    gLanguage.lang = {{"week", "Week"}, {"game", "Game"},  {"ok", "OK"},        {"back", "Back"},
                      {"next", "Next"}, {"play", "Play"},  {"noname", "Nameless"}, {"nobesttime", "None"},
                      {"besttime", "Best"}, {"by", "by"}, {"continue", "Continue"}, {"startgame", "Start"},
                      {"newplayer", "New"}, {"delete", "Delete"}};
    menustuff_load();
    menustuff_load_dynamic();
    knownGlyphs_ = std::make_unique<KnownGlyphFonts>(fonts(), recorder);
    setDrawColor(255, 255, 255);
    setDrawAlpha(1);
    setDrawScale(1, 1);
  }

  void TearDown() override {
    knownGlyphs_.reset();
    gLanguage.lang = savedLanguage_;
    platform::testing::recordDraws(false);
    harness::GameTest::TearDown();
  }

  static std::vector<TBitmapFont*> fonts() { return {&gFontButton, &gFontText, &gFontDialog, &gFontText24}; }

  // A named profile with its story level, made current.
  TSpieler& chooseProfile(int slot, const std::string& name, int storyLevel = 1) {
    TSpieler& p = gPlayers[slot];
    p.Erase();
    p.name = name;
    p.StoryLevel = storyLevel;
    p.Level = storyLevel;
    gCurPl = slot;
    return p;
  }

  // A popup shown whole and live, as after its 15 opening frames.
  void showPopup(int id) {
    openPopup(id);
    gRunPopup = kPopupOpen;
  }

  // One frame of the popup layer with the pointer at (x, y), pressed or not.
  void popupFrame(int x = 0, int y = 0, bool press = false) {
    gMouseX = x;
    gMouseY = y;
    gMouseHit = press ? 1 : 0;
    gSfxPlayed.fill(0);
    gPopupLayer = gRunPopup > 0 ? 2 : 1;
    runPopups();
  }

  bool logged(const std::string& line) const {
    for (const auto& l : debugLines())
      if (l.find(line) != std::string::npos) return true;
    return false;
  }

  // Draws of the picture whose source path ends with `name`.
  static std::vector<platform::testing::DrawRecord> drawsOf(const std::string& name) {
    std::vector<platform::testing::DrawRecord> found;
    for (const auto& d : platform::testing::drawLog()) {
      if (!d.skipped && d.source.size() >= name.size() &&
          d.source.compare(d.source.size() - name.size(), name.size(), name) == 0) {
        found.push_back(d);
      }
    }
    return found;
  }

  std::shared_ptr<TextRecorder> recorder = std::make_shared<TextRecorder>();

 private:
  std::unique_ptr<KnownGlyphFonts> knownGlyphs_;
  std::map<std::string, std::string> savedLanguage_;
};

}  // namespace screens_test
