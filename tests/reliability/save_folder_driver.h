// What the reliability tables share: a prepared save folder (slot 1 current, three named
// profiles, six empty slots, best times), a mirror of the program's folder for the tests that
// change what lies beside the program, and a fixture that starts each test on them.
#pragma once

#include <filesystem>
#include <string>

#include "assets/profile_slots.h"
#include "tests/harness/fresh_game_state.h"
#include "tests/harness/harness.h"
#include "tools/killtrial/save_files.h"

namespace reliability {

inline const std::string& settingsFixture() {
  static const std::string bytes = savefiles::settingsBytes(0, 200, 180, 1, 0, 5, 200);
  return bytes;
}

inline std::string profileFixture(int slot) {
  savefiles::Profile p;
  if (slot == 1) p.name = "Tess";
  if (slot == 2) {
    p.name = "Ann";
    p.storyLevel = p.level = 7;
    p.storyPoints = 41230;
    p.introDone = 1;
  }
  if (slot == 5) {
    p.name = "Bo";
    p.storyLevel = p.level = 3;
    p.storyPoints = 800;
  }
  return savefiles::profileBytes(p);
}

inline const std::string& bestTimesFixture() {
  static const std::string bytes = savefiles::bestTimesBytes({{1, {95, "Ann"}}, {2, {80, "Ann"}}, {3, {61, "Bo"}}});
  return bytes;
}

// The fixture's bytes of a save file by its name ("settings.txt", "players<n>.ppp", "besttimes.ppp").
inline std::string fixtureOf(const std::string& name) {
  if (name == "settings.txt") return settingsFixture();
  if (name == "besttimes.ppp") return bestTimesFixture();
  return profileFixture(std::stoi(name.substr(7)));
}

inline void prepareSaveFolder(const std::filesystem::path& folder) {
  for (const std::string& name : savefiles::saveNames()) harness::writeBytes((folder / name).string(), fixtureOf(name));
}

// A folder of symlinks to the build's entries, with real folders along the way to `keep` (a
// relative path), which is left out for the test to write.
inline void mirror(const std::filesystem::path& from, const std::filesystem::path& to,
                   const std::filesystem::path& keep) {
  namespace fs = std::filesystem;
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    const fs::path name = entry.path().filename();
    const fs::path own = to / name;
    if (*keep.begin() != name) {
      if (entry.is_directory()) {
        fs::create_directory_symlink(entry.path(), own);
      } else {
        fs::create_symlink(entry.path(), own);
      }
      continue;
    }
    if (entry.is_directory()) mirror(entry.path(), own, keep.lexically_relative(*keep.begin()));
  }
}

// Each test starts on the prepared folder in the usual place.
class SaveFolderTest : public harness::GameTest {
 protected:
  void SetUp() override {
    harness::GameTest::SetUp();
    saves_ = std::filesystem::path(appDataFolder()) / "Vantohaus" / "Korvalo";
    resetToFreshStart(saves_.string() + "/");
    prepareSaveFolder(saves_);
  }

  std::string profilePath(int slot) const { return (saves_ / ("players" + std::to_string(slot) + ".ppp")).string(); }

  // Debug lines from the index `from` on that hold the text.
  int loggedCount(const std::string& text, std::size_t from = 0) const {
    int n = 0;
    for (std::size_t i = from; i < debugLines().size(); ++i) {
      if (debugLines()[i].find(text) != std::string::npos) ++n;
    }
    return n;
  }

  std::filesystem::path saves_;
};

}  // namespace reliability
