// The levels stage: designs the 100 level files and the item-quota table and writes them to
// data/levels, printing the level report. Any level the validator rejects fails the stage.
#include <cstdio>
#include <string>

#include "tools/datakit/kit.h"
#include "tools/datakit/level_design.h"

namespace kit {

void makeLevels(const Output& out) {
  const LevelKit levels = buildLevelKit();
  const std::filesystem::path dir = out.dataDir / "levels";
  for (int level = 1; level <= kLevelCount; ++level) {
    char name[32];
    std::snprintf(name, sizeof name, "lvla%03d.lvl", level);
    writeFileBytes(dir / name, levels.levelBytes[level - 1]);
  }
  writeFileBytes(dir / "lvla000.lvl", levels.quotaBytes);
  // One write, so the report stays in one piece beside the other stages' output.
  const std::string report = levelReport(levels);
  std::fwrite(report.data(), 1, report.size(), stdout);
}

}  // namespace kit
