// The immediate-mode widgets every screen and popup draws with: text buttons, slider knobs and
// centred paragraph text.
#pragma once

#include <string>

#include "bitmapfont/bitmap_font.h"

// What a widget reports for this frame.
constexpr int kWidgetIdle = 0;
constexpr int kWidgetHover = 2;
constexpr int kWidgetClicked = 3;
constexpr int kWidgetHeld = 4;  // slider knob pressed and held

// A text button on imgButton[img], centred at (x, y); it reacts only when `layer` is the live
// popup layer, no fade-out runs, the game runs and no popup is opening or closing.
int button(int x, int y, int img, int layer, const std::string& label);
// `button` for a question's answer that throws away progress or a profile: drawn as usual, it
// takes no click during the popup's first kNoClickFrames frames.
int lateButton(int x, int y, int img, int layer, const std::string& label);
// A text button on imgBobButton[img] (6..8) with the gates of `button`, a hit box 10 pixels in
// from the picture's edges, drawn bobbing two pixels up and down about (x, y).
int bobButton(int x, int y, int img, int layer, const std::string& label);
// A slider knob imgKnob[img] at (x, y), hit pixel-exactly; it does not wait for the popup count.
int sliderKnob(int x, int y, int img, int layer);
// Splits `text` at "%n" and draws each line centred on x by its trimmed width, one font height
// apart, the block moved down once by the font's vertical kerning.
void drawTextLines(const std::string& text, TBitmapFont& font, float x, float y);
// The same with `literalTail` (a player name) joined to the last line as it stands: a "%n" typed
// into a name never breaks the line.
void drawTextLines(const std::string& text, const std::string& literalTail, TBitmapFont& font, float x, float y);
