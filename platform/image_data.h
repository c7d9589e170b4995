// An image's own data behind TImage: where its pixels come from, its texture (its own or a place
// in a shared atlas page) and its collision mask; platform/ only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video_internal.h"

// Where an image's pixels can be decoded again once its CPU copy is gone: a file, or a PNG at an
// offset of a file read as a stream. The hash of those bytes tells a changed file from the one
// that was loaded.
struct PixelOrigin {
  std::string path;  // resolved; "" when the pixels exist only in memory
  std::size_t offset = 0;
  std::size_t size = 0;  // bytes of the picture's own data (a PNG slice of a stream)
  std::size_t bytesHash = 0;
  bool wholeFile = true;
};

struct TImageData {
  int width = 0;
  int height = 0;
  // RGBA, straight alpha. Held only while needed: an image the game locks, one made in memory,
  // and any image until its texture is up; otherwise decoded again from `origin` on demand.
  std::vector<std::uint8_t> pixels;
  bool keepPixels = false;
  bool hasAlpha = false;
  bool filter = false;
  bool mask = false;
  std::string source;
  PixelOrigin origin;
  // Images of one atlas group share pages: 0 = a texture of its own.
  int atlasGroup = 0;
  // Made at load when a renderer exists, else at the first draw; valid only while
  // textureGeneration matches the renderer's.
  SDL_Texture* texture = nullptr;  // its own, or the atlas page it sits in
  int atlasPage = -1;              // index into the page list, -1 = own texture
  SDL_Rect rect{0, 0, 0, 0};       // where it sits in `texture`
  int textureW = 0, textureH = 0;  // size of `texture`
  SDL_Texture* maskTexture = nullptr;  // alpha thresholded to 0 / 255, for blend mode 1
  std::uint64_t textureGeneration = 0;
  bool writeLocked = false;
  // The game wrote to its pixels: it no longer matches its file and is shared with nothing.
  bool written = false;
  // One bit per pixel of alpha >= 128, rows of wordsPerRow 64-bit words, bit 0 = leftmost.
  std::vector<std::uint64_t> opaque;
  int wordsPerRow = 0;
};

namespace platform_internal {

void buildCollisionMask(TImageData& data);

// --- Atlas pages (atlas.cpp) ---
// Groups: every small picture loaded from a file is of the picture group; each stream (a font
// file) gets a group of its own, so a font's glyphs of all layers share their pages.
constexpr int kPictureAtlas = 1;
int newAtlasGroup();
bool fitsAtlas(int width, int height);
// A small picture waits, with its pixels, until packWaiting puts every waiting picture into new
// pages made to fit them (at the end of the frame, or before the first draw of any of them).
void waitForPacking(TImageData& d);
bool waitingForPacking(const TImageData& d);
void stopWaiting(TImageData& d);
void packWaiting();
// images.cpp: a texture holds the pixels now; the CPU copy may go.
void uploaded(TImageData& d);
// After a frame that let go of many pixels: hands the memory back to the system.
void returnFreedPixels();
// Uploads new pixels into the image's place (after the game wrote to it).
void updateAtlasPlace(TImageData& d, const std::uint8_t* pixels);
// Frees the image's place; a page left empty goes.
void releaseAtlasPlace(TImageData& d);
// Every page's texture, for the renderer's end or reset.
void destroyAtlasPages();

// --- Batching (batch.cpp) ---
struct Quad {
  SDL_Rect src;
  SDL_FRect dst;
  double angle;
  SDL_FPoint center;
  int flip;  // SDL_RendererFlip bits
  SDL_Color color;
};
// Queues one textured quad drawn in the given blend mode under the current clip; consecutive
// quads of one texture, blend mode and clip reach the renderer as one geometry call.
void queueQuad(SDL_Texture* texture, int textureW, int textureH, SDL_BlendMode mode, const Quad& quad);
// Hands the queued quads to the renderer; called before anything else touches the target or a
// queued texture.
void flushDraws();
void flushDrawsUsing(SDL_Texture* texture);
// Forgets queued quads without drawing them (the renderer is going).
void dropQueuedDraws();
// A new texture of a kind not drawn yet is drawn in each blend mode after the next clear, where
// it changes no pixel, so the driver builds its states then instead of in the first frame of play
// that needs them.
void warmUpLater(SDL_Texture* texture, int width, int height, bool filter);
void forgetWarmUp(SDL_Texture* texture);
// The renderer goes: the warm-up's own textures with it.
void endWarmUp();
void warmUpAfterClear();

// --- Images (images.cpp) ---
// Destroys a texture that queued draws or the warm-up may still name.
void destroyTexture(SDL_Texture* texture);
// The image's pixels: its CPU copy, or decoded again from its origin; empty when neither works.
std::vector<std::uint8_t> imagePixels(const TImageData& d);

}  // namespace platform_internal
