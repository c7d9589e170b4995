// Writes the game's data folder: datakit --out <program folder> [--contact-sheet <png>]
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tools/datakit/kit.h"

// Parses the two options, runs eight stages on a thread each and joins them all before looking at
// the results. Each failure message is printed before the program returns 1; bad usage, including
// an option with no value after it, returns 2. The contact sheet and then the .generated marker
// are written last, once no stage has left a message, so a failed run doesn't write the marker.
int main(int argc, char** argv) {
  kit::Output out;
  std::string sheet;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out.programDir = argv[++i];
    else if (!std::strcmp(argv[i], "--contact-sheet") && i + 1 < argc) sheet = argv[++i];
    else {
      std::fprintf(stderr, "usage: datakit --out <program folder> [--contact-sheet <png>]\n");
      return 2;
    }
  }
  if (out.programDir.empty()) out.programDir = ".";
  out.dataDir = out.programDir / "data";

  // The stages touch separate folders, so they run side by side.
  const std::vector<std::function<void(const kit::Output&)>> stages = {
      kit::makeImages, kit::makeFonts, kit::makeTexts, kit::makeBranding,
      kit::makeIcon,   kit::makeSounds, kit::makeMusic, kit::makeLevels};
  // Sized before the first thread starts, so each thread fills its own slot without a lock.
  std::vector<std::string> errors(stages.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    threads.emplace_back([&, i] {
      try {
        stages[i](out);
      } catch (const std::exception& e) {
        errors[i] = e.what();
      }
    });
  }
  for (auto& t : threads) t.join();
  int failed = 0;
  for (const auto& e : errors) {
    if (!e.empty()) {
      std::fprintf(stderr, "datakit: %s\n", e.c_str());
      failed = 1;
    }
  }
  if (failed) return 1;
  if (!sheet.empty()) kit::writeContactSheet(out, sheet);
  kit::writeFileBytes(out.dataDir / ".generated", "");
  return 0;
}
