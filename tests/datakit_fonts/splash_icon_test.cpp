// The splash configuration and the window icon written beside the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/datakit_fonts/font_file_reader.h"

namespace {

// Checks two data files outside the font set: parseSplash turns the splash configuration into
// SplashPage records, whose order, times, skip flags and pictures are then tested. The icon test
// walks the ICO directory with the little-endian reader le, picks out the 32x32 entries and
// accepts each payload either by its PNG signature or as an uncompressed 32-bit DIB of exact size.
struct SplashPage {
  std::string file;
  int time = 0;
  bool skip = false;
};

// The game's reading: the first 29 lines, key = characters 1-4, value from character 6, ";---"
// opens the next record; pages run up to the last record whose file is not "none".
std::vector<SplashPage> parseSplash(const std::string& bytes) {
  // One record exists from the start, so keys before the first separator have a place to go and
  // back() is valid throughout the loop.
  std::vector<SplashPage> records(1);
  std::size_t start = 0;
  for (int n = 0; n < 29 && start < bytes.size(); ++n) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    const std::string key = line.substr(0, 4);
    // The fifth character is skipped whatever it is: "time=200" gives key "time" and value "200".
    // Lines of five characters or fewer have an empty value.
    const std::string value = line.size() > 5 ? line.substr(5) : "";
    if (key == ";---") records.emplace_back();
    else if (key == "file") records.back().file = value;
    else if (key == "time") records.back().time = std::atoi(value.c_str());
    else if (key == "skip") {
      std::string v = value;
      for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      records.back().skip = v == "true";
    }
  }
  while (!records.empty() && records.back().file == "none") records.pop_back();
  return records;
}

TEST(SplashConfig, TwoTimedSkippablePagesWithExistingPictures) {
  const std::string bytes = fonttest::readAll(fonttest::dataDir() / "branding" / "splashconfig.txt");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find(' '), std::string::npos) << "blanks would become part of keys or values";
  const std::vector<SplashPage> pages = parseSplash(bytes);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].file, "vantohaus.png");
  EXPECT_EQ(pages[1].file, "korvalo_title.jpg");
  for (const SplashPage& p : pages) {
    EXPECT_GT(p.time, 0) << p.file;
    EXPECT_LE(p.time, 400) << p.file;
    EXPECT_TRUE(p.skip) << p.file;
    EXPECT_TRUE(std::filesystem::is_regular_file(fonttest::dataDir() / "branding" / p.file)) << p.file;
  }
}

// Walks from the highest byte down, so 20 00 reads as 32. The caller must check that the bytes
// exist.
std::uint32_t le(const std::string& s, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

TEST(WindowIcon, HasAValid32x32Entry) {
  const std::string ico = fonttest::readAll(fonttest::dataDir().parent_path() / "icon32.ico");
  ASSERT_GE(ico.size(), 6u);
  ASSERT_EQ(le(ico, 0, 2), 0u);
  ASSERT_EQ(le(ico, 2, 2), 1u);  // an icon, not a cursor
  const std::uint32_t entries = le(ico, 4, 2);
  ASSERT_GE(entries, 1u);
  // A 6-byte header is followed by 16 bytes per directory entry; this check covers the reads in
  // the loop below.
  ASSERT_GE(ico.size(), 6 + 16 * entries);
  bool found = false;
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::size_t e = 6 + 16 * i;
    if (static_cast<unsigned char>(ico[e]) != 32 || static_cast<unsigned char>(ico[e + 1]) != 32) continue;
    const std::uint32_t size = le(ico, e + 8, 4), offset = le(ico, e + 12, 4);
    // Added in 64 bits, since two large 32-bit values could wrap to a small sum and pass.
    ASSERT_LE(std::uint64_t(offset) + size, ico.size());
    const std::string payload = ico.substr(offset, size);
    if (payload.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
      found = true;
      continue;
    }
    // A DIB: header, bottom-up 32-bit colours, then a 1-bit mask with rows padded to 4 bytes.
    ASSERT_GE(payload.size(), 40u);
    EXPECT_EQ(le(payload, 0, 4), 40u);
    EXPECT_EQ(le(payload, 4, 4), 32u);
    // The DIB height counts the colour rows and the mask rows together, so 32 pixels appear as 64.
    EXPECT_EQ(le(payload, 8, 4), 64u);
    EXPECT_EQ(le(payload, 14, 2), 32u);
    EXPECT_EQ(le(payload, 16, 4), 0u);
    // 40 + 4096 + 128 = 4264 bytes. A mask row of 32 bits already fills 4 bytes and needs no
    // padding.
    ASSERT_EQ(payload.size(), 40u + 32 * 32 * 4 + 32 * 4);
    // Something is drawn and the corners stay clear.
    int opaque = 0;
    // Alpha is the fourth byte of each pixel; 128 and above counts as drawn. Rows run bottom-up,
    // so pixel 0 is the bottom-left corner.
    for (int p = 0; p < 32 * 32; ++p) opaque += static_cast<unsigned char>(payload[40 + 4 * p + 3]) >= 128;
    EXPECT_GT(opaque, 200);
    EXPECT_EQ(static_cast<unsigned char>(payload[40 + 3]), 0) << "bottom-left corner";
    found = true;
  }
  EXPECT_TRUE(found);
}

}  // namespace
