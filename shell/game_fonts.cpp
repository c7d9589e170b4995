// Loading the seven fonts with their per-font switches and kerning.
#include "shell/game_fonts.h"

#include "platform/exception.h"
#include "shell/game_state.h"

TBitmapFont gFontTitel, gFontButton, gFontText, gFontDialog, gFontWin, gFontText24, gFontHeadbar;

namespace {

constexpr int kKeep = -1000;  // the font's own kerning stays

struct FontSetup {
  TBitmapFont* font;
  const char* file;
  int shadow;
  int border;
  int hKerning;
  int vKerning;
};

}  // namespace

void loadFonts() {
  const FontSetup fonts[] = {
      {&gFontTitel, "data/fonts/zt_titel.gwf", 1, 1, 3, kKeep},
      {&gFontButton, "data/fonts/zt_button2.gwf", 0, 1, kKeep, kKeep},
      {&gFontText, "data/fonts/zt_text.gwf", 1, 1, kKeep, 2},
      {&gFontDialog, "data/fonts/zt_dialog.gwf", 0, 1, 1, kKeep},
      {&gFontWin, "data/fonts/zt_win.gwf", 1, 1, kKeep, kKeep},
      {&gFontText24, "data/fonts/zt_text_24.gwf", 1, 1, 1, kKeep},
      {&gFontHeadbar, "data/fonts/zt_headbar.gwf", 0, 1, 1, kKeep},
  };
  for (const FontSetup& f : fonts) {
    try {
      f.font->Load(f.file, 2);
      // A missing file raises nothing; the font then draws nothing.
      if (f.font->FontLoaded() == 0) gameLog(std::string(f.file) + ": font file missing");
    } catch (const TException& e) {
      // One broken font must not stop the game; it keeps the glyphs read so far.
      gameLog(std::string(f.file) + ": " + e.TypeName() + " " + e.ToString());
    }
    f.font->SetDrawShadow(f.shadow);
    f.font->SetDrawBorder(f.border);
    if (f.hKerning != kKeep) f.font->Kerning.SetHKerning(f.hKerning);
    if (f.vKerning != kKeep) f.font->Kerning.SetVKerning(f.vKerning);
  }
}
