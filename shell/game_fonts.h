// The seven fonts of the game and their set-up.
#pragma once

#include "bitmapfont/bitmap_font.h"

extern TBitmapFont gFontTitel, gFontButton, gFontText, gFontDialog, gFontWin, gFontText24, gFontHeadbar;

// Loads the seven fonts with their switches and kerning; a font that fails is logged and kept
// with what it read.
void loadFonts();
