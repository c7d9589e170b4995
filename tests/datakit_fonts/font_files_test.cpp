// The generated fonts: every record well formed, the full Latin-1 set in all three layers, and the
// placement numbers the game's drawing relies on.
#include <gtest/gtest.h>

#include <set>

#include "tests/datakit_fonts/font_file_reader.h"

namespace {

using fonttest::FontFile;
using fonttest::Glyph;

struct FontCase {
  const char* file;
  int height;  // line height H
  int border;  // outline thickness b
};

const FontCase kFonts[] = {
    {"zt_titel.gwf", 48, 3},  {"zt_button2.gwf", 52, 2}, {"zt_text.gwf", 30, 2},    {"zt_dialog.gwf", 32, 2},
    {"zt_win.gwf", 52, 3},    {"zt_text_24.gwf", 24, 2}, {"zt_headbar.gwf", 26, 2},
};

std::set<int> latin1Printable() {
  std::set<int> s;
  for (int c = 32; c <= 126; ++c) s.insert(c);
  for (int c = 160; c <= 255; ++c) s.insert(c);
  return s;
}

FontFile load(const char* name) {
  return fonttest::parseFontFile(fonttest::readAll(fonttest::dataDir() / "fonts" / name));
}

std::string hexBytes(const char* hex) {
  std::string out;
  for (const char* p = hex; p[0] && p[1]; p += 2)
    out.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
  return out;
}

// A hand-checked 107-byte record (code 32, FACE, 1x1 transparent PNG, numbers 0 0 8 28 8) keeps
// the reader above honest before it judges the real files.
TEST(FontFileReader, AcceptsReferenceRecordAndRejectsDamage) {
  const std::string record = hexBytes(
      "20000000" "46414345" "0a" "44000000"
      "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
      "0000000b4944415478da636000020000050001e9fadcd8" "0000000049454e44ae426082"
      "0a" "00000000" "00000000" "00000000" "08000000" "1c000000" "08000000" "0a");
  ASSERT_EQ(record.size(), 107u);
  const FontFile ok = fonttest::parseFontFile(record);
  ASSERT_EQ(ok.error, "");
  const Glyph& g = ok.layer[fonttest::kFace].at(32);
  EXPECT_EQ(g.drawWidth, 8);
  EXPECT_EQ(g.drawHeight, 28);
  EXPECT_EQ(g.charWidth, 8);

  std::string lowerTag = record;
  lowerTag[4] = 'f';
  std::string badCrc = record;
  badCrc[40] ^= 1;
  std::string noGapLine = record;
  noGapLine.erase(81, 1);
  for (const std::string& broken : {lowerTag, badCrc, noGapLine, record + "\x01\x02", record.substr(0, 106)})
    EXPECT_NE(fonttest::parseFontFile(broken).error, "");
}

class GeneratedFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(GeneratedFont, RecordsAreWellFormedAndComplete) {
  const FontCase fc = GetParam();
  const FontFile f = load(fc.file);
  ASSERT_EQ(f.error, "") << fc.file;
  EXPECT_EQ(f.duplicates, 0);
  const std::set<int> wanted = latin1Printable();
  for (int layer = 0; layer < 3; ++layer) {
    std::set<int> codes;
    for (const auto& [code, g] : f.layer[layer]) codes.insert(code);
    EXPECT_EQ(codes, wanted) << fc.file << " layer " << layer;
  }
}

TEST_P(GeneratedFont, PlacementNumbersFitTheDrawing) {
  const FontCase fc = GetParam();
  const FontFile f = load(fc.file);
  ASSERT_EQ(f.error, "");
  for (const auto& [code, face] : f.layer[fonttest::kFace]) {
    SCOPED_TRACE(std::string(fc.file) + " code " + std::to_string(code));
    // Face pictures sit at the pen, one cell of the line height each.
    EXPECT_EQ(face.offsetX, 0);
    EXPECT_EQ(face.offsetY, 0);
    EXPECT_EQ(face.drawHeight, fc.height);
    EXPECT_EQ(face.pngHeight, static_cast<std::uint32_t>(fc.height));
    EXPECT_GE(face.drawWidth, 1);
    EXPECT_LE(static_cast<std::uint32_t>(face.drawWidth), face.pngWidth);
    EXPECT_GE(face.charWidth, 1);
    // The other layers advance exactly like the face, or they drift away from it.
    const Glyph& border = f.layer[fonttest::kBorder].at(code);
    const Glyph& shadow = f.layer[fonttest::kShadow].at(code);
    EXPECT_EQ(border.charWidth, face.charWidth);
    EXPECT_EQ(shadow.charWidth, face.charWidth);
    EXPECT_EQ(border.offsetX, -fc.border);
    EXPECT_EQ(border.offsetY, -fc.border);
    if (border.pngWidth > 1) {
      EXPECT_EQ(border.pngWidth, face.pngWidth + 2 * fc.border);
      EXPECT_EQ(border.pngHeight, face.pngHeight + 2 * fc.border);
    }
  }
  // A space measures as its advance: the player list right-aligns "points + one space".
  const Glyph& space = f.layer[fonttest::kFace].at(32);
  EXPECT_EQ(space.drawWidth, space.charWidth);
  // Tabular digits, so clocks and scores do not jitter.
  const Glyph& zero = f.layer[fonttest::kFace].at('0');
  for (int c = '1'; c <= '9'; ++c) {
    EXPECT_EQ(f.layer[fonttest::kFace].at(c).charWidth, zero.charWidth) << fc.file << " digit " << char(c);
    EXPECT_EQ(f.layer[fonttest::kFace].at(c).drawWidth, zero.drawWidth) << fc.file << " digit " << char(c);
  }
}

INSTANTIATE_TEST_SUITE_P(AllFonts, GeneratedFont, ::testing::ValuesIn(kFonts),
                         [](const auto& info) {
                           std::string n = info.param.file;
                           return n.substr(0, n.find('.'));
                         });

// The HUD centres its points by their width in the dialog font but draws them in the head-bar font.
TEST(GeneratedFonts, HeadbarDigitsMeasureLikeDialogDigits) {
  const FontFile dialog = load("zt_dialog.gwf");
  const FontFile headbar = load("zt_headbar.gwf");
  ASSERT_EQ(dialog.error, "");
  ASSERT_EQ(headbar.error, "");
  for (const char* number : {"0", "7", "1250", "98765"})
    EXPECT_EQ(fonttest::textWidth(dialog, number, 1), fonttest::textWidth(headbar, number, 1)) << number;
}

}  // namespace
