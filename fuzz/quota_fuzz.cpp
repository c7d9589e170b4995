// The item-quota table: any file loads, and every quota question is answered for every level
// and kind, in range or not.
#include "assets/profile.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::startOnce(false);
  const std::string path = fuzzing::writeInput("data/levels/lvla000.lvl", data, size);
  TSpieler p;
  p.Erase();
  p.loadAllItemsToDestroyFromDisk(path);
  for (int level = -1; level <= kQuotaLevels + 2; ++level) {
    for (int kind = -1; kind <= kQuotaKinds + 2; ++kind) {
      p.getItemsLeftToDestroy(level, kind);
      p.isItemsDestroyed(level, kind);
    }
    p.isAllItemsDestroyed(level);
  }
  return 0;
}
