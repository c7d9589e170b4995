// Every kind of file the game reads, broken every way, through the real start-up: missing,
// empty, cut short, random bytes and 100 MB. The game never crashes, falls back as documented
// and leaves every profile it was not asked to change byte for byte as it was.
//
// The data folder is a temporary mirror of the build's (symlinks, the broken file a real copy),
// so the build's own data is never touched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "assets/best_times.h"
#include "assets/images.h"
#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "assets/sounds.h"
#include "assets/text_table.h"
#include "match3/board_model.h"
#include "platform/files.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"
#include "shell/splash_pages.h"
#include "tests/harness/fresh_game_state.h"
#include "tests/harness/harness.h"
#include "tools/harness/game_driver.h"
#include "tests/reliability/save_folder_driver.h"
#include "tools/killtrial/save_files.h"

namespace fs = std::filesystem;
using reliability::profileFixture;

namespace {

enum class Damage { Missing, Empty, Cut1, Cut16, CutHalf, CutLast, Random, Huge };

const char* damageName(Damage d) {
  switch (d) {
    case Damage::Missing: return "missing";
    case Damage::Empty: return "empty";
    case Damage::Cut1: return "first_byte";
    case Damage::Cut16: return "first_16";
    case Damage::CutHalf: return "half";
    case Damage::CutLast: return "all_but_last";
    case Damage::Random: return "random";
    case Damage::Huge: return "100MB";
  }
  return "";
}

bool isCut(Damage d) { return d == Damage::Cut1 || d == Damage::Cut16 || d == Damage::CutHalf || d == Damage::CutLast; }

// The bytes a damaged file holds, for every damage but random bytes and the 100 MB file.
std::string damaged(const std::string& bytes, Damage d) {
  switch (d) {
    case Damage::Cut1: return bytes.substr(0, 1);
    case Damage::Cut16: return bytes.substr(0, 16);
    case Damage::CutHalf: return bytes.substr(0, bytes.size() / 2);
    case Damage::CutLast: return bytes.substr(0, bytes.size() - 1);
    case Damage::Missing:
    case Damage::Empty: return "";
    default: return bytes;
  }
}

using Logged = std::function<bool(const std::string&)>;

bool isShort(Damage d) { return d == Damage::Missing || d == Damage::Empty || isCut(d); }

// What to break: a save file (under the save folder) or a data file (under the program's folder),
// whether the check needs level 1 running, and what the game must have made of it.
struct Target {
  const char* name;
  const char* path;
  bool saveFile;
  bool playLevel;
  // Checks what the game made of the damage; `logged` tells whether a debug line holds the text.
  std::function<void(Damage, const std::string& original, const Logged& logged)> check;
};

int usedSlot(int slot) { return slot >= 1 && slot <= kPlayerSlots && !gPlayers[slot].name.empty(); }

std::vector<Target> targets() {
  return {
      {"settings", "settings.txt", true, false,
       [](Damage d, const std::string&, const Logged& logged) {
         EXPECT_GE(gConfig.musiklautsoll, 0);
         EXPECT_LE(gConfig.musiklautsoll, 280);
         EXPECT_GE(gConfig.soundlaut, 0);
         EXPECT_LE(gConfig.soundlaut, 280);
         EXPECT_TRUE(gConfig.fullscreen == 0 || gConfig.fullscreen == 1);
         EXPECT_TRUE(usedSlot(gCurPl)) << gCurPl;
         if (d == Damage::Missing) {
           EXPECT_TRUE(logged("settings missing, defaults used"));
           EXPECT_TRUE(savefiles::isComplete("settings.txt", readFile(gConfig.url).value_or("")));
           // The defaults, saved; no slot in them, so the first used one is current.
           EXPECT_EQ(gConfig.musiklautsoll, 140);
           EXPECT_EQ(gConfig.soundlaut, 210);
           EXPECT_EQ(gCurPl, 1);
         }
         if (d == Damage::Empty || d == Damage::Cut1) {
           EXPECT_TRUE(logged("settings short, missing lines read as 0"));
           EXPECT_EQ(gCurPl, 1);
         }
       }},
      {"profile", "players1.ppp", true, false,
       [](Damage d, const std::string&, const Logged& logged) {
         // The current profile read short is no profile: reset in memory, the next named slot current.
         if (d != Damage::Huge) {
           EXPECT_TRUE(logged("players1.ppp: profile file missing, short or corrupt; profile reset"));
           EXPECT_EQ(gPlayers[1].name, "");
           EXPECT_EQ(gCurPl, 2);
         }
         EXPECT_TRUE(usedSlot(gCurPl)) << gCurPl;
         EXPECT_LE(gPlayers[1].name.size(), 255u);
         EXPECT_GE(gPlayers[1].Level, 1);
         EXPECT_LE(gPlayers[1].Level, 101);
         EXPECT_EQ(gPlayers[2].name, "Ann");
         EXPECT_EQ(gPlayers[5].name, "Bo");
       }},
      {"best_times", "besttimes.ppp", true, false,
       [](Damage d, const std::string& original, const Logged& logged) {
         const std::size_t size = damaged(original, d).size();
         if (d == Damage::Missing) {
           EXPECT_TRUE(logged("best times missing, none set"));
         } else if (isShort(d)) {
           EXPECT_TRUE(logged("best times short, missing records cleared"));
         }
         for (int level = 1; level <= kBestTimeLevels; ++level) {
           EXPECT_LE(gBestTimeName[level].size(), 12u) << level;
           if (d == Damage::Random || d == Damage::Huge) continue;
           // Whole records are read; the records past the end are none.
           const bool whole = size >= static_cast<std::size_t>(16 * level);
           if (!whole) {
             EXPECT_EQ(gBestTime[level], -1) << level;
             EXPECT_EQ(gBestTimeName[level], "") << level;
           }
         }
         if (d == Damage::CutLast) {
           EXPECT_EQ(gBestTime[3], 61);
         }
         if (d == Damage::Huge) {
           EXPECT_EQ(gBestTimeName[2], "Ann");
         }
       }},
      {"font", "data/fonts/zt_text.gwf", false, false,
       [](Damage d, const std::string&, const Logged& logged) {
         // An empty file is a font without glyphs; a missing or cut one is logged.
         if (d == Damage::Missing || d == Damage::Cut1) {
           EXPECT_TRUE(logged("zt_text.gwf: "));
         }
         const int width = gFontText.GetTxtWidth("Korvalo");
         EXPECT_GE(width, -7 * 65536);
         EXPECT_LE(width, 7 * 65536);
       }},
      {"level", "data/levels/lvla001.lvl", false, true,
       [](Damage d, const std::string&, const Logged& logged) {
         if (isShort(d)) {
           EXPECT_TRUE(logged("level file missing or short, missing cells are empty"));
         }
         EXPECT_EQ(gScreen, kScreenGame);
         EXPECT_EQ(gPlayers[1].Level, 1);
       }},
      {"quota_table", "data/levels/lvla000.lvl", false, true,
       [](Damage d, const std::string& original, const Logged& logged) {
         if (isShort(d)) {
           EXPECT_TRUE(logged("quota table missing or short, missing quotas are 0"));
         }
         EXPECT_EQ(gScreen, kScreenGame);
         if (d == Damage::Random) return;
         const std::string kept = damaged(original, d);
         for (int k = 1; k <= kQuotaKinds; ++k) {
           // Level 1's quotas are the table's first five numbers; those cut off are 0.
           const bool present = kept.size() >= static_cast<std::size_t>(4 * k);
           const int expected = present ? savefiles::readInt32(original, 4 * (k - 1)) : 0;
           EXPECT_EQ(gPlayers[1].itemsToDestroyData[1][k], expected) << k;
         }
       }},
      {"text_table", "data/texts/codetexts.txt", false, false,
       [](Damage d, const std::string&, const Logged& logged) {
         if (d == Damage::Missing) {
           EXPECT_TRUE(logged("text table missing"));
         }
         if (d == Damage::Missing || d == Damage::Empty) {
           EXPECT_EQ(gLanguage.getValue("startgame"), "_UNDEF_startgame");
         }
         if (d == Damage::Huge) {
           EXPECT_NE(gLanguage.getValue("startgame"), "_UNDEF_startgame");
         }
       }},
      {"splash_config", "data/branding/splashconfig.txt", false, false,
       [](Damage d, const std::string&, const Logged& logged) {
         if (d == Damage::Missing) {
           EXPECT_TRUE(logged("splashconfig.txt fehlt"));
         }
         if (d == Damage::Missing) {
           EXPECT_EQ(gSplashPageCount, 0);  // straight to the loading screen
         }
         if (d == Damage::Empty) {
           EXPECT_EQ(gSplashPageCount, 1);  // record 1 without a "file" line: a black page
         }
         EXPECT_GE(gSplashPageCount, 0);
         EXPECT_LE(gSplashPageCount, 6);
       }},
      {"image", "data/UI/cursor.png", false, false,
       [](Damage d, const std::string&, const Logged& logged) {
         if (d == Damage::Missing || d == Damage::Empty || d == Damage::Random || (isCut(d) && d != Damage::CutLast)) {
           EXPECT_EQ(imgCursor.isLoaded, 0);
           EXPECT_TRUE(logged("TBild: Laden nicht erfolgreich (data/UI/cursor.png)"));
         }
       }},
      {"sound", "data/sound/button1.ogg", false, false,
       [](Damage d, const std::string&, const Logged&) {
         if (d == Damage::Missing || d == Damage::Empty || d == Damage::Random) {
           EXPECT_EQ(gSoundOk, 0);
         }
       }},
  };
}

struct Case {
  std::size_t target;
  Damage damage;
};

std::vector<Case> allCases() {
  std::vector<Case> cases;
  const std::size_t n = targets().size();
  for (std::size_t t = 0; t < n; ++t) {
    for (Damage d : {Damage::Missing, Damage::Empty, Damage::Cut1, Damage::Cut16, Damage::CutHalf, Damage::CutLast,
                     Damage::Random, Damage::Huge}) {
      cases.push_back({t, d});
    }
  }
  return cases;
}

class CorruptFile : public reliability::SaveFolderTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CorruptFile, NoCrashTheDocumentedFallbackAndEveryOtherProfileKept) {
  const Target target = targets()[GetParam().target];
  const Damage damage = GetParam().damage;
  const fs::path build = harness::startFolder();
  // A broken data file sits in a mirror of the program's folder; save files break in place.
  const fs::path base = target.saveFile ? build : fs::path(scratchFolder()) / "program";
  const fs::path file = target.saveFile ? saves_ / target.path : base / target.path;
  if (!target.saveFile) reliability::mirror(build, base, target.path);
  const std::string original = harness::readBytes((target.saveFile ? file : build / target.path).string()).value();
  ASSERT_GT(original.size(), 16u);

  fs::remove(file);
  if (damage == Damage::Random) {
    std::mt19937 rng(static_cast<unsigned>(GetParam().target * 131 + 7));
    std::string bytes(original.size(), '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    harness::writeBytes(file.string(), bytes);
  } else if (damage == Damage::Huge) {
    // The real file at its head, then a hole up to 100 MB: quick to make, and it reads as zeros.
    harness::writeBytes(file.string(), original);
    ASSERT_EQ(truncate(file.c_str(), 100 << 20), 0);
  } else if (damage != Damage::Missing) {
    harness::writeBytes(file.string(), damaged(original, damage));
  }
  platform::testing::setBaseDir(base.string());

  ASSERT_TRUE(harness::bootToMainMenu()) << "screen " << gScreen;
  if (target.playLevel) {
    ASSERT_TRUE(harness::menuToFirstLevel()) << "screen " << gScreen;
    harness::idle(120);
  }
  target.check(damage, original, [this](const std::string& text) { return loggedCount(text) > 0; });

  // Nothing rewrote or removed a profile on the way: not the broken one, not the others.
  for (int slot = 1; slot <= kPlayerSlots; ++slot) {
    if (target.saveFile && slot == 1 && std::string(target.path) == "players1.ppp") {
      if (damage != Damage::Missing) {
        EXPECT_TRUE(fs::exists(profilePath(1)));
      }
      continue;
    }
    EXPECT_EQ(harness::readBytes(profilePath(slot)), profileFixture(slot)) << "slot " << slot;
  }
  EXPECT_FALSE(fs::exists(saves_ / "players0.ppp"));
  fs::remove(file);  // the 100 MB file goes at once
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptFile, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(targets()[info.param.target].name) + "_" +
                                  damageName(info.param.damage);
                         });

}  // namespace
