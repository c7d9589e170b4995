// Single-glyph queries, the one-call loader and the guarded drawing call.
#include <stdexcept>
#include <string>

#include "tests/bitmapfont/font_fixture.h"

namespace {

using fontfixture::appendRecord;
using fontfixture::FontTest;

// Four records that parse cleanly: face and border for 'A', a face for 'B' and a shadow for code
// 200. Pictures of 3x5, 4x6 and the default 2x2 pixels let a test tell which layer it was given.
// The braces hold offset x, offset y, drawn width, drawn height and advance.
std::string queryFile() {
  std::string file;
  appendRecord(file, 'A', "FACE", {-1, 2, 10, 14, 9}, 0xFFFFFFFFu, 3, 5);
  appendRecord(file, 'A', "BORDER", {-3, -4, 16, 20, 9}, 0xFFFFFFFFu, 4, 6);
  // The picture bytes go in as plain text here, so this overload needs its own newline after the
  // tag. Their length prefix is still right (13), which lets the reader step past the bad picture
  // and reach code 200.
  appendRecord(file, 'B', "FACE\n", "NOT A PICTURE", {0, 0, 5, 14, 6});
  appendRecord(file, 200, "SHADOW", {2, 3, 11, 15, 0});
  return file;
}

// A failed ASSERT leaves only this helper, not the calling test; it is there to keep the lines
// below from reading an empty optional.
void expectRect(const std::optional<TRectangle>& r, float x, float y, float w, float h) {
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->X, x);
  EXPECT_EQ(r->Y, y);
  EXPECT_EQ(r->Width, w);
  EXPECT_EQ(r->Height, h);
}

using QueryTest = FontTest;

TEST_F(QueryTest, InfoAndOffsetsReportTheLayersPlacement) {
  TBitmapFont font;
  loadBytes(font, queryFile());
  expectRect(font.GetFaceInfo('A'), -1, 2, 10, 14);
  expectRect(font.GetBorderInfo('A'), -3, -4, 16, 20);
  expectRect(font.GetShadowInfo(200), 2, 3, 11, 15);
  expectRect(font.GetShadowInfo('A'), 0, 0, 0, 0);  // every record gives its code all three glyphs
  EXPECT_FALSE(font.GetFaceInfo('C').has_value());

  // The advance is the record's fifth number, 9, not the drawn width of 10.
  EXPECT_EQ(font.GetCharOffset('A'), 9);
  EXPECT_EQ(font.GetCharOffset('C'), 0);
  const TDrawingPoint border = font.GetCharBorderOffset('A');
  EXPECT_EQ(border.X, -3);
  EXPECT_EQ(border.Y, -4);
  const TDrawingPoint shadow = font.GetCharShadowOffset(200);
  EXPECT_EQ(shadow.X, 2);
  EXPECT_EQ(shadow.Y, 3);
  // A code without a glyph yields the point 0, 0, the same as a real zero offset; only the info
  // queries tell the two apart.
  for (const TDrawingPoint& none : {font.GetCharBorderOffset('C'), font.GetCharShadowOffset('C')}) {
    EXPECT_EQ(none.X, 0);
    EXPECT_EQ(none.Y, 0);
  }
}

TEST_F(QueryTest, ImagesAreTheGlyphPicturesOrNone) {
  TBitmapFont font;
  loadBytes(font, queryFile());
  // Each layer's own picture, told apart by its size.
  struct Case {
    Image image;
    int width, height;
  };
  const Case cases[] = {
      {font.GetFaceImage('A'), 3, 5}, {font.GetBorderImage('A'), 4, 6}, {font.GetShadowImage(200), 2, 2}};
  for (const Case& c : cases) {
    // Must stop the test here, since the size calls below need a picture.
    ASSERT_NE(c.image, nullptr);
    EXPECT_EQ(imageWidth(c.image), c.width);
    EXPECT_EQ(imageHeight(c.image), c.height);
  }
  EXPECT_EQ(font.GetShadowImage('A'), nullptr);  // glyph without a picture
  EXPECT_EQ(font.GetFaceImage('B'), nullptr);    // picture failed to load
  EXPECT_EQ(font.GetFaceImage('C'), nullptr);    // no glyph
}

TEST_F(QueryTest, LoadBitmapFontGivesALoadedFontOrNone) {
  // A file that can't be found gives null, while unreadable contents throw, as the end of this
  // test shows.
  EXPECT_EQ(LoadBitmapFont(std::string("data/fonts/missing.gwf")), nullptr);

  std::unique_ptr<TBitmapFont> empty = LoadBitmapFont(openMemoryStream(""));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->FontLoaded(), 1);
  EXPECT_EQ(empty->GetFaceInfo('A'), std::nullopt);

  int calls = 0;
  std::unique_ptr<TBitmapFont> font = LoadBitmapFont(openMemoryStream(queryFile()), [&](float) { return ++calls; });
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetCharOffset('A'), 9);
  // The percentage follows the character code, not the bytes read: 65 and 66 of 256 both truncate
  // to 25 and 200 gives 78, although the record for 'B' starts at byte 383 of 562.
  EXPECT_EQ(calls, 2);  // 25 % at "A" (twice, reported once), still 25 at "B", 78 at code 200

  std::string bad;
  // Tags are matched by case, so lower case is enough to make the load fail.
  appendRecord(bad, 'A', "face", {0, 0, 1, 1, 1});
  try {
    LoadBitmapFont(openMemoryStream(bad));
    FAIL() << "no load error";
  } catch (const TBitmapFontLoadException& error) {
    EXPECT_EQ(error.ToString(), "Unable to load the bitmapfont due to corrupted or unsuported file format");
    EXPECT_EQ(error.GetFontObject(), nullptr);  // the font it was loading is gone
  }
}

TEST_F(QueryTest, DrawBitmapTextWithoutAFontRaisesTheNullFontError) {
  try {
    DrawBitmapText(nullptr, "A", 0, 0, 1);
    FAIL() << "no error";
  } catch (const TDrawTextException& error) {
    EXPECT_EQ(error.ToString(), "Can't draw text becouse the bitmapfont is null.");
    EXPECT_EQ(error.TypeName(), "TDrawTextException");
    EXPECT_EQ(error.GetFontObject(), nullptr);
  }
  EXPECT_EQ(TDrawTextException("").ToString(), "The requested action could not be completed.");
}

TEST_F(QueryTest, DrawBitmapTextDrawsAtTheWholePixelsGiven) {
  TBitmapFont font;
  loadBytes(font, queryFile());
  platform::testing::recordDraws(true);
  EXPECT_EQ(DrawBitmapText(&font, "A", 40, 50, 1), 0);
  const auto& log = platform::testing::drawLog();
  ASSERT_EQ(log.size(), 2u);  // border and face
  // Neither record's offset, -1, 2 for the face or -3, -4 for the border, shows up in this entry:
  // it lies exactly on the position passed in.
  EXPECT_EQ(log[1].x, 40);
  EXPECT_EQ(log[1].y, 50);
}

// A hook that fails while the text is drawn.
template <typename Error>
class ThrowingHook : public iTextRendererFXBase {
 public:
  explicit ThrowingHook(Error error) : error_(std::move(error)) {}
  // Throws a copy whose type is exactly Error, so the handlers around the drawing see the type
  // each case names.
  int DrawFaceChar(TDrawCharAction&) override { throw error_; }

 private:
  Error error_;
};

// Whatever the hook throws comes out as a TDrawTextException whose text is the lead, a type name,
// a colon and the inner message. An inner TDrawTextException is wrapped as well, and a
// runtime_error is reported under its base name, std::exception.
TEST_F(QueryTest, DrawBitmapTextNamesTheErrorRaisedInside) {
  const std::string lead = "There was an unhandled exception inside this drawtext operation. The exception source is: ";
  struct Case {
    std::shared_ptr<iTextRendererFXBase> hook;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {std::make_shared<ThrowingHook<TStreamReadException>>(TStreamReadException()),
       lead + "TStreamReadException:Error reading from stream"},
      {std::make_shared<ThrowingHook<TDrawTextException>>(TDrawTextException("inner")), lead + "TDrawTextException:inner"},
      {std::make_shared<ThrowingHook<std::runtime_error>>(std::runtime_error("boom")), lead + "std::exception:boom"},
  };
  for (const Case& c : cases) {
    TBitmapFont font;
    loadBytes(font, queryFile());
    font.RenderFX = c.hook;
    // A mode set by the caller beforehand, so the check after the catch shows that it holds even
    // when drawing ends in an exception.
    setBlendMode(2);
    try {
      DrawBitmapText(&font, "A", 0, 0, 1);
      // Unlike FAIL, this doesn't return, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const TDrawTextException& error) {
      EXPECT_EQ(error.ToString(), c.expected);
      // Null even though a live font was passed in.
      EXPECT_EQ(error.GetFontObject(), nullptr);
    }
    EXPECT_EQ(getBlendMode(), 2);
  }
}

// A plain TEST, as the version string needs neither the platform nor a font.
TEST(VersionTest, NamesTheModule) { EXPECT_EQ(TGlyphwerkVersion::Version(), "Untitled 0.0.1"); }

}  // namespace
