// Loading PNG and JPEG pictures from paths and from the middle of streams; the load mask.
#include <filesystem>

#include "tests/graphics/graphics_support.h"
#include "tests/harness/harness.h"

namespace {

using namespace graphics_test;
using harness::pngChunk;
using harness::pngHeader;
using harness::pngSignature;
using harness::simplePng;
using harness::zlibStored;

class ImageLoading : public FilesTest {};

// Packs the R, G, B, A bytes read back into 0xRRGGBBAA, the form the expectations are written in.
// Each byte is widened before its shift, since a plain int would overflow for a red of 128 or more
// shifted by 24. If no pixels can be read back, the result is empty and the comparison fails.
std::vector<std::uint32_t> pixelsOf(const Image& image) {
  std::vector<std::uint8_t> bytes = platform::testing::readImagePixels(image);
  std::vector<std::uint32_t> pixels;
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
    pixels.push_back(std::uint32_t{bytes[i]} << 24 | std::uint32_t{bytes[i + 1]} << 16 | std::uint32_t{bytes[i + 2]} << 8 |
                     bytes[i + 3]);
  }
  return pixels;
}

// Takes ints so that samples above 127 need no casts and zero bytes survive; a plain string
// literal would end at its first zero.
std::string bytesOf(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// Each row is a filter byte 0 and the samples.
const std::string kRgbBlackRed = bytesOf({0, 0, 0, 0, 255, 0, 0});
// Two entries: index 0 is black, index 1 is green.
const std::string kPalette = pngChunk("PLTE", bytesOf({0, 0, 0, 0, 255, 0}));

// One picture a single row high: the test takes the expected width from the number of pixels.
struct PngCase {
  const char* name;
  std::string png;
  int flags;
  std::vector<std::uint32_t> pixels;
};

class PngFromPath : public ImageLoading, public ::testing::WithParamInterface<PngCase> {};

TEST_P(PngFromPath, DecodesToRgbaAndMasksOnlyPicturesWithoutAlpha) {
  Image image = loadImage(put("picture.png", GetParam().png), GetParam().flags);
  ASSERT_TRUE(image) << GetParam().name;
  EXPECT_EQ(imageWidth(image), static_cast<int>(GetParam().pixels.size()));
  EXPECT_EQ(imageHeight(image), 1);
  EXPECT_EQ(pixelsOf(image), GetParam().pixels) << GetParam().name;
  EXPECT_EQ(imageSource(image), "picture.png");
}

// The three-channel row is black then red. Flags -1 and 1 have the lowest bit set and turn the
// black into 0x00000000; 0 and 2 lack it and leave 0x000000FF. Alpha in the file, even from tRNS,
// switches masking off: its 100 becomes the 0x64 of the green. A 16-bit grey keeps its high byte,
// so 0x80FF gives 0x80. The 1-bit row 0x80 holds bits 1 and 0, white and then a black that is
// masked.
INSTANTIATE_TEST_SUITE_P(
    Formats, PngFromPath,
    ::testing::Values(
        PngCase{"rgb default", simplePng(2, 1, 8, 2, kRgbBlackRed), -1, {0x00000000, 0xFF0000FF}},
        PngCase{"rgb plain", simplePng(2, 1, 8, 2, kRgbBlackRed), 0, {0x000000FF, 0xFF0000FF}},
        PngCase{"rgb mask bit", simplePng(2, 1, 8, 2, kRgbBlackRed), 1, {0x00000000, 0xFF0000FF}},
        PngCase{"rgb filter only", simplePng(2, 1, 8, 2, kRgbBlackRed), 2, {0x000000FF, 0xFF0000FF}},
        PngCase{"rgba keeps black", simplePng(2, 1, 8, 6, bytesOf({0, 0, 0, 0, 255, 9, 9, 9, 128})), -1,
                {0x000000FF, 0x09090980}},
        PngCase{"palette masked", simplePng(2, 1, 8, 3, bytesOf({0, 0, 1}), kPalette), -1, {0x00000000, 0x00FF00FF}},
        PngCase{"palette with tRNS keeps black",
                simplePng(2, 1, 8, 3, bytesOf({0, 0, 1}), kPalette + pngChunk("tRNS", bytesOf({255, 100}))), -1,
                {0x000000FF, 0x00FF0064}},
        PngCase{"grey 16 bit strips", simplePng(1, 1, 16, 0, bytesOf({0, 0x80, 0xFF})), -1, {0x808080FF}},
        PngCase{"grey 1 bit expands", simplePng(2, 1, 1, 0, bytesOf({0, 0x80})), -1, {0xFFFFFFFF, 0x00000000}},
        PngCase{"grey alpha", simplePng(1, 1, 8, 4, bytesOf({0, 0, 77})), -1, {0x0000004D}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ImageLoading, JpegDecodesAndLosesExactBlackUnderTheMask) {
  // 32 x 16: left MCU black, right MCU one colour, so both decode without bleeding.
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 32; ++x) {
      bool right = x >= 16;
      rgb.insert(rgb.end(), {std::uint8_t(right ? 200 : 0), std::uint8_t(right ? 60 : 0), std::uint8_t(right ? 40 : 0)});
    }
  }
  std::string file = put("story.jpg", harness::encodeJpeg(32, 16, rgb));
  Image masked = loadImage(file, -1);
  Image plain = loadImage(file, 0);
  ASSERT_TRUE(masked);
  ASSERT_TRUE(plain);
  EXPECT_EQ(imageWidth(masked), 32);
  EXPECT_EQ(imageHeight(masked), 16);
  // Row 4, column 4 lies well inside the black half. The mask takes only exact black, so this also
  // needs the decoder to give back pure zeros there.
  EXPECT_EQ(pixelsOf(masked)[4 * 32 + 4], 0x00000000u);
  EXPECT_EQ(pixelsOf(plain)[4 * 32 + 4], 0x000000FFu);
  std::uint32_t coloured = pixelsOf(masked)[4 * 32 + 24];
  // JPEG is lossy, hence the wider tolerance of 6; the alpha below must still be exactly 255.
  EXPECT_TRUE(rgbNear(coloured, 200, 60, 40, 6));
  EXPECT_EQ(coloured & 0xFF, 0xFFu);
}

TEST_F(ImageLoading, BytesNotTheNameTellTheFormat) {
  EXPECT_TRUE(loadImage(put("named.jpg", simplePng(2, 1, 8, 2, kRgbBlackRed))));
  EXPECT_FALSE(loadImage(put("text.png", "not a picture at all")));
  EXPECT_FALSE(loadImage(put("empty.png", "")));
  // Begins as a JPEG does but stops inside the first segment. The length 10 is given because the
  // bytes contain a zero.
  EXPECT_FALSE(loadImage(put("cut.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10))));
  // On some systems a folder can be opened like a file and fails only when read.
  std::filesystem::create_directories(scratchFolder() + "folder.png");
  EXPECT_FALSE(loadImage("folder.png"));
  EXPECT_FALSE(loadImage("missing.png"));
  EXPECT_FALSE(loadImage(""));
}

// A font file holds its glyph pictures back to back with other data around them.
TEST_F(ImageLoading, StreamPictureLeavesThePositionBehindIend) {
  // The compressed data is split over two IDAT chunks, which the decoder must join, and a tEXt
  // chunk stands between them and IEND, which it must step over.
  std::string idat = zlibStored(kRgbBlackRed);
  std::string png = pngSignature() + pngHeader(2, 1, 8, 2) + pngChunk("IDAT", idat.substr(0, 5)) +
                    pngChunk("IDAT", idat.substr(5)) + pngChunk("tEXt", std::string("k\0v", 3)) + pngChunk("IEND", "");
  Stream stream = openMemoryStream("HEAD" + png + "TRAILING");
  stream->Seek(4);
  Image image = loadImage(stream, 0);
  ASSERT_TRUE(image);
  EXPECT_EQ(pixelsOf(image), (std::vector<std::uint32_t>{0x000000FF, 0xFF0000FF}));
  // The first byte of TRAILING, so a following picture or field can be read without seeking.
  EXPECT_EQ(stream->Pos(), 4 + png.size());
  EXPECT_EQ(imageSource(image), "stream@4");
  EXPECT_EQ(stream->ReadString(8), "TRAILING");
}

struct StreamFailure {
  const char* name;
  std::string bytes;
  std::size_t start;
  std::size_t positionAfter;  // npos: the end of the bytes
};

class StreamFailures : public ImageLoading, public ::testing::WithParamInterface<StreamFailure> {};

TEST_P(StreamFailures, GiveNoneAndAKnownPosition) {
  const StreamFailure& c = GetParam();
  // Both loaders must keep the same rule; each gets a fresh stream because a load moves the
  // position.
  for (bool asPixmap : {false, true}) {
    Stream stream = openMemoryStream(c.bytes);
    stream->Seek(c.start);
    bool loaded = asPixmap ? loadPixmap(stream) != nullptr : loadImage(stream) != nullptr;
    EXPECT_FALSE(loaded) << c.name;
    EXPECT_EQ(stream->Pos(), c.positionAfter == std::string::npos ? c.bytes.size() : c.positionAfter) << c.name;
  }
}

// Built from kRgbBlackRed, so it has to stay below it: globals in one file are initialised in the
// order they are defined.
const std::string kGood = simplePng(2, 1, 8, 2, kRgbBlackRed);
// The chunks are well formed, so the picture's end can be found although its data is no zlib
// stream.
const std::string kBadData = pngSignature() + pngHeader(2, 1, 8, 2) + pngChunk("IDAT", "garbage!") + pngChunk("IEND", "");
// Claims far more data than follows; added to a 32-bit position, such a length would wrap around.
const std::string kHugeLength = pngSignature() + pngHeader(2, 1, 8, 2) + harness::be32(0xFFFFFFF0u) + "IDAT" + "xyz";

// Without a signature the position stays at the start. Once the bytes run out or a length
// overshoots, it goes to the end, past "tail" too. Sound framing leaves it right before "tail".
// Cutting 20 bytes removes the 12 of IEND and 8 more from the chunk before it.
INSTANTIATE_TEST_SUITE_P(
    Positions, StreamFailures,
    ::testing::Values(StreamFailure{"bad signature", "xx" + kGood, 1, 1},
                      StreamFailure{"not a picture", "hello world, no png", 3, 3},
                      StreamFailure{"cut inside the data", kGood.substr(0, kGood.size() - 20), 0, std::string::npos},
                      StreamFailure{"cut inside the signature", "ab" + kGood.substr(0, 5), 2, std::string::npos},
                      StreamFailure{"corrupt chunk length", kHugeLength + "tail", 0, std::string::npos},
                      StreamFailure{"undecodable but framed", kBadData + "tail", 0, kBadData.size()}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ImageLoading, PixmapsFromStreamsAndMasks) {
  Stream stream = openMemoryStream(kGood);
  Pixmap pixmap = loadPixmap(stream);
  ASSERT_TRUE(pixmap);
  EXPECT_EQ(stream->Pos(), kGood.size());
  EXPECT_EQ(pixmap->ReadPixel(0, 0), 0x000000FFu) << "a pixmap is never masked at load";
  Pixmap masked = maskPixmap(pixmap, 255, 0, 0);
  EXPECT_EQ(masked->ReadPixel(1, 0), 0xFF000000u);
  EXPECT_EQ(pixmap->ReadPixel(1, 0), 0xFF0000FFu) << "the source stays as it was";
  // Even with -1 the black stays opaque here, unlike in the RGB file, and the red made transparent
  // keeps its colour under alpha 0.
  Image image = loadImage(masked, -1);
  ASSERT_TRUE(image);
  EXPECT_EQ(pixelsOf(image), (std::vector<std::uint32_t>{0x000000FF, 0xFF000000}));
}

}  // namespace
