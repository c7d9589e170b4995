// Makes the fuzz targets' seed corpus from the generated data folder: the game's own files as
// datakit wrote them, save files as the game writes them, fonts cut to their first records and
// small JPEGs cropped from the generated backgrounds (whole ones decode too slowly to fuzz).
//
// Usage: fuzz_seeds <build folder> <corpus folder>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/best_times.h"
#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "match3/level_loading.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tools/harness/harness.h"

namespace fs = std::filesystem;

namespace {

// Both are set by main before any helper runs, because every seed path is built from them.
fs::path gData, gCorpus;

void seed(const std::string& target, const std::string& name, const std::string& bytes) {
  harness::writeBytes((gCorpus / target / name).string(), bytes);
}

// Keeps the file's own name; a file that cannot be read is skipped and leaves no seed.
void seedFile(const std::string& target, const fs::path& file) {
  if (auto bytes = harness::readBytes(file.string())) seed(target, file.filename().string(), *bytes);
}

// The files of a data folder with the extension, smallest first, at most n.
std::vector<fs::path> smallest(const std::string& folder, const std::string& extension, std::size_t n) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(gData / folder)) {
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return fs::file_size(a) < fs::file_size(b); });
  if (files.size() > n) files.resize(n);
  return files;
}

// Big-endian, as PNG stores its chunk lengths: bytes 00 00 01 2C give 300. The caller makes sure
// that four bytes exist from `at`.
std::uint32_t be32At(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at])) << 24 | static_cast<std::uint8_t>(b[at + 1]) << 16 |
         static_cast<std::uint8_t>(b[at + 2]) << 8 | static_cast<std::uint8_t>(b[at + 3]);
}

// Gives the position after the next newline or NUL, or the end of the data if there is neither: in
// "ab\ncd" from 0 it is 3.
std::size_t skipLine(const std::string& b, std::size_t at) {
  while (at < b.size() && b[at] != '\n' && b[at] != '\0') ++at;
  return std::min(at + 1, b.size());
}

// The length of a font file's first n records (code, tag, int, PNG, line, int, 5 ints, line).
std::size_t firstRecords(const std::string& b, int n) {
  std::size_t at = 0;
  for (int record = 0; record < n && at + 8 <= b.size(); ++record) {
    // Steps over the 4-byte code, the tag line and a 4-byte int, which leaves `at` on the PNG's
    // first byte.
    at = skipLine(b, at + 4) + 4;
    // The PNG signature takes 8 bytes; the chunks follow it.
    std::size_t chunk = at + 8;
    while (chunk + 12 <= b.size()) {
      const std::uint32_t length = be32At(b, chunk);
      const bool end = b.compare(chunk + 4, 4, "IEND") == 0;
      // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so an IHDR with
      // 13 data bytes advances by 25. IEND is stepped over too before the loop ends, which keeps
      // the picture whole.
      chunk += 12 + length;
      if (end) break;
    }
    at = skipLine(b, std::min(chunk, b.size()));
    // The 24 bytes are the six 4-byte ints between the record's two closing lines.
    at = skipLine(b, std::min(at + 24, b.size()));
  }
  return std::min(at, b.size());
}

// Lets the game's own save code write into a temporary folder and copies the results into the
// corpus, so these seeds follow the save formats when they change.
void saveFileSeeds() {
  const std::string save = harness::startFolder() + "/fuzz-seed-save/";
  fs::create_directories(save);

  gConfig = TConfig();
  gConfig.setUrl(save + "settings.txt");
  gConfig.Reset();
  gConfig.SaveToDisk();
  seedFile("settings", save + "settings.txt");
  gConfig.fullscreen = 0;
  gConfig.musiklautsoll = 280;
  gConfig.soundlaut = 0;
  gCurPl = 7;
  gConfig.SaveToDisk();
  // This save overwrote the default settings file, so its bytes go in under another name and both
  // variants stay in the corpus.
  seed("settings", "settings-slot7.txt", *harness::readBytes(save + "settings.txt"));

  besttimes_reset();
  gBestTimesPath = save + "besttimes.ppp";
  // Fills levels 1, 8, 15 and so on up to 99: level 1 gets 31 and "Ada", level 8 gets 38 and the
  // 13-byte name, one byte more than a record holds. The levels between keep what the reset gave
  // them.
  for (int level = 1; level <= 100; level += 7) {
    gBestTime[level] = 30 + level;
    gBestTimeName[level] = level % 2 ? "Ada" : "Bartholomew X";
  }
  besttimes_save();
  seedFile("besttimes", save + "besttimes.ppp");

  // A fresh profile, and one suspended in the middle of level 12.
  TSpieler& p = gPlayers[1];
  p = TSpieler();
  p.setUrl(save + "players1.ppp");
  p.Erase();
  p.name = "Ada";
  p.SaveToDisk();
  seed("profile", "fresh.ppp", *harness::readBytes(save + "players1.ppp"));
  p.Level = 12;
  p.StoryLevel = 12;
  gCurPl = 1;
  // Needs the level and the current slot set above, and has to run before SuspendLevel, which
  // snapshots the board built here.
  Match3_LoadLevelFromDisk();
  p.SuspendLevel();
  p.SaveToDisk();
  seed("profile", "suspended.ppp", *harness::readBytes(save + "players1.ppp"));
  gCurPl = -1;
  fs::remove_all(save);
}

// Small crops of the generated backgrounds, encoded again.
void jpegSeeds() {
  // Counts across all pictures, so three pictures with three sizes give crop1 to crop9 and none
  // overwrites another.
  int n = 0;
  for (const fs::path& file : smallest("bg", ".jpg", 3)) {
    Image image = loadImage(file.string(), kImageDefault);
    if (!image) continue;
    const std::vector<std::uint8_t> rgba = platform::testing::readImagePixels(image);
    for (const int side : {8, 24, 40}) {
      std::vector<std::uint8_t> rgb;
      for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
          // The crop starts at column 300, row 200; in a picture 1024 wide its first pixel is at
          // byte (200 * 1024 + 300) * 4 = 820400. The largest crop needs a picture of at least 340
          // by 240.
          const std::size_t at = (static_cast<std::size_t>(y + 200) * image->width + (x + 300)) * 4;
          // Copies three of each pixel's four bytes, leaving out alpha.
          rgb.insert(rgb.end(), rgba.begin() + static_cast<long>(at), rgba.begin() + static_cast<long>(at) + 3);
        }
      }
      seed("jpeg", "crop" + std::to_string(++n) + ".jpg", harness::encodeJpeg(side, side, rgb, 80 + side / 4));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds <build folder> <corpus folder>\n");
    return 2;
  }
  fs::current_path(argv[1]);
  gData = fs::path(argv[1]) / "data";
  gCorpus = argv[2];
  harness::startPlatform();

  seedFile("texttable", gData / "texts/codetexts.txt");
  seedFile("splash", gData / "branding/splashconfig.txt");
  seedFile("quota", gData / "levels/lvla000.lvl");
  // Takes every ninth level, 1, 10 and so on to 100. The substr drops the leading "data/", which
  // gData already ends with.
  for (int level = 1; level <= 100; level += 9) seedFile("level", gData / levelFileName(level).substr(5));
  seedFile("icon", fs::path(argv[1]) / "icon32.ico");
  for (const fs::path& png : smallest(".", ".png", 16)) {
    std::string name = fs::relative(png, gData).string();
    // The corpus folder is flat, so the subfolder becomes part of the name: "a/b.png" turns into
    // "a_b.png", and equal file names from different folders stay apart.
    std::replace(name.begin(), name.end(), '/', '_');
    seed("png", name, *harness::readBytes(png.string()));
  }
  for (const fs::path& ogg : smallest("sound", ".ogg", 3)) seedFile("ogg", ogg);
  for (const auto& entry : fs::directory_iterator(gData / "fonts")) {
    const std::string bytes = *harness::readBytes(entry.path().string());
    seed("font", entry.path().stem().string() + ".gwf", bytes.substr(0, firstRecords(bytes, 3)));
  }
  jpegSeeds();
  saveFileSeeds();
  return 0;
}
