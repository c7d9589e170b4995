// Text buttons, slider knobs and paragraph text.
#include "frontend/widgets.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "assets/images.h"
#include "assets/sounds.h"
#include "frontend/popup_layer.h"
#include "frontend/popup_state.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"

namespace {

constexpr int kClickSfx = 13;
constexpr int kManagerPopup = 103;
constexpr int kSmallButton = 3;
constexpr int kSliderKnobImage = 10;
constexpr int kFirstBobButton = 6;

// The gates every widget shares: its layer is live, no fade-out runs and the game is not paused.
bool inputLive(int layer) { return layer == gPopupLayer && gFadeState == 1 && gPaused == -1; }

// A press seen by this widget: nothing later in the frame sees it.
void takeClick(int& result, int x) {
  if (gMouseHit != 1) return;
  result = kWidgetClicked;
  gMouseHit = 0;
  playSfx(kClickSfx, x);
}

// Half brightness for widgets of a layer that does not take input.
int shadeFor(int layer, int red) { return layer == gPopupLayer ? red : static_cast<int>(red * 0.5); }

}  // namespace

namespace {

// What both text buttons share: the gates, the click, and the picture with its label drawn at
// (x, drawY), half bright off the live layer and glowing under the pointer.
int textButton(TBild& picture, int x, int y, float drawY, int hw, int hh, int layer, const std::string& label) {
  const int red = getDrawColorRed();
  const float alpha = getDrawAlpha();

  int result = kWidgetIdle;
  const bool over = x - hw < gMouseX && gMouseX < x + hw && y - hh < gMouseY && gMouseY < y + hh;
  if (over && inputLive(layer) && (gRunPopup == 0 || gRunPopup == 16)) {
    result = kWidgetHover;
    takeClick(result, x);
  }

  setDrawScale(1, 1);
  const int shade = shadeFor(layer, red);
  setDrawColor(shade, shade, shade);
  const float fx = static_cast<float>(x);
  picture.PaintXY(fx, drawY);
  gFontButton.DrawText(label, fx - 2, drawY - 26, 1, 1);
  if (result == kWidgetHover || result == kWidgetClicked) {
    setBlendMode(4);
    setDrawAlpha(alpha * 0.15f);
    picture.PaintXY(fx, drawY);
    gFontButton.DrawText(label, fx - 2, drawY - 26, 1, 1);
    setBlendMode(3);
  }

  setDrawColor(red, red, red);
  setDrawAlpha(alpha);
  return result;
}

}  // namespace

int button(int x, int y, int img, int layer, const std::string& label) {
  if (img < 0 || img >= static_cast<int>(imgButton.size())) return kWidgetIdle;
  TBild& picture = imgButton[img];
  int hw = static_cast<int>(picture.W / 2);
  const int hh = static_cast<int>(picture.H / 2 - 2);
  // The manager's rows leave less room between its buttons.
  if (img == kSmallButton && gStatePopup == kManagerPopup) hw -= 8;
  return textButton(picture, x, y, static_cast<float>(y), hw, hh, layer, label);
}

int lateButton(int x, int y, int img, int layer, const std::string& label) {
  if (popupShownFrames() >= kNoClickFrames) return button(x, y, img, layer, label);
  // The press stays for whatever else looks at it this frame.
  const int hit = gMouseHit;
  gMouseHit = 0;
  const int result = button(x, y, img, layer, label);
  gMouseHit = hit;
  return result;
}

int bobButton(int x, int y, int img, int layer, const std::string& label) {
  if (img < kFirstBobButton || img >= static_cast<int>(imgBobButton.size())) return kWidgetIdle;
  TBild& picture = imgBobButton[img];
  const int hw = static_cast<int>(picture.W / 2 - 10);
  const int hh = static_cast<int>(picture.H / 2 - 10);
  // Each button bobs in its own phase, taken from where it stands.
  const double degrees = 5.0 * gFrameCount + 88.0 * x + 88.0 * y;
  const float drawY = static_cast<float>(y + 2.0 * std::sin(degrees * std::numbers::pi / 180.0));
  return textButton(picture, x, y, drawY, hw, hh, layer, label);
}

int sliderKnob(int x, int y, int img, int layer) {
  if (img < 0 || img >= static_cast<int>(imgKnob.size())) return kWidgetIdle;
  TBild& knob = imgKnob[img];
  const int red = getDrawColorRed();
  const float alpha = getDrawAlpha();
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);

  int result = kWidgetIdle;
  const bool over = knob.data && imgColl3.data &&
                    imagesCollide(knob.data, fx, fy, 0, imgColl3.data, static_cast<float>(gMouseX),
                                  static_cast<float>(gMouseY), 0) == 1;
  if (over && inputLive(layer)) {
    result = kWidgetHover;
    takeClick(result, x);
    // Held replaces a click, so knob image 10 reports kWidgetHeld even for the press itself when
    // gMouseDown is 1.
    if (gMouseDown == 1 && img == kSliderKnobImage) result = kWidgetHeld;
  }

  if (layer == gPopupLayer) {
    setDrawColor(red, red, red);
    if (result == kWidgetIdle) {
      setDrawScale(1, 1);
      knob.PaintXY(fx, fy);
    } else {
      setDrawScale(1.025f, 1.025f);
      knob.PaintXY(fx, fy);
      setDrawScale(1, 1);
    }
  } else {
    const int shade = shadeFor(layer, red);
    setDrawColor(shade, shade, shade);
    knob.PaintXY(fx, fy);
  }

  setDrawColor(red, red, red);
  setDrawAlpha(alpha);
  return result;
}

void drawTextLines(const std::string& text, const std::string& literalTail, TBitmapFont& font, float x, float y) {
  std::vector<std::string> lines = splitString(text, "%n");
  if (lines.empty()) lines.emplace_back();
  lines.back() += literalTail;
  const float lineHeight = static_cast<float>(font.GetFontHeight());
  const float kerning = font.Kerning.GetVKerning();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int width = font.GetTxtWidth(trimString(lines[i]));
    font.DrawText(lines[i], x - static_cast<float>(width / 2), y + static_cast<float>(i) * lineHeight + kerning, 1, 0);
  }
}

void drawTextLines(const std::string& text, TBitmapFont& font, float x, float y) { drawTextLines(text, "", font, x, y); }
