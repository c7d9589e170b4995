// What the picture targets check of a decoded image.
#pragma once

#include "fuzz/fuzz_support.h"
#include "platform/platform.h"

namespace fuzzing {

inline void checkPicture(const Image& image) {
  if (!image) return;
  promise(image->width > 0 && image->height > 0 && image->width <= 16384 && image->height <= 16384,
          "a decoded picture has a sane size");
  clearScreen();
  drawImage(image, 10, 10, 0);
  flipBuffers(1);
}

}  // namespace fuzzing
