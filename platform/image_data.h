// An image's own data behind TImage: CPU copy, textures and collision mask; platform/ only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video_internal.h"

struct TImageData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // RGBA, kept for the image's life
  bool hasAlpha = false;
  bool filter = false;
  std::string source;
  // Made at load when a renderer exists, else at the first draw; valid only while
  // textureGeneration matches the renderer's.
  SDL_Texture* texture = nullptr;
  SDL_Texture* maskTexture = nullptr;  // alpha thresholded to 0 / 255, for blend mode 1
  std::uint64_t textureGeneration = 0;
  bool writeLocked = false;
  // One bit per pixel of alpha >= 128, rows of wordsPerRow 64-bit words, bit 0 = leftmost.
  std::vector<std::uint64_t> opaque;
  int wordsPerRow = 0;
};

namespace platform_internal {
void buildCollisionMask(TImageData& data);
}  // namespace platform_internal
