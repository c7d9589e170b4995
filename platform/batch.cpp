// Draws queued as textured quads, handed to the renderer in runs.
//
// A run is a sequence of consecutive draws from one texture (an atlas page, mostly) in one blend
// mode under one clip; colour and alpha travel with each quad's vertices, so they may differ
// inside a run. Nothing is ever reordered: a run ends at the first draw that differs, and the
// renderer draws a run's triangles in the order they were queued, so blending sees exactly the
// sequence the game asked for.
//
// An accelerated renderer gets a run as one geometry call. The software renderer gets each quad
// as the copy it always got: there every copy is a blit of its own anyway, and its copy path
// places and scales pixels exactly as before.
#include <algorithm>
#include <cmath>

#include "platform/image_data.h"

namespace platform_internal {
namespace {

struct Run {
  SDL_Texture* texture = nullptr;
  int textureW = 0, textureH = 0;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_Rect clip{0, 0, 0, 0};
  std::vector<Quad> quads;
};

struct TextureKind {
  bool filter, potWidth, potHeight;
  bool operator==(const TextureKind&) const = default;
};

// Never freed, like the atlas: static destruction may still drop images that flush.
struct BatchState {
  Run run;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::vector<TextureKind> warmKinds;
  std::vector<SDL_Texture*> toWarm;
  std::vector<SDL_Texture*> ownWarmTextures;  // the tiny ones made for it
};
BatchState& batch() {
  static auto* state = new BatchState;
  return *state;
}

void copyEach(const Run& run) {
  SDL_Renderer* renderer = video().renderer;
  SDL_SetTextureBlendMode(run.texture, run.mode);
  for (const Quad& q : run.quads) {
    SDL_SetTextureColorMod(run.texture, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(run.texture, q.color.a);
    if (q.angle == 0 && q.flip == 0) {
      SDL_RenderCopyF(renderer, run.texture, &q.src, &q.dst);
    } else {
      SDL_RenderCopyExF(renderer, run.texture, &q.src, &q.dst, q.angle, &q.center,
                        static_cast<SDL_RendererFlip>(q.flip));
    }
    ++video().drawCalls;
  }
}

// The corners as the renderer's own copy places them: the rectangle turned about its centre
// point, the flip applied to the texture coordinates.
void appendQuad(const Quad& q, float tw, float th) {
  float u0 = static_cast<float>(q.src.x) / tw, u1 = static_cast<float>(q.src.x + q.src.w) / tw;
  float v0 = static_cast<float>(q.src.y) / th, v1 = static_cast<float>(q.src.y + q.src.h) / th;
  if (q.flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
  if (q.flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
  float xs[4] = {q.dst.x, q.dst.x + q.dst.w, q.dst.x, q.dst.x + q.dst.w};
  float ys[4] = {q.dst.y, q.dst.y, q.dst.y + q.dst.h, q.dst.y + q.dst.h};
  if (q.angle != 0) {
    const double radians = q.angle * M_PI / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    const double px = q.dst.x + q.center.x, py = q.dst.y + q.center.y;
    for (int k = 0; k < 4; ++k) {
      const double a = xs[k] - px, b = ys[k] - py;
      xs[k] = static_cast<float>(px + c * a - s * b);
      ys[k] = static_cast<float>(py + s * a + c * b);
    }
  }
  const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
  const int first = static_cast<int>(batch().vertices.size());
  for (int k = 0; k < 4; ++k) batch().vertices.push_back({{xs[k], ys[k]}, q.color, {us[k], vs[k]}});
  // The same diagonal as the renderer's own quads, so the two triangles cover the same pixels.
  for (int k : {0, 1, 2, 1, 2, 3}) batch().indices.push_back(first + k);
}

void drawAsGeometry(const Run& run) {
  batch().vertices.clear();
  batch().indices.clear();
  const auto tw = static_cast<float>(run.textureW), th = static_cast<float>(run.textureH);
  for (const Quad& q : run.quads) appendQuad(q, tw, th);
  SDL_SetTextureBlendMode(run.texture, run.mode);
  SDL_SetTextureColorMod(run.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(run.texture, 255);
  SDL_RenderGeometry(video().renderer, run.texture, batch().vertices.data(), static_cast<int>(batch().vertices.size()),
                     batch().indices.data(), static_cast<int>(batch().indices.size()));
  ++video().drawCalls;
}

// Warm-up: a driver that builds its pipeline states on demand (llvmpipe compiles a shader per
// blend mode and texture kind: filter, power-of-two sides) stalls the first frame that needs a
// new one. Each new kind of texture is drawn once in every blend mode right after the next clear,
// so the stall lands in the loading frame that made the texture.
std::uint64_t gWarmGeneration = 0;

bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

void noteKind(SDL_Texture* texture, int width, int height, bool filter) {
  const TextureKind kind{filter, powerOfTwo(width), powerOfTwo(height)};
  for (const TextureKind& k : batch().warmKinds) {
    if (k == kind) return;
  }
  batch().warmKinds.push_back(kind);
  batch().toWarm.push_back(texture);
}

// A new renderer: a tiny texture of every kind, warmed one kind a frame from the first clear on
// (the splash pages and the loading screen), before any picture of play is drawn.
void startWarmUp() {
  VideoSystem& v = video();
  gWarmGeneration = v.rendererGeneration;
  batch().warmKinds.clear();
  batch().toWarm.clear();
  batch().ownWarmTextures.clear();
  static const std::uint8_t kBlack[9 * 4] = {};
  for (int kind = 0; kind < 8; ++kind) {
    const bool filter = kind & 1;
    const int w = kind & 2 ? 2 : 3, h = kind & 4 ? 2 : 3;
    SDL_Texture* t = SDL_CreateTexture(v.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) continue;
    SDL_UpdateTexture(t, nullptr, kBlack, w * 4);
    SDL_SetTextureScaleMode(t, filter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    batch().ownWarmTextures.push_back(t);
    noteKind(t, w, h, filter);
  }
}

}  // namespace

void queueQuad(SDL_Texture* texture, int textureW, int textureH, SDL_BlendMode mode, const Quad& quad) {
  const SDL_Rect& clip = drawState().clip;
  if (!batch().run.quads.empty() &&
      (batch().run.texture != texture || batch().run.mode != mode || !SDL_RectEquals(&batch().run.clip, &clip))) {
    flushDraws();
  }
  if (batch().run.quads.empty()) {
    batch().run.texture = texture;
    batch().run.textureW = textureW;
    batch().run.textureH = textureH;
    batch().run.mode = mode;
    batch().run.clip = clip;
  }
  batch().run.quads.push_back(quad);
}

void flushDraws() {
  if (batch().run.quads.empty()) return;
  if (video().renderer) {
    applyClipRect(batch().run.clip);
    if (video().softwareRenderer) {
      copyEach(batch().run);
    } else {
      drawAsGeometry(batch().run);
    }
  }
  batch().run.quads.clear();
}

void flushDrawsUsing(SDL_Texture* texture) {
  if (texture && batch().run.texture == texture) flushDraws();
}

void dropQueuedDraws() {
  batch().run.quads.clear();
  batch().run.texture = nullptr;
}

void warmUpLater(SDL_Texture* texture, int width, int height, bool filter) {
  VideoSystem& v = video();
  if (!texture || !v.renderer || v.softwareRenderer) return;
  if (gWarmGeneration != v.rendererGeneration) startWarmUp();
  noteKind(texture, width, height, filter);
}

void endWarmUp() {
  for (SDL_Texture* t : batch().ownWarmTextures) {
    if (video().renderer && gWarmGeneration == video().rendererGeneration) SDL_DestroyTexture(t);
  }
  batch().ownWarmTextures.clear();
  batch().toWarm.clear();
  gWarmGeneration = 0;
}

void forgetWarmUp(SDL_Texture* texture) { batch().toWarm.erase(std::remove(batch().toWarm.begin(), batch().toWarm.end(), texture), batch().toWarm.end()); }

// One texture a clear, in every blend mode. Each quad covers the top-left pixel, just cleared to
// opaque black, and leaves its colour as it is: solid in black, blended and added at alpha 0,
// shaded (black stays black).
void warmUpAfterClear() {
  VideoSystem& v = video();
  if (!v.renderer || v.softwareRenderer) return;
  if (gWarmGeneration != v.rendererGeneration) startWarmUp();
  if (batch().toWarm.empty()) return;
  static constexpr SDL_BlendMode kModes[4] = {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD,
                                              SDL_BLENDMODE_MOD};
  flushDraws();
  SDL_Texture* texture = batch().toWarm.front();
  batch().toWarm.erase(batch().toWarm.begin());
  int w = 0, h = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0) {
    for (SDL_BlendMode mode : kModes) {
      Quad q{};
      q.src = {0, 0, 1, 1};
      q.dst = {0, 0, 1, 1};
      q.color = mode == SDL_BLENDMODE_NONE ? SDL_Color{0, 0, 0, 255}
                : mode == SDL_BLENDMODE_MOD ? SDL_Color{255, 255, 255, 255}
                                            : SDL_Color{255, 255, 255, 0};
      batch().run.texture = texture;
      batch().run.textureW = w;
      batch().run.textureH = h;
      batch().run.mode = mode;
      batch().run.clip = {0, 0, drawState().virtualW, drawState().virtualH};
      batch().run.quads.push_back(q);
      flushDraws();
    }
  }
  if (batch().toWarm.empty()) {
    for (SDL_Texture* t : batch().ownWarmTextures) SDL_DestroyTexture(t);
    batch().ownWarmTextures.clear();
  }
}

}  // namespace platform_internal
