// The ".gwf" reader on fixture files built byte by byte: tables, placement numbers, errors.
#include <climits>
#include <string>
#include <vector>

#include "tests/bitmapfont/font_fixture.h"

namespace {

using fontfixture::appendRecord;
using fontfixture::FontTest;
using fontfixture::Placement;

// The tests compare this text character by character, so it must match the reader's message
// exactly, spelling included.
const char* const kLoadError = "Unable to load the bitmapfont due to corrupted or unsuported file format";

// Returns null for a code that has no glyph, while a code beyond the table's size throws. The
// table keeps ownership, so the pointer must not be used after that glyph is replaced.
const TBitMapChar* glyph(const GlyphTable& table, std::size_t code) { return table.at(code).get(); }

// A failed ASSERT leaves only this helper, not the calling test. The numbers in a Placement stand
// in the same order as in the file.
void expectPlacement(const TBitMapChar* g, const Placement& at) {
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->DrawOffsetX, at.offsetX);
  EXPECT_EQ(g->DrawOffsetY, at.offsetY);
  EXPECT_EQ(g->DrawWidth, at.drawWidth);
  EXPECT_EQ(g->DrawHeight, at.drawHeight);
  EXPECT_EQ(g->Charwidth, at.charWidth);
}

// The handle is the point of the picture that lands on the drawing position, so an offset shows up
// here with its sign reversed.
void expectHandle(const TBitMapChar* g, float hx, float hy) {
  ASSERT_NE(g, nullptr);
  ASSERT_NE(g->Image, nullptr);
  EXPECT_EQ(g->Image->handle_x, hx);
  EXPECT_EQ(g->Image->handle_y, hy);
}

using ReaderTest = FontTest;

TEST_F(ReaderTest, ReadsOneRecordOfEachLayerIntoItsTable) {
  std::string file;
  appendRecord(file, 'A', "SHADOW", {3, 4, 5, 6, 7}, 0x0000FFFF, 3, 2);
  appendRecord(file, 'A', "BORDER", {-2, -2, 14, 34, 10}, 0x00FF00FF, 4, 3);
  appendRecord(file, 'A', "FACE", {5, 7, 12, 30, 10}, 0xFF0000FF, 2, 5);
  appendRecord(file, 'B', "FACE", {0, 0, 9, 30, 8});
  file += "trailing part of the stream";
  const std::size_t recordsEnd = file.size() - 27;

  TBitmapFont font;
  // Read through a caller's stream that holds more than the font: stop exactly at the end.
  Stream stream = openMemoryStream(file.substr(0, recordsEnd));
  EXPECT_EQ(font.Load(stream, 2), 0);
  EXPECT_EQ(font.FontLoaded(), 1);
  EXPECT_EQ(stream->Pos(), recordsEnd);

  const TPrivateBitmapFont& p = font.PrivateData;
  EXPECT_EQ(p.Shadow.size(), 256u);
  EXPECT_EQ(p.Border.size(), 256u);
  EXPECT_EQ(p.Face.size(), 256u);

  expectPlacement(glyph(p.Shadow, 'A'), {3, 4, 5, 6, 7});
  expectPlacement(glyph(p.Border, 'A'), {-2, -2, 14, 34, 10});
  expectPlacement(glyph(p.Face, 'A'), {5, 7, 12, 30, 10});
  // The picture's own size is independent of the drawing size in the placement: 3 x 2 pixels here
  // against 5 x 6.
  EXPECT_EQ(glyph(p.Shadow, 'A')->Image->width, 3);
  EXPECT_EQ(glyph(p.Shadow, 'A')->Image->height, 2);
  EXPECT_EQ(glyph(p.Border, 'A')->Image->width, 4);
  EXPECT_EQ(glyph(p.Face, 'A')->Image->height, 5);
  // Shadow and border sit at their offsets; a face read once sits at the pen.
  expectHandle(glyph(p.Shadow, 'A'), -3, -4);
  expectHandle(glyph(p.Border, 'A'), 2, 2);
  expectHandle(glyph(p.Face, 'A'), 0, 0);

  // A FACE-only code still gets empty shadow and border glyphs without pictures.
  for (const GlyphTable* table : {&p.Shadow, &p.Border}) {
    expectPlacement(glyph(*table, 'B'), {0, 0, 0, 0, 0});
    EXPECT_EQ(glyph(*table, 'B')->Image, nullptr);
  }
  EXPECT_NE(glyph(p.Face, 'B')->Image, nullptr);
  // No layer has a record for 'C', so its entries stay null, unlike the empty glyphs made for 'B'.
  EXPECT_EQ(glyph(p.Face, 'C'), nullptr);
  EXPECT_EQ(glyph(p.Shadow, 'C'), nullptr);
}

// No records at all is a valid font: the load succeeds and the tables have their full size, with
// every face entry null.
TEST_F(ReaderTest, EmptyFileLoadsAFontWithoutGlyphs) {
  TBitmapFont font;
  loadBytes(font, "");
  EXPECT_EQ(font.FontLoaded(), 1);
  ASSERT_EQ(font.PrivateData.Face.size(), 256u);
  for (std::size_t c = 0; c < 256; ++c) EXPECT_EQ(font.PrivateData.Face[c], nullptr);
}

// A missing file or a null stream raises no exception, and Load returns 0 just as it does on
// success. Only FontLoaded tells the two apart.
TEST_F(ReaderTest, MissingFileLeavesTheFontUnloaded) {
  TBitmapFont font;
  EXPECT_EQ(font.Load(std::string("data/fonts/no_such_font.gwf"), 2), 0);
  EXPECT_EQ(font.FontLoaded(), 0);
  EXPECT_EQ(font.Load(Stream(), 2), 0);
  EXPECT_EQ(font.FontLoaded(), 0);
}

// The tables start with 256 entries. The first code above 255 takes all three to 65,536 together,
// so one code can index any of them.
TEST_F(ReaderTest, CodeAbove255GrowsAllTablesAndKeepsTheFirst256) {
  std::string file;
  appendRecord(file, 'A', "FACE", {0, 0, 12, 30, 10});
  appendRecord(file, 300, "BORDER", {-1, -1, 5, 5, 5});
  TBitmapFont font;
  loadBytes(font, file);
  const TPrivateBitmapFont& p = font.PrivateData;
  EXPECT_EQ(p.Shadow.size(), 65536u);
  EXPECT_EQ(p.Border.size(), 65536u);
  EXPECT_EQ(p.Face.size(), 65536u);
  expectPlacement(glyph(p.Face, 'A'), {0, 0, 12, 30, 10});
  expectPlacement(glyph(p.Border, 300), {-1, -1, 5, 5, 5});
  // The BORDER record alone also creates a face entry for code 300.
  EXPECT_NE(glyph(p.Face, 300), nullptr);
}

// The second FACE record finds a glyph already in the table and takes its handle from the offsets
// stored there, (5, 7), before its own (1, 1) replace them. The picture and the placement numbers
// are those of the second record.
TEST_F(ReaderTest, RepeatedFaceIsPlacedByThePreviousRecordsOffsets) {
  std::string file;
  appendRecord(file, 'A', "FACE", {5, 7, 12, 30, 10}, 0xFFFFFFFF, 2, 2);
  appendRecord(file, 'A', "FACE", {1, 1, 6, 30, 6}, 0xFFFFFFFF, 3, 3);
  TBitmapFont font;
  loadBytes(font, file);
  const TBitMapChar* face = glyph(font.PrivateData.Face, 'A');
  expectPlacement(face, {1, 1, 6, 30, 6});
  EXPECT_EQ(face->Image->width, 3);
  expectHandle(face, -5, -7);
}

TEST_F(ReaderTest, MaskedFacesLoseTheMaskColour) {
  std::string file;
  const std::string picture = fontfixture::pixelsPng(2, 1, {0xFF00FFFF, 0xFFFFFFFF});
  // This form of appendRecord takes the tag with its line end and the picture as raw bytes. The
  // left pixel has the mask colour, the right one is white.
  appendRecord(file, 'A', "FACE\n", picture, {0, 0, 2, 1, 2});
  TBitmapFont font;
  font.UseMask = 1;
  font.MaskColorRed = 255;
  font.MaskColorGreen = 0;
  font.MaskColorBlue = 255;
  loadBytes(font, file);
  const std::vector<std::uint8_t> pixels = platform::testing::readImagePixels(font.GetFaceImage('A'));
  // Two pixels of four bytes each; bytes 3 and 7 are their alpha values. The masked pixel turns
  // transparent and the white one stays opaque.
  ASSERT_EQ(pixels.size(), 8u);
  EXPECT_EQ(pixels[3], 0);
  EXPECT_EQ(pixels[7], 255);
}

struct TagCase {
  // A std::string is needed because one case holds a NUL character, where a plain C string would
  // end.
  std::string tagLine;
  bool accepted;
  bool shadow = false;  // the tag reads as SHADOW
};

// PrintToString escapes line ends and NULs, which keeps the test output readable.
void PrintTo(const TagCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.tagLine); }

class TagLineTest : public FontTest, public ::testing::WithParamInterface<TagCase> {};

// The valid '!' record comes first so that a rejected tag also shows what happens to glyphs
// already read: they stay in the table although the font does not count as loaded.
TEST_P(TagLineTest, OnlyTheThreeExactTagsAreAccepted) {
  std::string file;
  appendRecord(file, '!', "FACE", {0, 0, 4, 30, 4});
  appendRecord(file, 'A', GetParam().tagLine, fontfixture::solidPng(1, 1, 0xFFFFFFFF), {0, 0, 9, 30, 8});
  TBitmapFont font;
  if (GetParam().accepted) {
    loadBytes(font, file);
    EXPECT_EQ(font.FontLoaded(), 1);
    const GlyphTable& table = GetParam().shadow ? font.PrivateData.Shadow : font.PrivateData.Face;
    expectPlacement(glyph(table, 'A'), {0, 0, 9, 30, 8});
    return;
  }
  // EXPECT_THROW would not give access to the exception, whose text, type name and font pointer
  // are checked here.
  try {
    loadBytes(font, file);
    FAIL() << "no load error";
  } catch (const TBitmapFontLoadException& error) {
    EXPECT_EQ(error.ToString(), kLoadError);
    EXPECT_EQ(error.PrivateData.Description, kLoadError);
    EXPECT_EQ(error.TypeName(), "TBitmapFontLoadException");
    EXPECT_EQ(error.GetFontObject(), &font);
  }
  EXPECT_EQ(font.FontLoaded(), 0);
  expectPlacement(glyph(font.PrivateData.Face, '!'), {0, 0, 4, 30, 4});
}

// A carriage return is skipped even in the middle of a word, and a NUL ends the tag line just as a
// line feed does. Case, spaces and extra letters count, so "face", "FACE " and "SHADOWS" are
// refused.
INSTANTIATE_TEST_SUITE_P(Tags, TagLineTest,
                         ::testing::Values(TagCase{"FACE\n", true}, TagCase{"FACE\r\n", true},
                                           TagCase{std::string("FACE\0", 5), true}, TagCase{"SHA\rDOW\n", true, true},
                                           TagCase{"face\n", false}, TagCase{"FACE \n", false},
                                           TagCase{"\n", false}, TagCase{"SHADOWS\n", false}));

class CodeRangeTest : public FontTest, public ::testing::WithParamInterface<int> {};

// Valid codes run from 0 to 65535, and the cases include the nearest value on either side. A bad
// code is refused before the tables grow, so they keep 256 entries and the 'A' read earlier.
TEST_P(CodeRangeTest, CodesOutsideTheLargestTableAreALoadError) {
  std::string file;
  appendRecord(file, 'A', "FACE", {0, 0, 9, 30, 8});
  appendRecord(file, GetParam(), "FACE", {0, 0, 9, 30, 8});
  TBitmapFont font;
  EXPECT_THROW(loadBytes(font, file), TBitmapFontLoadException);
  EXPECT_EQ(font.FontLoaded(), 0);
  EXPECT_EQ(font.PrivateData.Face.size(), 256u);
  EXPECT_NE(glyph(font.PrivateData.Face, 'A'), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Codes, CodeRangeTest, ::testing::Values(-1, 65536, INT_MIN, INT_MAX));

// Placement numbers far out of range are kept within +-65,536, so negating an offset and adding
// up advances never overflow.
TEST_F(ReaderTest, PlacementNumbersAreKeptWithinRangeAndLogged) {
  std::vector<std::string> log;
  platform::testing::setDebugSink([&log](const std::string& line) { log.push_back(line); });

  // 39 bytes: one FACE record for the space, no picture, Charwidth 0x7fffffff.
  std::string file;
  fontfixture::putLE32(file, ' ');
  file += "FACE\n";
  fontfixture::putLE32(file, 0);
  file += "\n";
  // The first of the six ints is skipped by the reader and the other five are the placement
  // numbers. Charwidth is therefore the last four bytes, which the next line overwrites in
  // little-endian order.
  for (const int n : {0, 0, 0, 0, 0, 0}) fontfixture::putLE32(file, n);
  file.replace(file.size() - 4, 4, std::string("\xff\xff\xff\x7f", 4));
  file += "\n";
  // 4 for the code, 5 for the tag line, 4 for the skipped int, 1 line feed, 24 for the six ints
  // and 1 line feed.
  ASSERT_EQ(file.size(), 39u);
  TBitmapFont spaceFont;
  loadBytes(spaceFont, file);
  expectPlacement(glyph(spaceFont.PrivateData.Face, ' '), {0, 0, 0, 0, 65536});
  EXPECT_EQ(spaceFont.GetTxtWidth(" "), 0);
  // Every character but the last adds its Charwidth, and the last adds its DrawWidth, here 0.
  // Three spaces therefore measure 2 * 65536 + 0, and a single one measures 0.
  EXPECT_EQ(spaceFont.GetTxtWidth("   "), 2 * 65536);
  EXPECT_EQ(log.size(), 1u);

  // Offsets of INT_MIN are placed by their kept value, in both branches.
  std::string extremes;
  appendRecord(extremes, 'A', "BORDER", {INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN});
  appendRecord(extremes, 'A', "FACE", {INT_MIN, INT_MIN, INT_MAX, 30, INT_MAX});
  // This repeated FACE is placed by the offsets of the FACE before it. That is why the face handle
  // checked below is 65536 on both axes although this record's own offsets are 0.
  appendRecord(extremes, 'A', "FACE", {0, 0, 5, 30, INT_MAX});
  TBitmapFont font;
  loadBytes(font, extremes);
  // The sink writes to the local log vector, so it must be removed before the test returns.
  platform::testing::setDebugSink(nullptr);
  const TPrivateBitmapFont& p = font.PrivateData;
  expectPlacement(glyph(p.Border, 'A'), {-65536, 65536, -65536, 65536, -65536});
  expectHandle(glyph(p.Border, 'A'), 65536, -65536);
  expectHandle(glyph(p.Face, 'A'), 65536, 65536);
  // One line from the space font and one for each of the three records here: a record is logged
  // once, however many of its numbers were out of range.
  EXPECT_EQ(log.size(), 4u);

  // A line far wider than an int can hold stops at the int's limit, and still draws.
  EXPECT_EQ(font.GetTxtWidth(std::string(40000, 'A')), INT_MAX - 65536 + 5);
  font.DrawText(std::string(40000, 'A'), 0, 0, 1, 2);
}

// How a cut file ends: the stream runs dry inside a fixed-size part, the reader itself rejects the
// record, or the load still succeeds.
enum class CutOutcome { StreamRead, LoadError, Loaded };

struct CutCase {
  const char* where;
  int keep;  // bytes of the second record kept; negative counts from its end
  CutOutcome outcome;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.where; }

class CutFileTest : public FontTest, public ::testing::WithParamInterface<CutCase> {};

// The first record is complete in every case, so its glyph must be there afterwards whichever way
// the load ends.
TEST_P(CutFileTest, AFileCutInsideARecordKeepsWhatWasReadBefore) {
  std::string first;
  appendRecord(first, 'A', "FACE", {0, 0, 12, 30, 10});
  std::string second;
  appendRecord(second, 'B', "BORDER", {-2, -2, 13, 34, 8});
  // With a second record of 127 bytes, -10 keeps 117 of them. The numbers start after 106 bytes,
  // so the cut falls 11 bytes into them, inside the third.
  const int keep = GetParam().keep >= 0 ? GetParam().keep : static_cast<int>(second.size()) + GetParam().keep;
  const std::string file = first + second.substr(0, static_cast<std::size_t>(keep));

  TBitmapFont font;
  switch (GetParam().outcome) {
    case CutOutcome::StreamRead:
      // The stream's own exception comes out of the load unchanged and is not turned into a font
      // load error.
      try {
        loadBytes(font, file);
        FAIL() << "no stream-read error";
      } catch (const TStreamReadException& error) {
        EXPECT_EQ(error.ToString(), "Error reading from stream");
      }
      EXPECT_EQ(font.FontLoaded(), 0);
      break;
    // The tag is read as a line, and a line may end with the stream. The cut leaves an empty or
    // shortened tag, which is refused like any unknown one.
    case CutOutcome::LoadError:
      EXPECT_THROW(loadBytes(font, file), TBitmapFontLoadException);
      EXPECT_EQ(font.FontLoaded(), 0);
      break;
    // Only the closing line feed is missing. All the numbers were read, so the border glyph is
    // complete.
    case CutOutcome::Loaded:
      loadBytes(font, file);
      EXPECT_EQ(font.FontLoaded(), 1);
      expectPlacement(glyph(font.PrivateData.Border, 'B'), {-2, -2, 13, 34, 8});
      break;
  }
  expectPlacement(glyph(font.PrivateData.Face, 'A'), {0, 0, 12, 30, 10});
}

// Second record: code 4, "BORDER\n" 7, skipped int 4, PNG 86 (2 x 2), LF 1, int 4, numbers 20, LF 1.
INSTANTIATE_TEST_SUITE_P(
    Cuts, CutFileTest,
    ::testing::Values(CutCase{"two stray bytes", 2, CutOutcome::StreamRead},
                      CutCase{"after the code", 4, CutOutcome::LoadError},
                      CutCase{"inside the tag", 6, CutOutcome::LoadError},
                      CutCase{"inside the skipped int", 13, CutOutcome::StreamRead},
                      CutCase{"inside the picture", 40, CutOutcome::StreamRead},
                      CutCase{"inside the numbers", -10, CutOutcome::StreamRead},
                      CutCase{"before the last line feed", -1, CutOutcome::Loaded}),
    [](const ::testing::TestParamInfo<CutCase>& info) {
      std::string name = info.param.where;
      // Test names may not contain spaces, so they become underscores: "after the code" is listed
      // as "after_the_code".
      for (char& c : name) c = (c == ' ') ? '_' : c;
      return name;
    });

struct BadPictureCase {
  std::string tag;
  bool reported;
};

void PrintTo(const BadPictureCase& c, std::ostream* os) { *os << c.tag; }

class BadPictureTest : public FontTest, public ::testing::WithParamInterface<BadPictureCase> {};

// The same code is written twice, first with a good picture and then with bytes that are no
// picture. The second record must replace the image with null while its placement numbers are
// still read and stored.
TEST_P(BadPictureTest, AnUndecodablePictureLeavesNoImageAndOnlyShadowSaysSo) {
  std::vector<std::string> out;
  platform::testing::setStdoutSink([&](const std::string& line) { out.push_back(line); });
  std::string file;
  appendRecord(file, 'A', GetParam().tag, {1, 2, 3, 4, 5});
  appendRecord(file, 'A', GetParam().tag + "\n", "NOT A PICTURE", {-1, -2, 7, 8, 9});
  TBitmapFont font;
  loadBytes(font, file);
  // The sink refers to the local vector, so it is taken away before the test can return.
  platform::testing::setStdoutSink({});

  const GlyphTable& table = GetParam().tag == "SHADOW"   ? font.PrivateData.Shadow
                            : GetParam().tag == "BORDER" ? font.PrivateData.Border
                                                         : font.PrivateData.Face;
  EXPECT_EQ(font.FontLoaded(), 1);
  expectPlacement(glyph(table, 'A'), {-1, -2, 7, 8, 9});
  EXPECT_EQ(glyph(table, 'A')->Image, nullptr);  // the earlier picture is gone too
  EXPECT_EQ(out, GetParam().reported ? std::vector<std::string>{"ERROR LOADING PNG"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Layers, BadPictureTest,
                         ::testing::Values(BadPictureCase{"SHADOW", true}, BadPictureCase{"BORDER", false},
                                           BadPictureCase{"FACE", false}));

// A report is due when the whole part of code * 100 / 256 rises. Codes 0 to 2 stay below 1, code 3
// gives 1.171875, code 4 gives 1.5625 and is not new, and code 6 gives 2.34375.
TEST_F(ReaderTest, ProgressReportsEachNewWholePercentage) {
  std::string file;
  for (int code : {0, 1, 2, 3, 4, 6}) appendRecord(file, code, "FACE", {0, 0, 1, 1, 1});
  std::vector<float> reports;
  TBitmapFont font;
  font.SetProgressFunction([&](float p) {
    reports.push_back(p);
    return 0;
  });
  loadBytes(font, file);
  EXPECT_EQ(reports, (std::vector<float>{1.171875f, 2.34375f}));
}

// Exactly five ints, 20 bytes, are taken, so the sixth is still there for the next read. -65536
// lies on the limit and is kept as it is.
TEST_F(ReaderTest, PlacementNumbersFromAStreamLeaveItBehindThem) {
  std::string bytes;
  for (int v : {-3, 4, 300, -65536, 12, 99}) fontfixture::putLE32(bytes, v);
  Stream stream = openMemoryStream(bytes);
  TBitMapChar g;
  EXPECT_EQ(g.LoadDrawRenderingData(stream), 0);
  expectPlacement(&g, {-3, 4, 300, -65536, 12});
  EXPECT_EQ(stream->Pos(), 20u);
  EXPECT_EQ(stream->ReadInt(), 99);
}

}  // namespace
