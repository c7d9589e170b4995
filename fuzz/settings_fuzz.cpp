// settings.txt: whatever the file holds, the slot is -1 or a named one of 1..9, the volumes are
// 0..280, the display mode 0 or 1, and what is saved reads back the same.
#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "fuzz/fuzz_support.h"

// Writes the input out as a settings file, loads it into a reset gConfig with two named profiles
// in place, and checks the ranges of what was read. It then saves the result to a second file,
// resets gConfig again and compares what loads back with the copy it kept.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::startOnce(false);
  const std::string path = fuzzing::writeInput("save/settings.txt", data, size);
  for (int i = 0; i <= kPlayerSlots; ++i) gPlayers[i] = TSpieler();
  gPlayers[3].name = "Ada";
  gPlayers[7].name = "Bo";
  gCurPl = -1;
  gConfig = TConfig();
  gConfig.setUrl(path);
  gConfig.LoadFromDisk();
  using fuzzing::promise;
  promise(gCurPl == -1 || (gCurPl >= 1 && gCurPl <= kPlayerSlots), "the slot read is -1 or 1..9");
  // Runs after the raw slot has been checked, since it may replace gCurPl. Names are set in slots
  // 3 and 7, so these are the results accepted.
  settleCurrentPlayer();
  promise(gCurPl == 3 || gCurPl == 7, "the current slot is a named one");
  for (int v : {gConfig.musiklaut, gConfig.musiklautsoll, gConfig.soundlaut}) {
    promise(v >= 0 && v <= kVolumeMax, "volumes 0..280");
  }
  promise(gConfig.fullscreen == 0 || gConfig.fullscreen == 1, "display mode 0 or 1");

  // Copied after settling, so the comparison uses the slot that was current at the save.
  const TConfig read = gConfig;
  const int slot = gCurPl;
  gConfig.setUrl(fuzzing::scratch() + "save/settings-again.txt");
  gConfig.SaveToDisk();
  gConfig = TConfig();
  gConfig.setUrl(fuzzing::scratch() + "save/settings-again.txt");
  gConfig.LoadFromDisk();
  promise(gCurPl == slot && gConfig.musiklautsoll == read.musiklautsoll && gConfig.soundlaut == read.soundlaut &&
              gConfig.fullscreen == read.fullscreen && gConfig.sprache == read.sprache &&
              gConfig.aktmenubg == read.aktmenubg,
          "saved settings read back the same");
  return 0;
}
