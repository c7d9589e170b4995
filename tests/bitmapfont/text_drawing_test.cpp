// The three drawing passes through the platform's draw log and its frame read-back.
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/bitmapfont/font_fixture.h"

namespace {

using fontfixture::appendRecord;
using fontfixture::FontTest;

// "A" and "B" in all three layers (advances 10 and 8); the space (advance 5, height 30) and
// code 200 (advance 7) have faces only.
std::string layeredFile() {
  std::string file;
  for (int code : {'A', 'B'}) {
    const int advance = code == 'A' ? 10 : 8;
    // Shadow and border carry an advance of 0, so the steps of 10 and 8 seen in their passes can
    // come from the face record alone.
    appendRecord(file, code, "SHADOW", {1, 2, 0, 0, 0}, 0x0000FFFF);
    appendRecord(file, code, "BORDER", {-2, -2, 0, 0, 0}, 0x00FF00FF);
    // The face is drawn 2 wider than it advances, which lets the centring and line-width tests
    // tell the two measures apart.
    appendRecord(file, code, "FACE", {0, 0, advance + 2, 30, advance}, 0xFF0000FF);
  }
  appendRecord(file, ' ', "FACE", {0, 0, 5, 30, 5});
  appendRecord(file, 200, "FACE", {0, 0, 7, 30, 7});
  return file;
}

struct Draw {
  std::string glyph;  // layer letter + character, "fA" / "bA" / "sA"
  float x, y;
  int blend;
  // Compares the floats exactly, so expected positions must be values the pen arithmetic reaches
  // without rounding error.
  bool operator==(const Draw&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Draw& d) {
  return os << d.glyph << "@(" << d.x << "," << d.y << ")/" << d.blend;
}

class DrawingTest : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    loadBytes(font, layeredFile());
    // int{'A'} gives the list a single element type next to 200. Narrowed to char, 200 becomes the
    // "\xC8" used in the expected labels.
    for (int code : {int{'A'}, int{'B'}, int{' '}, 200}) {
      const std::string name(1, static_cast<char>(code));
      if (Image i = font.GetShadowImage(static_cast<std::uint8_t>(code))) names[imageSource(i)] = "s" + name;
      if (Image i = font.GetBorderImage(static_cast<std::uint8_t>(code))) names[imageSource(i)] = "b" + name;
      if (Image i = font.GetFaceImage(static_cast<std::uint8_t>(code))) names[imageSource(i)] = "f" + name;
    }
    // Three layers for each of two letters plus two lone faces make 8. The pictures of "A" and "B"
    // are identical within a layer, so this also checks that each loaded image has a source name
    // of its own; otherwise labels would overwrite each other.
    ASSERT_EQ(names.size(), 8u);
    // Recording starts after the load, and the base TearDown switches it off again.
    platform::testing::recordDraws(true);
  }

  std::vector<Draw> draws() const {
    std::vector<Draw> out;
    for (const auto& r : platform::testing::drawLog()) {
      const auto it = names.find(r.source);
      // An unknown source keeps its raw name, so an unexpected draw shows up in the failure
      // message instead of vanishing.
      out.push_back({it == names.end() ? r.source : it->second, r.x, r.y, r.blend});
    }
    return out;
  }

  // The draws of one layer, as (glyph, x, y).
  std::vector<Draw> layer(char which) const {
    std::vector<Draw> out;
    for (Draw d : draws()) {
      if (d.glyph[0] != which) continue;
      // The blend is cleared so that position tests can write 0 whatever mode the layer was drawn
      // in.
      d.blend = 0;
      out.push_back(d);
    }
    return out;
  }

  TBitmapFont font;
  // Maps an image's source name to its label in Draw::glyph.
  std::map<std::string, std::string> names;
};

TEST_F(DrawingTest, ShadowThenBorderThenFaceEachAdvancedByTheFaceWidthAndKerning) {
  font.Kerning.SetHKerning(1);
  font.DrawText("AB", 10, 20, 1, 0);
  // "B" stands at 10 + 10 + 1 = 21 in each pass. The layer offsets, such as (1, 2) for the shadow,
  // are not part of the logged position.
  const std::vector<Draw> expected = {{"sA", 10, 20, 3}, {"sB", 21, 20, 3}, {"bA", 10, 20, 3},
                                      {"bB", 21, 20, 3}, {"fA", 10, 20, 3}, {"fB", 21, 20, 3}};
  EXPECT_EQ(draws(), expected);
}

TEST_F(DrawingTest, ScaleStretchesTheAdvanceAndStaysAsItWas) {
  font.Kerning.SetHKerning(1);
  setDrawScale(2, 3);
  font.DrawText("AB", 10, 20, 1, 0);
  // The kerning is scaled along with the advance: 10 + (10 + 1) * 2 = 32. The vertical scale of 3
  // leaves a single line where it is.
  EXPECT_EQ(layer('f'), (std::vector<Draw>{{"fA", 10, 20, 0}, {"fB", 32, 20, 0}}));
  for (const auto& r : platform::testing::drawLog()) EXPECT_EQ(r.scaleX, 2);
  float sx = 0, sy = 0;
  getDrawScale(sx, sy);
  EXPECT_EQ(sx, 2);
  EXPECT_EQ(sy, 3);
}

TEST_F(DrawingTest, AGlyphWithoutALayerPictureNeitherDrawsNorAdvancesThatLayer) {
  // The literal is split because a hex escape takes in every hex digit that follows, and "A" is
  // one.
  font.DrawText("A B\xC8" "A", 0, 0, 1, 0);
  EXPECT_EQ(layer('f'), (std::vector<Draw>{{"fA", 0, 0, 0}, {"f ", 10, 0, 0}, {"fB", 15, 0, 0},
                                            {"f\xC8", 23, 0, 0}, {"fA", 30, 0, 0}}));
  // The border pass skips the space and code 200, so its later glyphs stand one advance left.
  EXPECT_EQ(layer('b'), (std::vector<Draw>{{"bA", 0, 0, 0}, {"bB", 10, 0, 0}, {"bA", 18, 0, 0}}));
}

TEST_F(DrawingTest, LineFeedStartsTheNextLineOneFontHeightPlusKerningLower) {
  font.Kerning.SetVKerning(2);
  font.DrawText("A\nB", 10, 20, 1, 0);
  for (char which : {'s', 'b', 'f'}) {
    const std::string a = std::string(1, which) + "A", b = std::string(1, which) + "B";
    // The second line starts at the original x, at 20 + 30 + 2 = 52, where 30 is the height of the
    // space glyph. The three passes each start again from the same pen.
    EXPECT_EQ(layer(which), (std::vector<Draw>{{a, 10, 20, 0}, {b, 10, 52, 0}})) << which;
  }
  platform::testing::clearDrawLog();
  // Centred, both lines move by half the width of "AB": 10 + 8 - 8 + 10 = 20, no glyph at 10.
  font.DrawText("A\nB", 10, 20, 1, 1);
  // The last glyph counts with its drawn width of 10, not its advance of 8. Half of the 20 is
  // taken off x, giving 0 for both lines, since the line feed does not split the measured width.
  EXPECT_EQ(layer('f'), (std::vector<Draw>{{"fA", 0, 20, 0}, {"fB", 0, 52, 0}}));
}

TEST_F(DrawingTest, LineFeedWithoutASpaceGlyphMovesByTheKerningOnly) {
  TBitmapFont bare;
  std::string file;
  appendRecord(file, 'A', "FACE", {0, 0, 12, 30, 10});
  loadBytes(bare, file);
  bare.Kerning.SetVKerning(4);
  setDrawScale(1, 2);
  // The log is shared by every font, so it is emptied before the draw whose entries are counted.
  platform::testing::clearDrawLog();
  bare.DrawText("A\nA", 10, 20, 1, 0);
  const auto& log = platform::testing::drawLog();
  ASSERT_EQ(log.size(), 2u);
  // The font height comes from the space, not from the 30 of "A", so it is 0 here: 20 + (0 + 4) *
  // 2 = 28, with the kerning stretched by the vertical scale.
  EXPECT_EQ(log[1].y, 28);
}

struct RotationCase {
  float degrees;
  float hkf;
  float bx, by;  // where "B" lands with "A" at the origin (100, 100)
};

void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.degrees << " degrees, kerning " << c.hkf; }

class RotationTest : public DrawingTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTest, GlyphsTurnAboutTheLineStart) {
  font.Kerning.SetHKerning(GetParam().hkf);
  setDrawRotation(GetParam().degrees);
  font.DrawText("AB", 100, 100, 1, 0);
  const std::vector<Draw> faces = layer('f');
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_FLOAT_EQ(faces[0].x, 100);
  EXPECT_FLOAT_EQ(faces[0].y, 100);
  // The turned positions go through sine and cosine, which are not exact at 90 or 180 degrees,
  // hence the tolerance.
  EXPECT_NEAR(faces[1].x, GetParam().bx, 1e-3);
  EXPECT_NEAR(faces[1].y, GetParam().by, 1e-3);
  EXPECT_EQ(getDrawRotation(), GetParam().degrees);
}

// "B" is 10 + kerning away from the start. At 90 degrees a step of 10 goes down the screen to
// (100, 110); with kerning -20 the step is -10 and goes up to (100, 90).
INSTANTIATE_TEST_SUITE_P(Angles, RotationTest,
                         ::testing::Values(RotationCase{0.005f, 0, 110, 100}, RotationCase{90, 0, 100, 110},
                                           RotationCase{180, 0, 90, 100},
                                           // a pen left of the start stays on its own side
                                           RotationCase{90, -20, 100, 90}, RotationCase{0, -20, 90, 100}));

struct BlendCase {
  int flag;
  int current;
  std::vector<int> layerBlends;  // shadow, border, face
};

void PrintTo(const BlendCase& c, std::ostream* os) { *os << "flag " << c.flag << " current " << c.current; }

class BlendTest : public DrawingTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, FlagOneUsesTheLayerModesAndTheModeIsRestored) {
  // Three different modes, so a layer drawn with another layer's mode would be noticed.
  font.SetShadowBlend(5);
  font.SetBorderBlend(2);
  font.SetFaceBlend(4);
  setBlendMode(GetParam().current);
  font.DrawText("A", 0, 0, GetParam().flag, 0);
  std::vector<int> blends;
  for (const Draw& d : draws()) blends.push_back(d.blend);
  EXPECT_EQ(blends, GetParam().layerBlends);
  EXPECT_EQ(getBlendMode(), GetParam().current);
}

// With flag 1 the current mode has no influence, even when it equals the border's own mode of 2.
// Flags 0 and 2 draw all three layers in the current mode.
INSTANTIATE_TEST_SUITE_P(Flags, BlendTest,
                         ::testing::Values(BlendCase{1, 3, {5, 2, 4}}, BlendCase{1, 2, {5, 2, 4}},
                                           BlendCase{0, 4, {4, 4, 4}}, BlendCase{2, 1, {1, 1, 1}}));

TEST_F(DrawingTest, DefaultModesDrawEveryLayerInAlphaMode) {
  // The defaults are read from a font that was never loaded, so they do not depend on any file.
  TBitmapFont fresh;
  EXPECT_EQ(fresh.GetShadowBlend(), 3);
  EXPECT_EQ(fresh.GetBorderBlend(), 3);
  EXPECT_EQ(fresh.GetFaceBlend(), 3);
  setBlendMode(4);
  font.DrawText("A", 0, 0, 1, 0);
  for (const Draw& d : draws()) EXPECT_EQ(d.blend, 3);
  EXPECT_EQ(getBlendMode(), 4);
}

TEST_F(DrawingTest, LayerSwitchesLeaveOutShadowAndBorderButNeverTheFace) {
  font.SetDrawShadow(0);
  font.DrawText("A", 0, 0, 1, 0);
  EXPECT_EQ(draws().size(), 2u);
  EXPECT_TRUE(layer('s').empty());
  platform::testing::clearDrawLog();
  font.SetDrawBorder(0);
  font.DrawText("A", 0, 0, 1, 0);
  // The shadow switch set earlier still holds for this second draw, which leaves just the face.
  EXPECT_EQ(draws(), (std::vector<Draw>{{"fA", 0, 0, 3}}));
}

TEST_F(DrawingTest, PixelRoundingSnapsFaceAndBorderButNotTheShadow) {
  font.PhisicalPixelRounding = 1;
  setDrawScale(1.3f, 1);
  font.DrawText("A", 10.4f, 20.6f, 1, 0);
  const auto& log = platform::testing::drawLog();
  // The entries follow the pass order: 0 is the shadow, 1 the border, 2 the face.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_FLOAT_EQ(log[0].x, 10.4f);  // shadow
  EXPECT_FLOAT_EQ(log[0].scaleX, 1.3f);
  for (int i : {1, 2}) {
    EXPECT_EQ(log[static_cast<std::size_t>(i)].x, 10);
    EXPECT_EQ(log[static_cast<std::size_t>(i)].y, 21);
    // The scale is corrected to 3 / 2 = 1.5 so that the picture covers whole pixels. The size that
    // counts is the 2 x 2 picture, not the drawn width of 12 in the record. Vertically 2 * 1 is
    // whole already, so that scale stays 1.
    EXPECT_FLOAT_EQ(log[static_cast<std::size_t>(i)].scaleX, 1.5f);  // 2 px * 1.3 = 2.6 -> 3 px
    EXPECT_FLOAT_EQ(log[static_cast<std::size_t>(i)].scaleY, 1);
  }
  float sx = 0, sy = 0;
  getDrawScale(sx, sy);
  EXPECT_FLOAT_EQ(sx, 1.3f);
  // The resolution must still be the 1024 x 768 the fixture opened, so rounding may not leave a
  // changed one behind.
  EXPECT_EQ(virtualResolutionWidth(), 1024);
  EXPECT_EQ(virtualResolutionHeight(), 768);
}

TEST_F(DrawingTest, MaxWidthBelowEveryGlyphPutsEachCharacterOnItsOwnLine) {
  font.Kerning.SetVKerning(2);
  font.DrawTextMaxWidth("ABA", 10, 20, 3, 1);
  // The first glyph is drawn although it is too wide, without an empty line before it. Each later
  // line is 30 + 2 = 32 lower: 20, 52, 84.
  EXPECT_EQ(layer('f'), (std::vector<Draw>{{"fA", 10, 20, 0}, {"fB", 10, 52, 0}, {"fA", 10, 84, 0}}));
  platform::testing::clearDrawLog();
  // Wide enough for "AB" (10 + 10 < 30 - 1) but not for another "A" (18 + 12 >= 29).
  font.DrawTextMaxWidth("ABA\nB", 10, 20, 30, 1);
  EXPECT_EQ(layer('f'),
            (std::vector<Draw>{{"fA", 10, 20, 0}, {"fB", 20, 20, 0}, {"fA", 10, 52, 0}, {"fB", 10, 84, 0}}));
}

TEST_F(DrawingTest, MaxWidthStopsBelowTheScreen) {
  // Lines at 720 and 750; the next would start at 780, below the 768 of the display.
  font.DrawTextMaxWidth("A\nA\nA", 0, 720, 1000, 1);
  EXPECT_EQ(layer('f'), (std::vector<Draw>{{"fA", 0, 720, 0}, {"fA", 0, 750, 0}}));
}

TEST(RoundingTest, HalvesGoAwayFromZero) {
  // Converting NaN or a double outside the int range to int is undefined in C++, so the last rows
  // fix the results: clamped to INT_MAX or INT_MIN, and 0 for NaN.
  const std::vector<std::pair<double, int>> cases = {
      {2.5, 3}, {-2.5, -3}, {2.4999, 2}, {-2.4999, -2}, {0, 0}, {0.5, 1}, {-0.5, -1}, {1e12, INT_MAX},
      {-1e12, INT_MIN}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(RoundToInt(value), expected) << value;
}

TEST(RotatePointTest, TinyAnglesCopyThePointAndOthersTurnByDistance) {
  const TDrawingPoint origin{5, 5};
  const TDrawingPoint off{8, 9};
  const TDrawingPoint same = RotatePoint(0.01f, off, origin);
  EXPECT_EQ(same.X, 8);
  EXPECT_EQ(same.Y, 9);
  // Only the distance counts for a point right of the origin: (3, 4) away is 5 along the angle.
  const TDrawingPoint turned = RotatePoint(90, off, origin);
  EXPECT_NEAR(turned.X, 5, 1e-5);
  EXPECT_NEAR(turned.Y, 10, 1e-5);
  // A point left of the origin counts as a negative distance: -5 along -90 degrees gives y = 5 +
  // (-5) * (-1) = 10.
  const TDrawingPoint back = RotatePoint(-90, {0, 5}, origin);
  EXPECT_NEAR(back.X, 5, 1e-5);
  EXPECT_NEAR(back.Y, 10, 1e-5);
}

// A hook that logs its calls and can take over, swap or throw.
class RecordingHook : public iTextRendererFXBase {
 public:
  explicit RecordingHook(std::string name) : name_(std::move(name)) {}
  int DrawTextBegin(TDrawTextAction& a) override { return note("begin:" + a.Text); }
  int DrawTextEnd(TDrawTextAction& a) override { return note("end:" + a.Text); }
  int DrawShadowChar(TDrawCharAction& a) override { return onChar(a); }
  int DrawBorderChar(TDrawCharAction& a) override { return onChar(a); }
  int DrawFaceChar(TDrawCharAction& a) override { return onChar(a); }

  // Must be set before the hook is used, since note() writes through it unchecked. The hook does
  // not own the vector, so several hooks can share one.
  std::vector<std::string>* calls = nullptr;
  // The sentinel is -2 because -1 is itself one of the codes the swap test hands over.
  int replaceWith = -2;  // -2 keeps the code
  bool handle = false;

 private:
  int note(const std::string& what) {
    calls->push_back(name_ + " " + what);
    return 0;
  }
  int onChar(TDrawCharAction& a) {
    // Logged before the swap below, so the entry shows the code the hook received. A missing font
    // adds a suffix, which makes the exact comparison of entries check the font pointer too.
    note(std::to_string(a.Status) + ":" + static_cast<char>(a.Char) + " scale " +
         std::to_string(static_cast<int>(a.CurrentScaleX)) + (a.font ? "" : " no font"));
    if (replaceWith != -2) a.Char = replaceWith;
    if (handle) a.Handled = 1;
    return 0;
  }
  std::string name_;
};

TEST_F(DrawingTest, HooksSeeEveryGlyphInChainOrderAndBeginEndOnlyOnTheFirst) {
  std::vector<std::string> calls;
  auto first = std::make_shared<RecordingHook>("one");
  auto second = std::make_shared<RecordingHook>("two");
  // One shared vector keeps the calls of both hooks in a single sequence, so their order relative
  // to each other can be compared.
  first->calls = second->calls = &calls;
  first->ChainFX = second;
  font.RenderFX = first;
  font.PhisicalPixelRounding = 1;  // hooks take precedence over rounding
  setDrawScale(2, 2);
  font.DrawText("A", 3.25f, 0, 1, 0);
  // The number is the action's Status: 4 in the shadow pass, 2 in the border pass, 1 in the face
  // pass. CurrentScaleX arrives as 0 for the shadow and as the set scale of 2 for the other two.
  const std::vector<std::string> expected = {"one begin:A",       "one 4:A scale 0", "two 4:A scale 0",
                                             "one 2:A scale 2", "two 2:A scale 2", "one 1:A scale 2",
                                             "two 1:A scale 2", "one end:A"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(draws().size(), 3u);
  // With rounding in effect the face and border would stand at 3 instead of 3.25.
  for (const Draw& d : draws()) EXPECT_FLOAT_EQ(d.x, 3.25f);
}

TEST_F(DrawingTest, AHookThatHandlesAGlyphStopsTheDefaultDrawButNotTheAdvance) {
  std::vector<std::string> calls;
  auto hook = std::make_shared<RecordingHook>("h");
  hook->calls = &calls;
  hook->handle = true;
  font.RenderFX = hook;
  font.DrawText("AB", 0, 0, 1, 0);
  EXPECT_TRUE(draws().empty());
  // One begin, two glyphs in three passes and one end make 8: a handled glyph does not cut the
  // text short.
  EXPECT_EQ(calls.size(), 8u);
}

struct SwapCase {
  int code;
  std::vector<Draw> faces;
};

void PrintTo(const SwapCase& c, std::ostream* os) { *os << "code " << c.code; }

class HookSwapTest : public DrawingTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(HookSwapTest, AHookMayDrawAnotherCodeButNoneOutsideTheTables) {
  std::vector<std::string> calls;
  auto hook = std::make_shared<RecordingHook>("h");
  hook->calls = &calls;
  hook->replaceWith = GetParam().code;
  font.RenderFX = hook;
  font.DrawText("AA", 0, 0, 1, 0);
  EXPECT_EQ(layer('f'), GetParam().faces);
}

// With 'B' swapped in, the second glyph stands at 8, not 10, so the advance follows the new code.
// -1 and 70000 fall outside the 256 entries and must not be used as an index.
INSTANTIATE_TEST_SUITE_P(Codes, HookSwapTest,
                         ::testing::Values(SwapCase{'B', {{"fB", 0, 0, 0}, {"fB", 8, 0, 0}}},
                                           SwapCase{'Z', {}},  // no glyph: nothing drawn, no advance
                                           SwapCase{-1, {}}, SwapCase{70000, {}}));

TEST_F(DrawingTest, AFontWithoutGlyphsDrawsNothing) {
  TBitmapFont empty;
  // Centring and the line feed are included because both need measures, a text width and a font
  // height, that this font cannot supply.
  empty.DrawText("AB\nC", 0, 0, 1, 1);
  empty.DrawTextMaxWidth("AB\nC", 0, 0, 100, 1);
  EXPECT_TRUE(platform::testing::drawLog().empty());
}

// Pixels: red 4 x 4 face at the pen, green 8 x 8 border 2 up-left, blue 8 x 8 shadow 3 down-right.
TEST_F(FontTest, TheThreeLayersLandAtTheirOffsetsOnScreen) {
  std::string file;
  appendRecord(file, 'A', "SHADOW", {3, 3, 8, 8, 6}, 0x0000FFFF, 8, 8);
  appendRecord(file, 'A', "BORDER", {-2, -2, 8, 8, 6}, 0x00FF00FF, 8, 8);
  appendRecord(file, 'A', "FACE", {0, 0, 4, 4, 6}, 0xFF0000FF, 4, 4);
  TBitmapFont font;
  loadBytes(font, file);
  // The advance of 6 plus 14 puts the second "A" 20 to the right, clear of the first one's shadow,
  // which ends at 110 while the next border starts at 118.
  font.Kerning.SetHKerning(14);  // 20 px per character
  setDrawColor(0, 0, 0);
  clearScreen();
  // The colour goes back to white before the text, as the pixels below are compared with the
  // pictures' own colours.
  setDrawColor(255, 255, 255);
  font.DrawText("AA", 100, 100, 1, 0);
  const platform::testing::Frame frame = platform::testing::readFrame();

  // The shift drops the alpha byte, leaving 0xRRGGBB.
  const auto rgb = [&](int x, int y) { return frame.pixel(x, y) >> 8; };
  // For the first "A" the border covers 98 to 105, the face 100 to 103 and the shadow 103 to 110
  // on both axes. The points sit on or near these edges, so an offset wrong by one pixel shows,
  // and the overlaps prove the order of the passes.
  for (int dx : {0, 20}) {
    EXPECT_EQ(rgb(101 + dx, 101), 0xFF0000u) << dx;  // face
    EXPECT_EQ(rgb(103 + dx, 103), 0xFF0000u) << dx;
    EXPECT_EQ(rgb(98 + dx, 98), 0x00FF00u) << dx;    // border only
    EXPECT_EQ(rgb(105 + dx, 104), 0x00FF00u) << dx;  // border over shadow
    EXPECT_EQ(rgb(110 + dx, 110), 0x0000FFu) << dx;  // shadow only
    EXPECT_EQ(rgb(97 + dx, 100), 0x000000u) << dx;
  }
  EXPECT_EQ(rgb(111, 111), 0x000000u);
}

}  // namespace
