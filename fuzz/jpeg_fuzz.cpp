// JPEG through loadImage: a picture comes back with a size and draws, or none comes back.
#include "fuzz/fuzz_support.h"
#include "fuzz/picture_check.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::startOnce(false);
  fuzzing::checkPicture(loadImage(fuzzing::writeInput("data/picture.jpg", data, size), kImageDefault));
  return 0;
}
