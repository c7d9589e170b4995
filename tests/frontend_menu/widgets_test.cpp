// Buttons, slider knobs and paragraph text: hit boxes, gates, consumed clicks, dimming, glow.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/images.h"
#include "frontend/widgets.h"
#include "platform/graphics.h"
#include "tests/frontend_menu/menu_fixture.h"

using namespace platform::testing;

namespace {

// An opaque picture of the given size, centred, standing in for a generated one.
void useImage(TBild& picture, int w, int h) {
  picture.Unload();
  picture.url = "";
  // The draw log names a created image by its size, as in "created 160x52"; the tests find their
  // draws by that text, so each picture here needs a size of its own.
  picture.data = createImage(w, h);
  Pixmap pixels = lockImage(picture.data);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels->WritePixel(x, y, 0x808080FF);
  unlockImage(picture.data);
  // The size is set by hand because nothing is read from disk, and the expected hit box edges are
  // worked out from it.
  picture.W = static_cast<float>(w);
  picture.H = static_cast<float>(h);
  picture.isLoaded = 1;
  picture.Center();
}

// Replaces one button, one knob and a small picture with images of known size, so that hit box
// edges and draw records can be predicted.
class Widgets : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    useImage(imgButton[3], 160, 52);
    useImage(imgKnob[10], 24, 40);
    useImage(imgColl3, 4, 4);
    recordDraws(true);
  }
  void TearDown() override {
    // The next test loads the generated pictures again.
    for (TBild* p : {&imgButton[3], &imgKnob[10], &imgColl3}) p->Unload();
    MenuTest::TearDown();
  }
  // Returns a reference into the draw log, so use it before the log is cleared or grows. When
  // nothing matches, the test is marked failed and an empty record is returned, which lets the
  // caller carry on without a bad reference.
  const DrawRecord& firstDrawOf(const std::string& source) {
    for (const auto& d : drawLog())
      if (d.source == source) return d;
    static DrawRecord none;
    ADD_FAILURE() << "no draw of " << source;
    return none;
  }
};

// popup goes into gStatePopup. The expected codes are 0 for no contact, 2 for hovered and 3 for
// clicked.
struct HitCase {
  int mx, my, popup, expected;
};

class ButtonHitBox : public Widgets, public ::testing::WithParamInterface<HitCase> {};

// The picture is 160 by 52, so its half size is 80 by 26. Across, the pointer must be less than 80
// away: 433 is 79 left and hits, 432 is 80 and misses. Down, the limit is 24, two less than the
// half height: 461 hits and 460 misses. With popup 103 the left limit shrinks to 72, so 441 hits
// and 440 misses.
TEST_P(ButtonHitBox, IsStrictAndNarrowerInTheManager) {
  const HitCase& c = GetParam();
  gMouseX = c.mx;
  gMouseY = c.my;
  gStatePopup = c.popup;
  EXPECT_EQ(button(512, 484, 3, 1, "ok"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Edges, ButtonHitBox,
                         ::testing::Values(HitCase{432, 484, 0, 0}, HitCase{433, 484, 0, 2}, HitCase{591, 484, 0, 2},
                                           HitCase{592, 484, 0, 0}, HitCase{512, 460, 0, 0}, HitCase{512, 461, 0, 2},
                                           HitCase{512, 507, 0, 2}, HitCase{512, 508, 0, 0},
                                           HitCase{440, 484, 103, 0}, HitCase{441, 484, 103, 2}));

struct GateCase {
  const char* name;
  int layer, popupLayer, fadeState, paused, count;
  int expected;  // with a press under the pointer
  int shade;     // red of the button's draw
};

class ButtonGates : public Widgets, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ButtonGates, ReactOnlyWhenLiveAndDimOnlyOffLayer) {
  const GateCase& c = GetParam();
  gPopupLayer = c.popupLayer;
  gFadeState = c.fadeState;
  gPaused = c.paused;
  gRunPopup = c.count;
  gMouseX = 512;
  gMouseY = 484;
  gMouseHit = 1;
  setDrawAlpha(0.8f);
  EXPECT_EQ(button(512, 484, 3, c.layer, "ok"), c.expected);
  // Only a button that returns 3 consumes the press; an inert one must leave it for others.
  EXPECT_EQ(gMouseHit, c.expected == 3 ? 0 : 1);
  EXPECT_EQ(firstDrawOf("created 160x52").r, c.shade);
  int r, g, b;
  getDrawColor(r, g, b);
  // Colour and alpha must come back even after a dimmed draw, or whatever is drawn next would
  // inherit them.
  EXPECT_EQ(r, 255);
  EXPECT_FLOAT_EQ(getDrawAlpha(), 0.8f);
}

// Being inert and being dim are separate. A count strictly between 0 and 16, a fade-out or a pause
// stops the reaction but keeps full brightness; a layer that differs from gPopupLayer does both,
// giving shade 127. Count 0 is live as well as 16, which covers plain screens and the last closing
// frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonGates,
    ::testing::Values(GateCase{"Screen", 1, 1, 1, -1, 0, 3, 255}, GateCase{"PopupOpen", 2, 2, 1, -1, 16, 3, 255},
                      GateCase{"PopupClosingLastFrame", 2, 2, 1, -1, 0, 3, 255},
                      GateCase{"PopupOpening", 2, 2, 1, -1, 5, 0, 255},
                      GateCase{"ScreenBehindPopup", 1, 2, 1, -1, 16, 0, 127},
                      GateCase{"DeadLayer", 0, 1, 1, -1, 0, 0, 127}, GateCase{"MinusLayer", -1, 1, 1, -1, 0, 0, 127},
                      GateCase{"FadeOut", 1, 1, 2, -1, 0, 0, 255}, GateCase{"Paused", 1, 1, 1, 1, 0, 0, 255}),
    [](const auto& info) { return std::string(info.param.name); });

// The pointer at 512 lies in both boxes, as the second centre is only 8 pixels away. The first
// call clears gMouseHit, so the second sees a mere hover and returns 2. Call order therefore
// decides who gets a click.
TEST_F(Widgets, TheFirstOfTwoButtonsUnderOneClickTakesItWithItsSound) {
  initSounds();
  gMouseX = 512;
  gMouseY = 484;
  gMouseHit = 1;
  EXPECT_EQ(button(512, 484, 3, 1, "a"), 3);
  EXPECT_EQ(gMouseHit, 0);
  EXPECT_EQ(gSfxPlayed[13], gSoundOk);
  EXPECT_EQ(button(520, 484, 3, 1, "b"), 2);
}

// Hovering draws the plate twice: once normally and once more with blend mode 4 at a faint alpha.
// Blend mode and alpha return to their earlier values, but the scale does not: 2 goes in, the
// plate is drawn at 1, and 1 is what remains.
TEST_F(Widgets, AHoveredButtonGlowsAdditivelyAndLeavesTheStateAsFound) {
  gMouseX = 512;
  gMouseY = 484;
  setDrawAlpha(0.8f);
  setDrawScale(2, 2);
  EXPECT_EQ(button(512, 484, 3, 1, ""), 2);
  std::vector<DrawRecord> plates;
  for (const auto& d : drawLog())
    if (d.source == "created 160x52") plates.push_back(d);
  ASSERT_EQ(plates.size(), 2u);
  EXPECT_EQ(plates[0].blend, 3);
  EXPECT_FLOAT_EQ(plates[0].scaleX, 1);
  EXPECT_EQ(plates[1].blend, 4);
  EXPECT_NEAR(plates[1].alphaSet, 0.12f, 1e-6);
  EXPECT_EQ(getBlendMode(), 3);
  EXPECT_FLOAT_EQ(getDrawAlpha(), 0.8f);
  float sx, sy;
  getDrawScale(sx, sy);
  EXPECT_FLOAT_EQ(sx, 1);
}

TEST_F(Widgets, AnUnloadedButtonNeverReacts) {
  imgButton[3].Unload();
  // With strict edges, a zero size leaves no point inside the box, not even the centre where the
  // pointer is.
  imgButton[3].W = imgButton[3].H = 0;
  gMouseX = 512;
  gMouseY = 484;
  gMouseHit = 1;
  EXPECT_EQ(button(512, 484, 3, 1, "ok"), 0);
  EXPECT_EQ(button(512, 484, 99, 1, "ok"), 0);
  EXPECT_EQ(gMouseHit, 1);
}

// mx, hit, down, count and layer are inputs. The knob returns 0 for untouched, 2 for hovered, 3
// for pressed and 4 for held.
struct KnobCase {
  const char* name;
  int mx, hit, down, count, layer;
  int expected;
};

class KnobStates : public Widgets, public ::testing::WithParamInterface<KnobCase> {};

// Unlike a button, a knob still reacts at count 5, half way through an opening. Results 3 and 4
// both clear gMouseHit.
TEST_P(KnobStates, IgnoreThePopupCount) {
  const KnobCase& c = GetParam();
  gPopupLayer = 2;
  gRunPopup = c.count;
  gMouseX = c.mx;
  gMouseY = 387;
  gMouseHit = c.hit;
  gMouseDown = c.down;
  EXPECT_EQ(sliderKnob(500, 387, 10, c.layer), c.expected);
  EXPECT_EQ(gMouseHit, c.expected >= 3 ? 0 : c.hit);
}

// The knob is 24 wide, so 510 is within its half width of 12 and 515 is outside. HeldAfterPress
// returns 4 without a fresh press, on the held button alone.
INSTANTIATE_TEST_SUITE_P(Cases, KnobStates,
                         ::testing::Values(KnobCase{"Hover", 500, 0, 0, 5, 2, 2}, KnobCase{"Press", 500, 1, 0, 5, 2, 3},
                                           KnobCase{"PressHeld", 500, 1, 1, 5, 2, 4},
                                           KnobCase{"HeldAfterPress", 510, 0, 1, 16, 2, 4},
                                           KnobCase{"BesideIt", 515, 1, 1, 16, 2, 0},
                                           KnobCase{"OffLayer", 500, 1, 1, 16, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A knob keeps the scale it is given, 2 here, where a button goes back to 1.
TEST_F(Widgets, AKnobOffItsLayerIsDimAtTheScaleItFound) {
  gPopupLayer = 1;
  setDrawScale(2, 2);
  sliderKnob(500, 387, 10, 2);
  const DrawRecord& knob = firstDrawOf("created 24x40");
  EXPECT_EQ(knob.r, 127);
  EXPECT_FLOAT_EQ(knob.scaleX, 2);
  float sx, sy;
  getDrawScale(sx, sy);
  EXPECT_FLOAT_EQ(sx, 2);
}

TEST_F(Widgets, AnActiveKnobGrowsWhileTouched) {
  gPopupLayer = 2;
  gMouseX = 500;
  gMouseY = 387;
  sliderKnob(500, 387, 10, 2);
  EXPECT_FLOAT_EQ(firstDrawOf("created 24x40").scaleX, 1.025f);
  float sx, sy;
  getDrawScale(sx, sy);
  EXPECT_FLOAT_EQ(sx, 1);
}

// A font of three glyphs: blank 8, A and B 20, C 15 wide; 30 high, 2 extra at a line break.
class TextLines : public ::testing::Test {
 protected:
  void SetUp() override {
    // 256 entries let any unsigned char index the glyph table; codes without a glyph stay empty.
    font.PrivateData.Face.resize(256);
    glyph(' ', 8);
    glyph('A', 20);
    glyph('B', 20);
    glyph('C', 15);
    font.Kerning.SetVKerning(2);
    font.RenderFX = recorder;
  }
  void glyph(unsigned char code, int width) {
    auto g = std::make_unique<TBitMapChar>();
    g->Charwidth = g->DrawWidth = width;
    g->DrawHeight = 30;
    // The font takes ownership of the glyph.
    font.PrivateData.Face[code] = std::move(g);
  }
  TBitmapFont font;
  std::shared_ptr<TextRecorder> recorder = std::make_shared<TextRecorder>();
};

// lines, xs and ys run in parallel and need equal lengths; xs holds left edges, not centres.
struct LinesCase {
  const char* text;
  std::vector<std::string> lines;
  std::vector<float> xs, ys;
};

class TextLinesCases : public TextLines, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(TextLinesCases, SplitCentreByTrimmedWidthAndKernOnce) {
  const LinesCase& c = GetParam();
  drawTextLines(c.text, font, 512, 100);
  // A fatal check, because the loop indexes the recorded lines by the expected count.
  ASSERT_EQ(recorder->lines.size(), c.lines.size());
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    EXPECT_EQ(recorder->lines[i].text, c.lines[i]) << i;
    EXPECT_FLOAT_EQ(recorder->lines[i].x, c.xs[i]) << i;
    EXPECT_FLOAT_EQ(recorder->lines[i].y, c.ys[i]) << i;
  }
}

// "AB" is 40 wide, so it starts at 512 - 20 = 492. " AB " starts there too: its spaces are drawn
// but not measured. "C" is 15 wide and its half is cut to 7, giving 505. The extra 2 is added
// once, so lines fall at 102, 132 and 162, and an empty line still takes its 30. Only a lower-case
// %n breaks; in "A%NB" the two characters without glyphs add no width.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLinesCases,
    ::testing::Values(LinesCase{"A%n%nB", {"A", "", "B"}, {502, 512, 502}, {102, 132, 162}},
                      LinesCase{" AB ", {" AB "}, {492}, {102}}, LinesCase{"C", {"C"}, {505}, {102}},
                      LinesCase{"AB%nA", {"AB", "A"}, {492, 502}, {102, 132}},
                      LinesCase{"A%NB", {"A%NB"}, {492}, {102}}, LinesCase{"", {""}, {512}, {102}}));

}  // namespace

namespace {

class BobButton : public Widgets {
 protected:
  void SetUp() override {
    Widgets::SetUp();
    useImage(imgBobButton[7], 200, 60);  // hit box 90 by 20 either side of the centre
  }
  void TearDown() override {
    imgBobButton[7].Unload();
    Widgets::TearDown();
  }
};

TEST_F(BobButton, ItsTableIsLoadedWithTheLargeButton) {
  menustuff_load();
  for (int i = 6; i <= 8; ++i) {
    EXPECT_EQ(imgBobButton[i].url, "data/UI/buttonlarge.png") << i;
    EXPECT_EQ(imgBobButton[i].isLoaded, 1) << i;
  }
}

// Half of 200 by 60 less 10 is 90 by 20, with strict edges: 423 is 89 from the centre and hits,
// 422 is 90 and misses. The last three rows repeat the button rules: live at count 16, inert at 7,
// and inert off its layer.
TEST_F(BobButton, HitsTenPixelsInsideItsPictureWithTheButtonGates) {
  struct Case {
    int mx, my, runPopup, layer;
    int expected;
  };
  const std::vector<Case> cases{{422, 300, 0, 1, 0},  {423, 300, 0, 1, 3}, {601, 300, 0, 1, 3}, {602, 300, 0, 1, 0},
                                {512, 280, 0, 1, 0},  {512, 281, 0, 1, 3}, {512, 319, 0, 1, 3}, {512, 320, 0, 1, 0},
                                {512, 300, 16, 1, 3}, {512, 300, 7, 1, 0}, {512, 300, 0, 2, 0}};
  for (const Case& c : cases) {
    // The press is set again for each case because a hit consumes it.
    gMouseX = c.mx, gMouseY = c.my, gMouseHit = 1;
    gRunPopup = c.runPopup;
    gPopupLayer = 1;
    EXPECT_EQ(bobButton(512, 300, 7, c.layer, "Go"), c.expected) << c.mx << "," << c.my << " count " << c.runPopup;
    EXPECT_EQ(gMouseHit, c.expected == 3 ? 0 : 1);
  }
}

TEST_F(BobButton, BobsTwoPixelsByFrameAndPlace) {
  // 5 x frame + 88 x (x + y) degrees: at x 512, y 300 and frame 18 that is 71546, which is
  // 266 degrees past whole turns.
  gFrameCount = 18;
  // Keeps the pointer outside the hit box, so the button is not hovered.
  gMouseX = gMouseY = 0;
  bobButton(512, 300, 7, 1, "Go");
  // The sine of 266 degrees is about -0.998, so the picture rises by nearly 2 pixels to about 298,
  // and the label, 26 above the centre, moves with it.
  const float dy = static_cast<float>(2 * std::sin(266 * 3.14159265358979 / 180));
  EXPECT_NEAR(firstDrawOf("created 200x60").y, 300 + dy, 1e-3);
  const TextRecorder::Line* label = recorder->find("Go");
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR(label->y, 300 + dy - 26, 1e-3);
}

}  // namespace
