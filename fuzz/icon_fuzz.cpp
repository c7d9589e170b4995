// The window icon file: any bytes are taken as the icon or refused, never read out of bounds.
#include "fuzz/fuzz_support.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::startOnce(false);
  setWindowIcon(fuzzing::writeInput("icon32.ico", data, size), windowHandle());
  return 0;
}
