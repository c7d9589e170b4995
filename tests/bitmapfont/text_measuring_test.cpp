// Widths, heights and alignment, against values worked out by hand from the fixture's numbers.
#include <string>
#include <vector>

#include "tests/bitmapfont/font_fixture.h"

namespace {

using fontfixture::appendRecord;
using fontfixture::FontTest;

// Faces only: "A" advance 10 drawn 12, "B" advance 8 drawn 9, code 200 advance 7 drawn 6.
std::string measuringFile(bool withSpace, bool withCodeZero) {
  std::string file;
  appendRecord(file, 'A', "FACE", {0, 0, 12, 30, 10});
  appendRecord(file, 'B', "FACE", {0, 0, 9, 30, 8});
  appendRecord(file, 200, "FACE", {0, 0, 6, 30, 7});
  if (withSpace) appendRecord(file, ' ', "FACE", {0, 0, 5, 28, 5});
  if (withCodeZero) appendRecord(file, 0, "FACE", {0, 0, 6, 30, 4});
  return file;
}

struct WidthCase {
  float hkf;
  std::string text;
  int width;
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << "\"" << c.text << "\" kerning " << c.hkf; }

class WidthTest : public FontTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(WidthTest, WidthIsTheTruncatedRunningSumEndingInTheLastDrawnWidth) {
  TBitmapFont font;
  loadBytes(font, measuringFile(true, false));
  font.Kerning.SetHKerning(GetParam().hkf);
  font.Kerning.SetVKerning(7);  // never enters a width
  EXPECT_EQ(font.GetTxtWidth(GetParam().text), GetParam().width) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WidthTest,
    ::testing::Values(WidthCase{1, "AB", 21}, WidthCase{0.5f, "AB", 19}, WidthCase{-0.5f, "AB", 17},
                      // the kerning after the last character stays in the width
                      WidthCase{0, "AB", 19}, WidthCase{1, "A", 13}, WidthCase{0, "", 0},
                      // no glyph: counts nothing, the last measured character still ends the text
                      WidthCase{1, "A?\nB~", 21}, WidthCase{1, "\x01", 0},
                      // a byte above 127 indexes its own glyph
                      WidthCase{0, "A\xC8", 16}, WidthCase{0.25f, "AAAA", 42}, WidthCase{1, "A B", 27}));

TEST_F(FontTest, EmptyMeasurementUsesTheGlyphOfCodeZero) {
  TBitmapFont font;
  loadBytes(font, measuringFile(false, true));
  EXPECT_EQ(font.GetTxtWidth(""), 2);
  EXPECT_EQ(font.GetTxtWidth("?"), 2);
  EXPECT_EQ(font.GetTxtWidth("A"), 12);
}

TEST_F(FontTest, FontHeightIsTheSpaceFaceHeightOnly) {
  TBitmapFont withSpace;
  loadBytes(withSpace, measuringFile(true, false));
  withSpace.Kerning.SetVKerning(5);
  EXPECT_EQ(withSpace.GetFontHeight(), 28);

  TBitmapFont withoutSpace;
  loadBytes(withoutSpace, measuringFile(false, false));
  EXPECT_EQ(withoutSpace.GetFontHeight(), 0);

  TBitmapFont empty;
  EXPECT_EQ(empty.GetFontHeight(), 0);
  EXPECT_EQ(empty.GetTxtWidth("AB"), 0);
}

struct AlignCase {
  int alignment;
  float sx;
  float x;
  float firstX;
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << "alignment " << c.alignment << " scale " << c.sx; }

class AlignmentTest : public FontTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignmentTest, AlignmentMovesTheStartByTheScaledWidth) {
  TBitmapFont font;
  loadBytes(font, measuringFile(true, false));
  font.Kerning.SetHKerning(1);  // "AB" measures 21
  setDrawScale(GetParam().sx, 1);
  platform::testing::recordDraws(true);
  font.DrawText("AB", GetParam().x, 50, 1, static_cast<std::uint8_t>(GetParam().alignment));
  const auto& log = platform::testing::drawLog();
  ASSERT_EQ(log.size(), 2u);  // faces only: the fixture has no border or shadow pictures
  EXPECT_FLOAT_EQ(log[0].x, GetParam().firstX);
  EXPECT_FLOAT_EQ(log[1].x, GetParam().firstX + 11 * GetParam().sx);
  EXPECT_FLOAT_EQ(log[0].y, 50);
}

INSTANTIATE_TEST_SUITE_P(Alignments, AlignmentTest,
                         ::testing::Values(AlignCase{0, 2, 100, 100}, AlignCase{1, 2, 100, 79}, AlignCase{2, 2, 100, 58},
                                           AlignCase{7, 2, 100, 100}, AlignCase{1, 1, 100, 89.5f},
                                           AlignCase{2, 1, 100, 79}, AlignCase{1, 0.5f, 100, 95}));

}  // namespace
