// Designs the 100 levels and their item quotas: board shapes, moss, beetles, stones and doors,
// rising over ten stages of ten levels, each level checked and redesigned until it passes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datakit/level_validator.h"

namespace kit {

constexpr std::uint64_t kLevelMasterSeed = 0x4B6F7276616C6F31ull;

struct LevelDesign {
  int level = 0;
  LevelGrid grid{};
  LevelQuota quota{};
};

// One attempt at a level; the same level and attempt always give the same design.
LevelDesign designLevel(int level, int attempt, std::uint64_t masterSeed = kLevelMasterSeed);

// Warning ids a shipped level may keep (the designer's allow-list).
std::vector<std::string> allowedWarnings(int level);

// The whole set as it ships: file bytes for levels 1..100, the quota table, and each level's check.
struct LevelKit {
  std::vector<std::string> levelBytes;  // [L - 1]
  std::string quotaBytes;
  std::vector<LevelCheck> checks;       // [L - 1], made from the bytes
};

// Designs every level, retrying a level while it has errors (or warnings off its allow-list) or
// the same board outline as the level before it; throws std::runtime_error when a level cannot
// be made free of errors.
LevelKit buildLevelKit(std::uint64_t masterSeed = kLevelMasterSeed);

// The report the generator prints: one line per level, then a summary per stage.
std::string levelReport(const LevelKit& kit);

}  // namespace kit
