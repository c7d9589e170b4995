// The splash configuration: at most 6 pages whatever the file holds, and preparing the first
// page loads whatever pictures the records name.
#include "fuzz/fuzz_support.h"
#include "shell/splash_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::startOnce(false);
  fuzzing::writeInput("data/branding/splashconfig.txt", data, size);
  for (int i = 0; i < kSplashSlots; ++i) {
    gSplashFile[i].clear();
    gSplashTime[i] = 0;
    gSplashSkip[i] = 0;
    gSplashImage[i] = nullptr;
  }
  screenVantoPrepare(1);
  fuzzing::promise(gSplashPageCount >= 0 && gSplashPageCount <= kSplashSlots - 1, "splash pages at most 6");
  releaseSplashImages();
  return 0;
}
