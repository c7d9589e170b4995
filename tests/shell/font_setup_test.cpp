// The seven fonts' set-up: switches and kerning per font, and a broken file that stops nothing.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "shell/game_fonts.h"
#include "tests/shell/shell_fixture.h"

namespace {

class FontSetup : public ShellTest {};

TEST_F(FontSetup, EveryFontLoadsWithItsSwitchesAndKerning) {
  loadFonts();
  struct Expect {
    TBitmapFont* font;
    int shadow, border;
  };
  for (const Expect& e : {Expect{&gFontTitel, 1, 1}, Expect{&gFontButton, 0, 1}, Expect{&gFontText, 1, 1},
                          Expect{&gFontDialog, 0, 1}, Expect{&gFontWin, 1, 1}, Expect{&gFontText24, 1, 1},
                          Expect{&gFontHeadbar, 0, 1}}) {
    EXPECT_EQ(e.font->FontLoaded(), 1);
    EXPECT_EQ(e.font->GetDrawShadow(), e.shadow);
    EXPECT_EQ(e.font->GetDrawBorder(), e.border);
  }
  EXPECT_EQ(gFontTitel.Kerning.GetHKerning(), 3);
  EXPECT_EQ(gFontDialog.Kerning.GetHKerning(), 1);
  EXPECT_EQ(gFontText24.Kerning.GetHKerning(), 1);
  EXPECT_EQ(gFontHeadbar.Kerning.GetHKerning(), 1);
  EXPECT_EQ(gFontText.Kerning.GetVKerning(), 2);
}

class BrokenFont : public ShellTest {
 protected:
  // The base folder is the scratch folder here, so the fonts have no files except those a test
  // writes there itself.
  std::string baseFolder() const override { return scratchFolder(); }
};

// The explicit length of 4 keeps the three zero bytes of the record's start; a plain C string
// would end after its first byte.
TEST_F(BrokenFont, ABadRecordIsLoggedAndTheOtherFontsStillLoad) {
  // One face record with an unknown layer tag.
  harness::writeBytes(scratchFolder() + "data/fonts/zt_text.gwf", std::string("\x41\0\0\0", 4) + "GLOW\r\n");
  invalidatePathCache();
  // The global font may still hold what an earlier test loaded. Starting from an empty one makes
  // the FontLoaded() check at the end speak for this load alone.
  gFontText = TBitmapFont();
  EXPECT_NO_THROW(loadFonts());
  bool logged = false;
  for (const auto& line : debugLines()) {
    // Both texts must stand in the same line: the other six font files are absent here, so a
    // message about one of them must not count.
    if (line.find("zt_text.gwf") != std::string::npos &&
        line.find("Unable to load the bitmapfont due to corrupted or unsuported file format") != std::string::npos) {
      logged = true;
    }
  }
  EXPECT_TRUE(logged);
  EXPECT_EQ(gFontText.FontLoaded(), 0);
  // The switches are still set for the font that failed.
  EXPECT_EQ(gFontText.Kerning.GetVKerning(), 2);
}

TEST_F(BrokenFont, AMissingFontFileIsLoggedOnce) {
  invalidatePathCache();
  for (TBitmapFont* font : {&gFontTitel, &gFontButton, &gFontText, &gFontDialog, &gFontWin, &gFontText24, &gFontHeadbar}) {
    *font = TBitmapFont();
  }
  EXPECT_NO_THROW(loadFonts());
  for (const char* file : {"zt_titel.gwf", "zt_button2.gwf", "zt_text.gwf", "zt_dialog.gwf", "zt_win.gwf",
                           "zt_text_24.gwf", "zt_headbar.gwf"}) {
    int lines = 0;
    // The comparison adds 1 for each line that names the file. "zt_text.gwf" is not contained in
    // "zt_text_24.gwf", so the two are counted apart.
    for (const auto& line : debugLines()) lines += line.find(file) != std::string::npos;
    EXPECT_EQ(lines, 1) << file;
  }
}

}  // namespace
