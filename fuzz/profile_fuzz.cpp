// A profile file, then the board rebuilt from its resume snapshot: the name is at most 255
// bytes, the indices are in range, the reader never changes the file, a save reads back the
// same, and a suspended level goes back on the board.
#include "assets/profile_slots.h"
#include "fuzz/fuzz_support.h"
#include "match3/board_model.h"
#include "match3/level_loading.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::startOnce(true);
  using fuzzing::promise;
  const std::string path = fuzzing::writeInput("save/players1.ppp", data, size);
  gPlayers[1] = TSpieler();
  gPlayers[1].setUrl(path);
  gPlayers[1].LoadFromDisk();
  TSpieler& p = gPlayers[1];
  promise(p.name.size() <= 255, "names at most 255 bytes");
  promise(p.Level >= 1 && p.Level <= 101, "Level 1..101");
  promise(p.StoryLevel >= 1 && p.StoryLevel <= 100, "StoryLevel 1..100");
  promise(p.StoryPage >= 1 && p.StoryPage <= 12, "StoryPage 1..12");
  promise(p.isResume != 1 || (p.resumeLevel >= 1 && p.resumeLevel <= 100), "a kept snapshot has its level");
  promise(readFile(path) == fuzzing::asString(data, size), "loading leaves the file as it was");

  TSpieler again;
  again.setUrl(fuzzing::scratch() + "save/players2.ppp");
  p.setUrl(again.url);
  p.SaveToDisk();
  p.setUrl(path);
  again.LoadFromDisk();
  promise(again.name == p.name && again.Level == p.Level && again.StoryLevel == p.StoryLevel &&
              again.StoryPage == p.StoryPage && again.isResume == p.isResume && again.resumeLevel == p.resumeLevel &&
              again.resumeItemA == p.resumeItemA && again.pusoll == p.pusoll,
          "a saved profile reads back the same");

  if (p.isResume == 1) {
    gCurPl = 1;
    Match3_LoadLevelFromDisk();
    promise(p.isResume == 0, "the snapshot is used once");
    promise(p.Level >= 1 && p.Level <= 100, "the resumed level is a level");
    gCurPl = -1;
  }
  return 0;
}
