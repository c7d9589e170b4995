// Every picture the game loads is in the generated data folder with its format, size and alpha.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/datakit/canvas.h"

namespace {

// Only PNG entries are checked against this; the JPEG branch of the test moves on before it looks
// at the alpha rule.
enum class Alpha {
  Any,       // drawn picture, alpha as drawn
  HardMask,  // probe or hit mask: alpha only 0 or 255, opaque part not black
  HitShape,  // drawn picture whose alpha >= 128 is a hit shape: has an opaque, non-black core
  Opaque,    // every pixel opaque
};

// The path is relative to dataDir(), and its ending picks the checks: ".jpg" goes down the JPEG
// branch, everything else is read as PNG. The alpha rule comes last with a default, so a
// three-value entry means Any.
struct Expect {
  std::string path;
  int width, height;
  Alpha alpha = Alpha::Any;
};

std::vector<Expect> expectedImages() {
  std::vector<Expect> e = {
      {"UI/cursor.png", 54, 74},          {"UI/logo3.png", 400, 280},         {"UI/loadbar.png", 420, 42},
      {"UI/loadfill.png", 354, 8, Alpha::Opaque}, {"UI/coll.png", 2, 2, Alpha::HardMask},
      {"UI/coll3.png", 4, 4, Alpha::HardMask},     {"UI/niner.png", 160, 160, Alpha::Opaque},
      {"UI/helptileexpl.png", 64, 64},    {"UI/helpstoneexpl.png", 64, 64},   {"UI/popupsmall.png", 440, 372},
      {"UI/popupmedium.png", 640, 580},   {"UI/popupbig.png", 960, 620},      {"UI/optionstrack.png", 320, 24},
      {"UI/buttonlarge.png", 260, 88},    {"UI/buttonsmall.png", 150, 52},    {"UI/cb.png", 36, 36},
      {"UI/h.png", 36, 36},               {"UI/bnmove2.png", 24, 40, Alpha::HardMask},
      {"UI/uitopfull.png", 340, 64},      {"UI/kette.png", 180, 380},         {"UI/scores.png", 440, 326},
      {"UI/menuborderup.png", 1024, 56},  {"UI/menuborderdown.png", 1024, 64}, {"UI/bar.png", 500, 28},
      {"UI/createplayer.png", 320, 64},   {"UI/playermenu.png", 520, 280},
      {"match3/m3uiup.png", 1024, 88},    {"match3/menu.png", 96, 44},        {"match3/menuhover.png", 96, 44},
      {"match3/cell.png", 48, 48},        {"match3/moss.png", 48, 48, Alpha::Opaque},
      {"match3/cellmask.png", 48, 48, Alpha::HardMask}, {"match3/cellmark.png", 48, 48},
      {"match3/item1-18.png", 48, 48},    {"match3/m3uidown.png", 380, 84},   {"match3/m3uilongbar.png", 1024, 20},
      {"effects/logoglow.png", 256, 256}, {"effects/rays2.png", 256, 256},    {"effects/bombflare.png", 160, 160},
      {"effects/glowstar.png", 64, 64},   {"effects/dynamite.png", 48, 48},
      {"roadmap/roadmap.png", 1024, 768, Alpha::Opaque},
      {"roadmap/waypoint-aktiv.png", 28, 28, Alpha::HitShape}, {"roadmap/waypoint-inaktiv.png", 28, 28},
      {"roadmap/stage-waypoint-aktiv.png", 40, 40}, {"roadmap/stage-waypoint-inaktiv.png", 40, 40},
      {"texts/gameon.png", 480, 160},     {"bg/loadbg1.jpg", 1024, 768},      {"bg/menubgalt.jpg", 1024, 768},
      {"branding/vantohaus.png", 1024, 768}, {"branding/korvalo_title.jpg", 1024, 768},
  };
  // Border tiles: the box of each neighbour pattern, as the frame picture pastes them.
  const int borders[24][2] = {{48, 18}, {48, 20}, {18, 48}, {20, 48}, {66, 66}, {66, 66}, {66, 66}, {66, 66},
                              {20, 48}, {18, 48}, {84, 84}, {84, 84}, {20, 49}, {18, 49}, {84, 84}, {84, 84},
                              {66, 68}, {66, 68}, {66, 66}, {66, 66}, {84, 84}, {84, 84}, {84, 84}, {84, 84}};
  for (int s = 1; s <= 24; ++s) e.push_back({"match3/border" + std::to_string(s) + ".png", borders[s - 1][0], borders[s - 1][1]});
  for (int n = 1; n <= 11; ++n) e.push_back({"match3/cellrow" + std::to_string(n) + ".png", 48, 48 * n, Alpha::Opaque});
  for (int n = 1; n <= 15; ++n) e.push_back({"match3/item1-" + std::to_string(n) + ".png", 48, 48});
  for (int n = 1; n <= 4; ++n) e.push_back({"match3/arrow" + std::to_string(n) + ".png", 24, 24});
  for (int n = 1; n <= 3; ++n) e.push_back({"match3/gtbutt" + std::to_string(n) + ".png", 100, 72});
  for (int i = 1; i <= 9; ++i) {
    const std::string s = std::to_string(i);
    e.push_back({"effects/glb" + s + ".png", 32, 32});
    e.push_back({"effects/glo" + s + ".png", 64, 64});
    e.push_back({"effects/dirt" + s + ".png", 16, 16});
  }
  for (int n = 1; n <= 4; ++n) {
    const std::string s = std::to_string(n);
    e.push_back({"pu/puholder" + s + ".png", 128, 140, n == 1 ? Alpha::HitShape : Alpha::Any});
    for (const std::string& f : {"puholder" + s + "off", "pudisabled" + s, "pu" + s + "eyes1", "pu" + s + "eyes2", "puholder" + s + "glow"})
      e.push_back({"pu/" + f + ".png", 128, 140});
    e.push_back({"pu/pushell" + s + ".png", 140, 110});
    e.push_back({"pu/puitem" + s + ".png", 56, 56});
    for (int j = 1; j <= (n % 2 ? 7 : 6); ++j) e.push_back({"pu/pu" + s + "/m" + std::to_string(j) + ".png", 128, 140});
  }
  for (int n = 1; n <= 10; ++n) e.push_back({"bg/bg" + std::to_string(n) + ".jpg", 1024, 768});
  for (int p = 1; p <= 12; ++p) e.push_back({"story/story" + std::to_string(p) + ".jpg", 1024, 768});
  return e;
}

// A file that cannot be opened gives an empty string, which the caller's size check reports.
// Binary mode matters because the PNG signature itself contains line-end bytes that text mode may
// translate.
std::string readBytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Big-endian, as PNG stores its numbers: 00 00 04 00 gives 1024. Each char passes through uint8_t
// first, otherwise a byte of 0x80 or more could be sign-extended and spoil the higher bits. The
// caller must make sure that at + 3 is inside the string.
std::uint32_t be32(const std::string& b, std::size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint8_t(b[at + 3]);
}

// Width and height from a JPEG's start-of-frame marker, or -1 when none is found.
std::pair<int, int> jpegSize(const std::string& b) {
  // Starts after the two start-of-image bytes and hops from segment to segment. The bound keeps
  // the furthest read, b[i + 8], inside the string.
  for (std::size_t i = 2; i + 9 < b.size();) {
    // Each hop must land on a marker byte; anything else means the chain is lost, so give up
    // rather than read a size from picture data.
    if (std::uint8_t(b[i]) != 0xFF) return {-1, -1};
    const std::uint8_t m = std::uint8_t(b[i + 1]);
    const int segLen = std::uint8_t(b[i + 2]) << 8 | std::uint8_t(b[i + 3]);
    // C0, C1 and C2 are the baseline, extended and progressive frame headers. After the length
    // come one precision byte, then height, then width, so the width is taken from the later
    // offset to return width first.
    if (m == 0xC0 || m == 0xC1 || m == 0xC2)
      return {std::uint8_t(b[i + 7]) << 8 | std::uint8_t(b[i + 8]), std::uint8_t(b[i + 5]) << 8 | std::uint8_t(b[i + 6])};
    // The stored length counts its own two bytes but not the two marker bytes. A segment of length
    // 16 at offset 2 therefore leads to offset 20.
    i += 2 + segLen;
  }
  return {-1, -1};
}

std::filesystem::path dataDir() {
  // The environment variable overrides the folder; without it the path is relative to the working
  // directory, so the test must then run from the folder that holds "data".
  const char* d = std::getenv("KORVALO_DATA");
  return d ? d : "data";
}

TEST(DataImages, EveryImageHasItsFormatSizeAndAlpha) {
  for (const Expect& e : expectedImages()) {
    SCOPED_TRACE(e.path);
    const auto file = dataDir() / e.path;
    const std::string b = readBytes(file);
    // An ASSERT ends the whole test, so images after the first missing one are not reported. It
    // has to come before the header checks, which read fixed offsets without a bounds check.
    ASSERT_GT(b.size(), 24u) << "missing or empty";
    if (e.path.ends_with(".jpg")) {
      ASSERT_EQ(b.substr(0, 2), std::string("\xFF\xD8", 2)) << "no JPEG start-of-image";
      EXPECT_EQ(jpegSize(b), std::make_pair(e.width, e.height));
      // Loaded with black keyed out: no channel may come near black.
      const kit::Canvas c = kit::readJpeg(file);
      // Ends up as the darkest single channel of the whole picture, not the darkest pixel: a pixel
      // of (200, 5, 90) brings it to 5 and fails the limit of 8.
      int low = 255;
      for (const auto& p : c.px) low = std::min({low, int(p.r), int(p.g), int(p.b)});
      EXPECT_GE(low, 8);
      continue;
    }
    ASSERT_EQ(b.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << "no PNG signature";
    // The 8-byte signature is followed by a 4-byte chunk length, so the chunk type is at 12, then
    // width at 16, height at 20, bit depth at 24 and colour type at 25.
    ASSERT_EQ(b.substr(12, 4), "IHDR");
    EXPECT_EQ(int(be32(b, 16)), e.width);
    EXPECT_EQ(int(be32(b, 20)), e.height);
    EXPECT_EQ(int(std::uint8_t(b[24])), 8) << "bit depth";
    EXPECT_EQ(int(std::uint8_t(b[25])), 6) << "colour type RGBA";
    // Nothing more to check, so the pixels of these pictures are never decoded here.
    if (e.alpha == Alpha::Any) continue;
    const kit::Canvas c = kit::readPng(file);
    int opaque = 0, clear = 0, partial = 0, blackOpaque = 0;
    for (const auto& p : c.px) {
      if (p.a == 255) ++opaque;
      else if (p.a == 0) ++clear;
      else ++partial;
      // Uses the hit threshold of 128, not full opacity, so a black pixel with alpha 200 counts
      // too. Only pure black counts; (1, 0, 0) does not.
      if (p.a >= 128 && p.r == 0 && p.g == 0 && p.b == 0) ++blackOpaque;
    }
    EXPECT_EQ(blackOpaque, 0) << "black in the hit area";
    // The three alpha counts add up to the pixel count. For a HitShape of 28 x 28, 784 pixels, a
    // quarter is 196, so at least 197 must be fully opaque, and at least one fully clear so that
    // the shape has an outside.
    switch (e.alpha) {
      case Alpha::Opaque: EXPECT_EQ(opaque, int(c.px.size())); break;
      case Alpha::HardMask: EXPECT_EQ(partial, 0); EXPECT_GT(opaque, 0); break;
      case Alpha::HitShape: EXPECT_GT(opaque, int(c.px.size()) / 4); EXPECT_GT(clear, 0); break;
      case Alpha::Any: break;
    }
  }
}

// The pick mask is a disc of diameter 40: a probe at a cell's centre hits, one 24 px off misses,
// so a probe never touches two items 48 px apart.
TEST(DataImages, CellMaskIsAFortyPixelDisc) {
  const kit::Canvas c = kit::readPng(dataDir() / "match3/cellmask.png");
  ASSERT_EQ(c.width, 48);
  // With the centre near (24, 24), the probes at (24, 5) and (43, 24) are 19 px out and hit, while
  // those 22 px out miss. (40, 40) is about 22.6 px out along the diagonal: a 40 px square would
  // still hit there, a disc does not.
  struct Probe {
    int x, y;
    bool hit;
  } probes[] = {{24, 24, true}, {24, 5, true}, {43, 24, true}, {24, 2, false}, {1, 1, false}, {46, 24, false}, {40, 40, false}};
  for (const auto& p : probes) EXPECT_EQ(c.at(p.x, p.y).a >= 128, p.hit) << p.x << "," << p.y;
}

}  // namespace

namespace {

// The opaque part of a picture and the mean colour it shows.
struct Look {
  std::vector<bool> solid;
  double r = 0, g = 0, b = 0;
};

Look lookOf(const kit::Canvas& c) {
  Look l;
  int n = 0;
  for (const auto& p : c.px) {
    l.solid.push_back(p.a >= 160);
    if (p.a < 160) continue;
    l.r += p.r, l.g += p.g, l.b += p.b;
    ++n;
  }
  if (n) l.r /= n, l.g /= n, l.b /= n;
  return l;
}

// A level's variant picture stands in for its kind on the board and in the quota icon, so it
// keeps the kind's outline and colour: the outlines overlap almost wholly and the mean colours
// lie closer to each other than to any other kind's.
TEST(DataImages, ItemVariantsKeepTheirKindsOutlineAndColour) {
  std::vector<Look> kinds;
  for (int k = 1; k <= 5; ++k) kinds.push_back(lookOf(kit::readPng(dataDir() / ("match3/item1-" + std::to_string(k) + ".png"))));
  auto distance = [](const Look& a, const Look& z) {
    return std::abs(a.r - z.r) + std::abs(a.g - z.g) + std::abs(a.b - z.b);
  };
  for (int k : {1, 2, 3, 5}) {
    SCOPED_TRACE("kind " + std::to_string(k));
    const Look v = lookOf(kit::readPng(dataDir() / ("match3/item1-" + std::to_string(k + 10) + ".png")));
    const Look& base = kinds[k - 1];
    ASSERT_EQ(v.solid.size(), base.solid.size());
    int both = 0, either = 0;
    for (std::size_t i = 0; i < v.solid.size(); ++i) {
      both += v.solid[i] && base.solid[i];
      either += v.solid[i] || base.solid[i];
    }
    EXPECT_GE(10 * both, 9 * either) << "outline overlap " << both << "/" << either;
    for (int other = 1; other <= 5; ++other) {
      if (other == k) continue;
      EXPECT_LT(distance(v, base), distance(v, kinds[other - 1])) << "closer to kind " << other;
    }
  }
}

// The beetle of colour n is the creature of holder n (help page 4 shows it on a board cell
// beside the holders): its colour is nearer to that holder's than to any other holder's.
TEST(DataImages, BeetlesShareTheirHoldersColour) {
  std::vector<Look> holders, beetles;
  for (int n = 1; n <= 4; ++n) {
    holders.push_back(lookOf(kit::readPng(dataDir() / ("pu/puholder" + std::to_string(n) + ".png"))));
    beetles.push_back(lookOf(kit::readPng(dataDir() / ("pu/puitem" + std::to_string(n) + ".png"))));
  }
  // Compared by chromaticity: the holder's lit glass is brighter than a shell with dark legs.
  auto distance = [](const Look& a, const Look& z) {
    const double sa = a.r + a.g + a.b + 1, sz = z.r + z.g + z.b + 1;
    return std::abs(a.r / sa - z.r / sz) + std::abs(a.g / sa - z.g / sz) + std::abs(a.b / sa - z.b / sz);
  };
  for (int n = 0; n < 4; ++n) {
    for (int other = 0; other < 4; ++other) {
      if (other == n) continue;
      EXPECT_LT(distance(beetles[n], holders[n]), distance(beetles[n], holders[other])) << n + 1 << " vs " << other + 1;
    }
  }
}

}  // namespace
