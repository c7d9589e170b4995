// The global drawing state (colour, alpha, blend mode, scale, rotation, clip) and its clip rectangle.
#include <algorithm>

#include "platform/image_data.h"

namespace platform_internal {
namespace {

SDL_Rect gAppliedClip{0, 0, 0, 0};
bool gAppliedClipKnown = false;

// The viewport intersected with the logical screen. An empty result never reaches SDL: a zero or
// negative scissor is rejected by some back ends, which then keep the old one and let draws leak.
void recomputeClip() {
  DrawState& s = drawState();
  std::int64_t x0 = std::max<std::int64_t>(s.viewX, 0);
  std::int64_t y0 = std::max<std::int64_t>(s.viewY, 0);
  std::int64_t x1 = std::min<std::int64_t>(std::int64_t{s.viewX} + s.viewW, s.virtualW);
  std::int64_t y1 = std::min<std::int64_t>(std::int64_t{s.viewY} + s.viewH, s.virtualH);
  s.clipEmpty = s.viewW <= 0 || s.viewH <= 0 || x1 <= x0 || y1 <= y0;
  if (s.clipEmpty) {
    s.clip = SDL_Rect{0, 0, 0, 0};
  } else {
    s.clip = SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
  }
}

}  // namespace

DrawState& drawState() {
  static DrawState state;
  return state;
}

void resetDrawState(int w, int h) {
  DrawState& s = drawState();
  s = DrawState{};
  s.virtualW = w;
  s.virtualH = h;
  s.viewW = w;
  s.viewH = h;
  recomputeClip();
  forgetAppliedClip();
}

void forgetAppliedClip() { gAppliedClipKnown = false; }

void applyClipRect(const SDL_Rect& clip) {
  SDL_Renderer* renderer = video().renderer;
  const DrawState& s = drawState();
  if (!renderer || clip.w <= 0 || clip.h <= 0) return;
  if (gAppliedClipKnown && SDL_RectEquals(&gAppliedClip, &clip)) return;
  bool whole = clip.x == 0 && clip.y == 0 && clip.w == s.virtualW && clip.h == s.virtualH;
  SDL_RenderSetClipRect(renderer, whole ? nullptr : &clip);
  gAppliedClip = clip;
  gAppliedClipKnown = true;
}

}  // namespace platform_internal

using platform_internal::drawState;

void setDrawColor(int r, int g, int b) {
  drawState().r = std::clamp(r, 0, 255);
  drawState().g = std::clamp(g, 0, 255);
  drawState().b = std::clamp(b, 0, 255);
}

void getDrawColor(int& r, int& g, int& b) {
  r = drawState().r;
  g = drawState().g;
  b = drawState().b;
}

int getDrawColorRed() { return drawState().r; }

void setDrawAlpha(float alpha) { drawState().alpha = alpha; }

float getDrawAlpha() { return drawState().alpha; }

void setBlendMode(int mode) {
  if (mode >= 1 && mode <= 5) drawState().blend = mode;
}

int getBlendMode() { return drawState().blend; }

void setDrawScale(float sx, float sy) {
  drawState().scaleX = sx;
  drawState().scaleY = sy;
}

void getDrawScale(float& sx, float& sy) {
  sx = drawState().scaleX;
  sy = drawState().scaleY;
}

void setDrawRotation(float degrees) { drawState().rotation = degrees; }

float getDrawRotation() { return drawState().rotation; }

void setViewport(int x, int y, int width, int height) {
  auto& s = drawState();
  s.viewX = x;
  s.viewY = y;
  s.viewW = width;
  s.viewH = height;
  platform_internal::recomputeClip();
}

void getViewport(int& x, int& y, int& width, int& height) {
  const auto& s = drawState();
  x = s.viewX;
  y = s.viewY;
  width = s.viewW;
  height = s.viewH;
}

void setVirtualResolution(int width, int height) {
  if (width <= 0 || height <= 0) return;
  // Queued draws belong to the old logical size.
  platform_internal::flushDraws();
  auto& s = drawState();
  s.virtualW = width;
  s.virtualH = height;
  if (SDL_Renderer* renderer = platform_internal::video().renderer) SDL_RenderSetLogicalSize(renderer, width, height);
  // The logical size moves SDL's viewport and scale, so the clip goes to the renderer again.
  platform_internal::recomputeClip();
  platform_internal::forgetAppliedClip();
}

int virtualResolutionWidth() { return drawState().virtualW; }

int virtualResolutionHeight() { return drawState().virtualH; }
