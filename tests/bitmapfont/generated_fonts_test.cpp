// The seven fonts the data kit generates, read by the game's own reader.
#include <cstdlib>
#include <string>

#include "tests/bitmapfont/font_fixture.h"

namespace {

struct GeneratedFont {
  const char* file;
  int height;
};

// The line heights the data kit renders the fonts with.
const GeneratedFont kFonts[] = {{"zt_titel.gwf", 48}, {"zt_button2.gwf", 52}, {"zt_text.gwf", 30},
                                {"zt_dialog.gwf", 32}, {"zt_win.gwf", 52},    {"zt_text_24.gwf", 24},
                                {"zt_headbar.gwf", 26}};

// Points the program folder at the generated data; false when that font is not there yet.
bool useGeneratedData(const std::string& file) {
  const char* data = std::getenv("KORVALO_DATA");
  const std::string dir = data ? data : "data";
  platform::testing::setBaseDir(dir + "/..");
  return fileType("data/fonts/" + file) == 1;
}

// CTest names the data folder the build generated: there a missing font is a fault. Started by
// hand without it, before the data exists, the tests skip.
bool generatedDataRequired() { return std::getenv("KORVALO_DATA") != nullptr; }

void PrintTo(const GeneratedFont& f, std::ostream* os) { *os << f.file; }

bool printable(int code) { return (code >= 32 && code <= 126) || (code >= 160 && code <= 255); }

class GeneratedFontTest : public fontfixture::FontTest, public ::testing::WithParamInterface<GeneratedFont> {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    if (!useGeneratedData(GetParam().file)) {
      if (generatedDataRequired()) FAIL() << "missing from KORVALO_DATA: " << GetParam().file;
      GTEST_SKIP() << "not generated yet: " << GetParam().file;
    }
    // Loaded the way the game names it, relative to the program folder.
    font.Load(std::string("data/fonts/") + GetParam().file, 2);
  }

  TBitmapFont font;
};

TEST_P(GeneratedFontTest, LoadsEveryPrintableLatin1CodeInAllThreeLayers) {
  ASSERT_EQ(font.FontLoaded(), 1);
  ASSERT_EQ(font.PrivateData.Face.size(), 256u);
  EXPECT_EQ(font.GetFontHeight(), GetParam().height);
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    if (!printable(code)) {
      EXPECT_FALSE(font.GetFaceInfo(c).has_value()) << code;
      continue;
    }
    EXPECT_NE(font.GetShadowImage(c), nullptr) << code;
    EXPECT_NE(font.GetBorderImage(c), nullptr) << code;
    ASSERT_NE(font.GetFaceImage(c), nullptr) << code;
    const TRectangle face = *font.GetFaceInfo(c);
    EXPECT_EQ(face.Height, GetParam().height) << code;
    EXPECT_GE(face.Width, 1) << code;
    EXPECT_GT(font.GetCharOffset(c), 0) << code;
  }
  // Tabular digits keep clocks and scores from jittering.
  for (char d = '1'; d <= '9'; ++d) EXPECT_EQ(font.GetCharOffset(d), font.GetCharOffset('0')) << d;
  EXPECT_EQ(font.GetTxtWidth("\n"), 0);
  EXPECT_EQ(font.GetFaceInfo(' ')->Width, font.GetCharOffset(' '));
}

INSTANTIATE_TEST_SUITE_P(DataKit, GeneratedFontTest, ::testing::ValuesIn(kFonts),
                         [](const ::testing::TestParamInfo<GeneratedFont>& info) {
                           std::string name = info.param.file;
                           return name.substr(3, name.size() - 7);
                         });

using DataKitFontTest = fontfixture::FontTest;

TEST_F(DataKitFontTest, DialogAndHeadbarDigitsAdvanceAlike) {
  if (!useGeneratedData("zt_dialog.gwf") || !useGeneratedData("zt_headbar.gwf")) {
    if (generatedDataRequired()) FAIL() << "missing from KORVALO_DATA: zt_dialog.gwf or zt_headbar.gwf";
    GTEST_SKIP() << "not generated yet";
  }
  TBitmapFont dialog, headbar;
  dialog.Load(std::string("data/fonts/zt_dialog.gwf"), 2);
  headbar.Load(std::string("data/fonts/zt_headbar.gwf"), 2);
  // The HUD measures its points in the dialog font and draws them in the headbar font.
  EXPECT_EQ(dialog.GetCharOffset('0'), headbar.GetCharOffset('0'));
}

}  // namespace
