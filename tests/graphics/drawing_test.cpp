// Drawing through the real renderer: blend modes, colour and alpha clamping, clips, mirroring, rotation.
#include <cmath>

#include "tests/graphics/graphics_support.h"
#include "tests/harness/harness.h"

namespace {

using namespace graphics_test;
using platform::testing::drawLog;
using platform::testing::Frame;

class Drawing : public harness::GameTest {};

TEST_F(Drawing, StartsInTheDocumentedState) {
  int r, g, b, x, y, w, h;
  float sx, sy;
  getDrawColor(r, g, b);
  getDrawScale(sx, sy);
  getViewport(x, y, w, h);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(getDrawAlpha(), 1.0f);
  EXPECT_EQ(getBlendMode(), 3);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(sy, 1.0f);
  EXPECT_EQ(getDrawRotation(), 0.0f);
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{0, 0, 1024, 768}));
  // The numbers just outside the valid range on either side; both must leave the current mode 3 in
  // place.
  setBlendMode(0);
  setBlendMode(6);
  EXPECT_EQ(getBlendMode(), 3) << "values outside 1..5 are ignored";
}

// The base is drawn solid first, then the probe in the mode under test.
struct BlendCase {
  const char* name;
  int mode;
  std::uint32_t texel;
  int colour;  // grey level of the draw colour
  float alpha;
  // For alpha 0.5 and colour 128 the red is 128 * 0.5 + 100 * 0.5, about 114. Light gives 100 + 64
  // = 164, and its blue, 200 + 64, stops at 255. Shade gives 100 * 128/255, about 50, and takes no
  // account of the alpha of 0.5.
  int r, g, b;  // expected over the base (100, 150, 200)
};

class BlendModes : public Drawing, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendModes, CombineWithWhatIsBelow) {
  const BlendCase& c = GetParam();
  Image base = solidImage(8, 8, 0x6496C8FF);
  Image probe = solidImage(4, 4, c.texel);
  Frame frame = harness::runFrames(1, [&](int) {
    // The base has to be solid, so that the pixels below the probe are exactly (100, 150, 200)
    // before the mode under test is set.
    setBlendMode(2);
    drawImage(base, 10, 10);
    setBlendMode(c.mode);
    setDrawColor(c.colour, c.colour, c.colour);
    setDrawAlpha(c.alpha);
    drawImage(probe, 12, 12);
  });
  // The probe covers 12 to 15 and the base 10 to 17, so (13, 13) shows the blend and (11, 11) the
  // bare base.
  EXPECT_TRUE(rgbNear(frame.pixel(13, 13), c.r, c.g, c.b)) << c.name;
  EXPECT_TRUE(rgbNear(frame.pixel(11, 11), 100, 150, 200)) << c.name << ": outside the probe";
}

// a = 128/255 from alpha 0.5; src = texel * 128/255.
INSTANTIATE_TEST_SUITE_P(
    Formulas, BlendModes,
    ::testing::Values(
        BlendCase{"solid ignores alpha", 2, 0xC8643280, 255, 0.3f, 200, 100, 50},
        BlendCase{"alpha at 0.5, colour 128", 3, 0xFFFFFFFF, 128, 0.5f, 114, 139, 164},
        BlendCase{"alpha times texel alpha", 3, 0xFFFFFF80, 255, 1.0f, 178, 203, 228},
        BlendCase{"light adds src * a", 4, 0xFFFFFFFF, 128, 0.5f, 164, 214, 255},
        BlendCase{"shade multiplies", 5, 0x808080FF, 255, 0.5f, 50, 75, 100},
        BlendCase{"mask draws alpha >= 128 unblended", 1, 0xC8643280, 255, 0.2f, 200, 100, 50},
        BlendCase{"mask skips alpha < 128", 1, 0xC864327F, 255, 1.0f, 100, 150, 200}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct ClampCase {
  int r, g, b;
  float alpha;
  int storedR, storedG, storedB;
  int shownR, shownG, shownB;  // over black
};

class Clamping : public Drawing, public ::testing::WithParamInterface<ClampCase> {};

// Colours are limited to 0..255 when they are set, so they read back changed: 256 as 255 and -32
// as 0. The alpha is kept as given and limited only while drawing, so 1.5 reads back as 1.5 but
// draws like 1, and -0.5 draws nothing.
TEST_P(Clamping, ColourWhenSetAlphaWhenDrawn) {
  const ClampCase& c = GetParam();
  setDrawColor(c.r, c.g, c.b);
  setDrawAlpha(c.alpha);
  int r, g, b;
  getDrawColor(r, g, b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{c.storedR, c.storedG, c.storedB}));
  EXPECT_EQ(getDrawAlpha(), c.alpha) << "the alpha reads back as set";
  // A white picture takes on exactly the draw colour, so the pixel on screen can be compared with
  // the stored values.
  Image white = solidImage(4, 4, 0xFFFFFFFF);
  Frame frame = harness::runFrames(1, [&](int) { drawImage(white, 20, 20); });
  EXPECT_TRUE(rgbNear(frame.pixel(21, 21), c.shownR, c.shownG, c.shownB));
}

INSTANTIATE_TEST_SUITE_P(FadeEnds, Clamping,
                         ::testing::Values(ClampCase{256, 256, 256, 1.0f, 255, 255, 255, 255, 255, 255},
                                           ClampCase{-32, -32, -32, 1.0f, 0, 0, 0, 0, 0, 0},
                                           ClampCase{256, -32, 128, 1.5f, 255, 0, 128, 255, 0, 128},
                                           ClampCase{255, 255, 255, -0.5f, 255, 255, 255, 0, 0, 0}));

// A draw that cannot show anything is still logged, with the reason it was skipped. The checks go
// by position in the log, so a draw added in between shifts the indices.
TEST_F(Drawing, InvisibleDrawsNeverReachTheRenderer) {
  Image white = solidImage(2, 2, 0xFFFFFFFF);
  platform::testing::recordDraws(true);
  setDrawAlpha(-0.5f);
  drawImage(white, 0, 0);
  setBlendMode(2);
  drawImage(white, 0, 0);  // solid ignores the alpha
  setBlendMode(3);
  setDrawAlpha(1);
  // The picture has only frame 0; asking for frame 1 is skipped, not replaced by another frame.
  drawImage(white, 0, 0, 1);
  drawImage(nullptr, 0, 0);
  // One zero factor is enough, even with the other at 1.
  setDrawScale(0, 1);
  drawImage(white, 0, 0);
  ASSERT_EQ(drawLog().size(), 5u);
  EXPECT_EQ(drawLog()[0].skipReason, "alpha");
  EXPECT_EQ(drawLog()[0].alphaSet, -0.5f);
  EXPECT_FALSE(drawLog()[1].skipped);
  EXPECT_EQ(drawLog()[2].skipReason, "frame");
  EXPECT_EQ(drawLog()[3].skipReason, "none");
  EXPECT_EQ(drawLog()[4].skipReason, "scale");
}

// A full-screen solid draw through a clip: which columns of row 100 change.
struct ClipCase {
  int x, y, w, h;
  // Counted inclusively and cut to the screen: x 1000 with width 26 would reach 1025 but ends at
  // 1023, and x -50 with width 151 ends at 100.
  int firstLit, lastLit;  // -1: nothing drawn
};

class Clips : public Drawing, public ::testing::WithParamInterface<ClipCase> {};

// A width of zero or less and a clip wholly past the right edge let nothing through, and the log
// has to mark that draw as skipped.
TEST_P(Clips, LimitDrawingWithoutMovingTheOrigin) {
  const ClipCase& c = GetParam();
  Image white = solidImage(1024, 768, 0xFFFFFFFF);
  platform::testing::recordDraws(true);
  Frame frame = harness::runFrames(1, [&](int) {
    setBlendMode(2);
    setViewport(c.x, c.y, c.w, c.h);
    drawImage(white, 0, 0);
  });
  ASSERT_EQ(drawLog().size(), 1u);
  EXPECT_EQ(drawLog()[0].skipped, c.firstLit < 0);
  // The columns lie on and beside the edges used by the clips, so an edge off by one is noticed.
  for (int x : {0, 1, 99, 100, 101, 1000, 1001, 1022, 1023}) {
    bool lit = c.firstLit >= 0 && x >= c.firstLit && x <= c.lastLit;
    EXPECT_EQ(red(frame.pixel(x, 100)), lit ? 255 : 0) << "column " << x;
  }
  // What the clip let through keeps the image's own placement.
  if (c.firstLit >= 0) {
    // Row 99 is lit when the clip starts at y 0 and dark when it starts at 100, which checks the
    // upper edge as well.
    EXPECT_EQ(red(frame.pixel(c.firstLit, 99)), c.y <= 99 ? 255 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(LoadingBarAndEdges, Clips,
                         ::testing::Values(ClipCase{0, 0, 1024, 768, 0, 1023},   // the full screen
                                           ClipCase{100, 100, 1, 1, 100, 100},  // one pixel
                                           ClipCase{100, 0, 0, 768, -1, -1},    // width 0
                                           ClipCase{100, 0, -213, 768, -1, -1}, // negative width
                                           ClipCase{1000, 0, 26, 768, 1000, 1023},
                                           ClipCase{1026, 0, 50, 768, -1, -1},  // past x 1024
                                           ClipCase{-50, 0, 151, 768, 0, 100}));

struct MirrorCase {
  float sx, sy;
  int x, y;  // where texel (0, 0) of a 4 x 2 picture lands when drawn at (100, 50)
  int stepX, stepY;
};

class Mirroring : public Drawing, public ::testing::WithParamInterface<MirrorCase> {};

// The handle is a corner between pixels, not a pixel. Mirrored at x 100, texel 0 therefore fills
// column 99, texel 1 column 98 and so on, without a gap or an overlap at 100.
TEST_P(Mirroring, NegativeScaleMirrorsAboutTheHandle) {
  const MirrorCase& c = GetParam();
  std::vector<std::uint32_t> pixels;
  for (int v = 0; v < 2; ++v) {
    // Red tells the column (40, 80, 120, 160) and green the row (60, 180), so each of the eight
    // texels can be recognised by its colour.
    for (int u = 0; u < 4; ++u) pixels.push_back(std::uint32_t(40 + 40 * u) << 24 | std::uint32_t(60 + 120 * v) << 16 | 0xFF);
  }
  Image picture = imageOf(4, 2, pixels);
  Frame frame = harness::runFrames(1, [&](int) {
    setBlendMode(2);
    setDrawScale(c.sx, c.sy);
    drawImage(picture, 100, 50);
  });
  for (int v = 0; v < 2; ++v) {
    for (int u = 0; u < 4; ++u) {
      // Starts where texel (0, 0) lands and walks in the direction of the scale's sign, so the
      // same loop checks all four mirrorings.
      std::uint32_t p = frame.pixel(c.x + u * c.stepX, c.y + v * c.stepY);
      EXPECT_EQ(red(p), 40 + 40 * u) << "texel " << u << "," << v;
      EXPECT_EQ(green(p), 60 + 120 * v) << "texel " << u << "," << v;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(TopLeftHandle, Mirroring,
                         ::testing::Values(MirrorCase{1, 1, 100, 50, 1, 1}, MirrorCase{-1, 1, 99, 50, -1, 1},
                                           MirrorCase{1, -1, 100, 49, 1, -1}, MirrorCase{-1, -1, 99, 49, -1, -1}));

TEST_F(Drawing, ZeroScaleDrawsNothing) {
  Image white = solidImage(8, 8, 0xFFFFFFFF);
  // Either factor alone at zero has to suppress the draw.
  for (auto [sx, sy] : {std::pair{0.0f, 1.0f}, std::pair{1.0f, 0.0f}}) {
    Frame frame = harness::runFrames(1, [&](int) {
      setDrawScale(sx, sy);
      drawImage(white, 10, 10);
    });
    EXPECT_EQ(red(frame.pixel(10, 10)), 0);
  }
}

TEST_F(Drawing, RotationTurnsClockwiseAboutTheHandle) {
  // A 4 x 2 bar with its handle on texel (1, 0)'s top-left corner, turned a quarter clockwise:
  // right becomes down, down becomes left.
  Image bar = solidImage(4, 2, 0xFFFFFFFF);
  // The handle is the point that stays at (200, 200); the texels left of it end up above that
  // point after the turn, and those right of it below.
  setImageHandle(bar, 1, 0);
  platform::testing::recordDraws(true);
  // 450 and -270 are the same quarter turn as 90, so all three must fill the same pixels.
  for (float degrees : {90.0f, 450.0f, -270.0f}) {
    Frame frame = harness::runFrames(1, [&](int) {
      setDrawRotation(degrees);
      drawImage(bar, 200, 200);
    });
    // A clockwise turn takes an offset (x, y) to (-y, x). Texel (2, 0) spans 1 to 2 across and 0
    // to 1 down from the handle; turned, it spans -1 to 0 across and 1 to 2 down, which is pixel
    // (199, 201).
    EXPECT_EQ(red(frame.pixel(199, 201)), 255) << degrees;  // texel (2, 0)
    EXPECT_EQ(red(frame.pixel(198, 199)), 255) << degrees;  // texel (0, 1)
    EXPECT_EQ(red(frame.pixel(198, 202)), 255) << degrees;  // texel (3, 1)
    EXPECT_EQ(red(frame.pixel(201, 200)), 0) << degrees << ": the unturned bar's place";
    EXPECT_EQ(red(frame.pixel(200, 201)), 0) << degrees;
  }
  ASSERT_EQ(drawLog().size(), 3u);
  // Index 1 is the second angle of the loop, which shows that the log does not reduce it to 90.
  EXPECT_EQ(drawLog()[1].rotation, 450.0f) << "the log keeps the angle as set";
  EXPECT_EQ(drawLog()[1].handleX, 1.0f);
}

TEST_F(Drawing, ImagesSurviveAFullScreenSwitch) {
  Image white = solidImage(4, 4, 0xFFFFFFFF);
  // The picture is drawn once before the switch, so it has already been in use when the graphics
  // are opened anew.
  harness::runFrames(1, [&](int) { drawImage(white, 0, 0); });
  // Depth 32 asks for full screen and depth 0 for a window. Both calls reopen the graphics, and
  // the picture made before them must still draw afterwards.
  openGraphics(1024, 768, 32, 60, 0);
  EXPECT_EQ(isFullscreen(), 1);
  openGraphics(1024, 768, 0, 60, 0);
  EXPECT_EQ(isFullscreen(), 0);
  Frame frame = harness::runFrames(1, [&](int) { drawImage(white, 30, 30); });
  EXPECT_EQ(red(frame.pixel(31, 31)), 255);
  EXPECT_EQ(platform::testing::graphicsCalls().openCount, 2);
}

}  // namespace
