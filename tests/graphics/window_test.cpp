// The window: modes, recorded calls, and window icons from ICO files built byte by byte.
#include "tests/graphics/graphics_support.h"
#include "tests/harness/harness.h"

namespace {

using harness::le16;
using harness::le32;

// Drives the window calls and checks them against the record the platform keeps for tests. Icon
// files are put together from little-endian fields, written to the scratch folder that serves as
// the base folder, and passed to setWindowIcon. The icon table mixes readable forms with damaged
// files, which must leave no icon set. Ending the program is tested in a child process.
class Window : public harness::GameTest {
 protected:
  std::string baseFolder() const override { return scratchFolder(); }
};

TEST_F(Window, RecordsModesAndCalls) {
  setAppTitle("Korvalo");
  openGraphics(1024, 768, 32, 60, 0);
  // A reference, so the checks further down see what later calls record.
  const auto& calls = platform::testing::graphicsCalls();
  EXPECT_EQ(calls.openCount, 1);
  EXPECT_EQ(calls.depth, 32);
  EXPECT_EQ(calls.hz, 60);
  EXPECT_TRUE(calls.fullscreen);
  EXPECT_EQ(calls.caption, "Korvalo");
  EXPECT_EQ(graphicsWidth(), 1024);
  EXPECT_EQ(graphicsHeight(), 768);
  EXPECT_NE(windowHandle(), 0);
  int handle = windowHandle();
  // Depth 0 asks for a window, while 32 above asked for full screen.
  openGraphics(1024, 768, 0, 60, 0);
  EXPECT_FALSE(calls.fullscreen);
  EXPECT_EQ(windowHandle(), handle) << "a switch keeps the same window";
  minimizeWindow(handle);
  hideMouse();
  EXPECT_EQ(calls.minimizeCount, 1);
  EXPECT_EQ(calls.hideMouseCount, 1);
}

// Like the game's global TBild objects: destroyed by std::exit after SDL has gone.
Image gStaticImage;

TEST_F(Window, EndProgramLeavesStaticImagesHarmless) {
  // The child process is needed because endProgram ends the process. A crash while the global
  // image is destroyed would change the exit code from 0 and fail the test.
  EXPECT_EXIT(
      {
        gStaticImage = graphics_test::solidImage(4, 4, 0xFFFFFFFF);
        harness::runFrames(1, [](int) { drawImage(gStaticImage, 0, 0); });
        endProgram();
      },
      ::testing::ExitedWithCode(0), "");
}

// ICONDIR + one 16-byte entry pointing at offset 22.
std::string iconFile(int width, int height, int bpp, const std::string& image) {
  // The offset 22 is the 6-byte directory header plus the 16-byte entry.
  return le16(0) + le16(1) + le16(1) + std::string{static_cast<char>(width), static_cast<char>(height), 0, 0} +
         le16(1) + le16(bpp) + le32(static_cast<std::uint32_t>(image.size())) + le32(22) + image;
}

// BITMAPINFOHEADER with the height doubled for the AND mask.
std::string dibHeader(int width, int height, int bpp, int coloursUsed = 0) {
  // The fields add up to the 40 bytes announced first: three of 4 bytes, two of 2 and six of 4.
  return le32(40) + le32(width) + le32(height * 2) + le16(1) + le16(bpp) + le32(0) + le32(0) + le32(0) + le32(0) +
         le32(coloursUsed) + le32(0);
}

// A 2 x 2 icon in each form; rows of the colour and the mask data are padded to 4 bytes.
std::string dib32() {
  std::string pixels = std::string(16, '\x7F');
  // The mask has one bit per pixel, so each row of 2 bits is padded to 4 bytes and two rows take
  // 8.
  std::string mask = std::string(8, '\0');
  return iconFile(2, 2, 32, dibHeader(2, 2, 32) + pixels + mask);
}

std::string dib24() {
  // Two pixels of 3 bytes make 6, padded with 2 to reach 8.
  std::string row = std::string(6, '\x40') + std::string(2, '\0');
  // The top bit masks out the first pixel of the first stored row, which is the bottom row, as DIB
  // rows run upwards.
  std::string mask = std::string("\x80\0\0\0\0\0\0\0", 8);
  return iconFile(2, 2, 24, dibHeader(2, 2, 24) + row + row + mask);
}

std::string dib8() {
  // Entries are stored as blue, green, red and a zero byte, so these are red and blue.
  std::string palette = le32(0x00FF0000) + le32(0x000000FF);
  std::string row = std::string("\x00\x01\x00\x00", 4);
  return iconFile(2, 2, 8, dibHeader(2, 2, 8, 2) + palette + row + row + std::string(8, '\0'));
}

std::string pngIcon() {
  // A filter byte and one opaque red pixel.
  std::string rows = std::string("\0\xFF\0\0\xFF", 5);
  return iconFile(1, 1, 32, harness::simplePng(1, 1, 8, 6, rows));
}

struct IconCase {
  const char* name;
  std::string bytes;  // empty name below: no file at all
  bool set;
};

class Icons : public Window, public ::testing::WithParamInterface<IconCase> {};

TEST_P(Icons, SetWhenReadableElseTheDefaultStays) {
  const IconCase& c = GetParam();
  // The "empty" case has no bytes either but needs its file, so the name decides.
  if (std::string(c.name) != "missing") harness::writeBytes(scratchFolder() + "icon32.ico", c.bytes);
  setWindowIcon("icon32.ico", windowHandle());
  EXPECT_EQ(platform::testing::graphicsCalls().iconSet, c.set) << c.name;
}

// The full dib32 file has 22 + 40 + 16 + 8 = 86 bytes; cut to 70, it ends halfway through the
// pixels. The huge size 0xFFFFFFF0 plus the offset 22 would wrap to 6 in 32 bits, so a plain
// 32-bit sum would seem to fit the file.
INSTANTIATE_TEST_SUITE_P(
    Files, Icons,
    ::testing::Values(IconCase{"32-bit DIB", dib32(), true}, IconCase{"24-bit DIB with mask", dib24(), true},
                      IconCase{"8-bit DIB", dib8(), true}, IconCase{"PNG entry", pngIcon(), true},
                      IconCase{"missing", "", false}, IconCase{"empty", "", false},
                      IconCase{"garbage", "this is not an icon file, just text", false},
                      IconCase{"no entries", le16(0) + le16(1) + le16(0), false},
                      IconCase{"entry past the end", dib32().substr(0, 70), false},
                      IconCase{"huge entry size", le16(0) + le16(1) + le16(1) + std::string(8, '\x20') +
                                                      le32(0xFFFFFFF0u) + le32(22), false},
                      IconCase{"bad PNG entry", iconFile(1, 1, 32, harness::pngSignature() + "junk"), false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
