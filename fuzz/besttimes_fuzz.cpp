// besttimes.ppp: any file gives times that are -1 (with no name) or a name of at most 12 bytes;
// saved, it is 100 records of exactly 12 name bytes that read back the same.
#include "assets/best_times.h"
#include "fuzz/fuzz_support.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::startOnce(false);
  using fuzzing::promise;
  gBestTimesPath = fuzzing::writeInput("save/besttimes.ppp", data, size);
  loadbesttimes();
  const auto times = gBestTime;
  const auto names = gBestTimeName;
  for (int level = 1; level <= kBestTimeLevels; ++level) {
    promise(names[level].size() <= kBestTimeNameBytes, "best-time names at most 12 bytes");
    promise(times[level] >= -1, "a best time is -1 or a time");
  }

  gBestTimesPath = fuzzing::scratch() + "save/besttimes-again.ppp";
  besttimes_save();
  const std::optional<std::string> saved = readFile(gBestTimesPath);
  promise(saved && saved->size() == static_cast<std::size_t>(kBestTimeFileSize), "best times saved in full");
  loadbesttimes();
  for (int level = 1; level <= kBestTimeLevels; ++level) {
    promise(gBestTime[level] == times[level] && gBestTimeName[level] == names[level], "best times read back the same");
  }
  return 0;
}
