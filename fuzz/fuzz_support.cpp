/*
 * Starts the platform for a fuzz target and turns its input bytes into a file or a string. The
 * scratch path set by startOnce is the state the rest depends on: writeInput puts files under it,
 * scratch hands it out, and removeScratch deletes the folder at normal exit. A target therefore
 * calls startOnce before either of the other two.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "platform/testing.h"
#include "tools/harness/harness.h"

namespace fuzzing {
namespace fs = std::filesystem;

namespace {

std::string gScratch;

void removeScratch() {
  std::error_code ignored;
  if (!gScratch.empty()) fs::remove_all(gScratch, ignored);
}

}  // namespace

void startOnce(bool gameData) {
  // A non-empty path doubles as the started flag, so gameData counts only on the call that does
  // the setup.
  if (!gScratch.empty()) return;
  std::string pattern = (fs::temp_directory_path() / "korvalo-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  gScratch = pattern + "/";
  std::atexit(removeScratch);
  fs::create_directories(gScratch + "save");
  fs::create_directories(gScratch + "lock");
  harness::startPlatform();
  platform::testing::resetForTest();
  platform::testing::setBaseDir(gameData ? std::string(KORVALO_BUILD_DIR) + "/" : gScratch);
  platform::testing::setAppDataDir(gScratch + "save/");
  platform::testing::setLockDir(gScratch + "lock/");
}

const std::string& scratch() { return gScratch; }

std::string writeInput(const std::string& relative, const std::uint8_t* data, std::size_t size) {
  const fs::path path = fs::path(gScratch) / relative;
  // Checked before the stream opens, since opening creates the file and would make it look old.
  const bool fresh = !fs::exists(path);
  if (fresh) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  // The layer caches folder listings; a new file must be seen.
  if (fresh) invalidatePathCache();
  return path.string();
}

std::string asString(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

void promise(bool kept, const char* what) {
  if (kept) return;
  std::fprintf(stderr, "promise broken: %s\n", what);
  std::abort();
}

}  // namespace fuzzing
