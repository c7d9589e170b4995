// What the power-ups draw in one frame, picture by picture: the armed strike's glints at its
// holder and on the hovered item, the shuffle comet climbing toward the board centre, and the
// ready holder with its blink and pulse.
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "tests/match3_powerups/powerup_fixture.h"

namespace powerups_test {
namespace {

struct Draw {
  const char* picture;
  float x, y, scaleX, scaleY, alpha;
  int blend;
};

struct DrawingCase {
  const char* name;
  std::vector<int> random;  // the frame's random draws, in order
  std::function<void()> setUp;
  std::vector<const char*> pictures;  // the pictures looked at
  std::vector<Draw> draws;
};
void PrintTo(const DrawingCase& c, std::ostream* os) { *os << c.name; }

// Bobs at frame 15: 3 x sin(45 + 45n) is 3, 2.1213, 0 and -2.1213 for holders 1 to 4. Pulses at
// game frame 18: the ready pulse 0.2 x sin 90, the armed pulse 0.5 + 0.5 x sin 180.
constexpr float kBob2 = 2.12132f, kBob4 = -2.12132f;

// The comet's rows lean toward x 512 from the holder's x + 20 = 288 over 721 - 364 rows.
float cometX(int row) { return 288.0f + 224.0f / 357.0f * row; }

std::vector<Draw> cometDraws() {
  // Climbed to row 101 above 721: the head, with its tail rows below it.
  const struct {
    int c;
    float scale;
  } rows[] = {{35, 0.2f}, {49, 0.3f}, {59, 0.4f}, {69, 0.5f}, {77, 0.6f}, {85, 0.8f}, {93, 1.2f}, {101, 2.0f}};
  std::vector<Draw> out;
  for (const auto& r : rows) {
    const float y = 721.0f - r.c;
    out.push_back({"glb2.png", cometX(r.c) - 5, y, r.scale, r.scale, 1, 3});
    out.push_back({"glb2.png", cometX(r.c) + 5, y, r.scale, r.scale, 1, 3});
  }
  return out;
}

class PowerupDrawing : public PowerupTest, public ::testing::WithParamInterface<DrawingCase> {
 protected:
  void SetUp() override {
    PowerupTest::SetUp();
    picture(imgGlb[2], "glb2.png", 6);
    picture(imgGlb[4], "glb4.png", 6);
    for (int n = 1; n <= kPowerups; ++n) {
      picture(imgPuHolder[n], "holder" + std::to_string(n) + ".png", 80);
      picture(imgPuEyes[n][1], "eyes" + std::to_string(n) + "-1.png", 80);
      picture(imgPuEyes[n][2], "eyes" + std::to_string(n) + "-2.png", 80);
    }
  }
  void TearDown() override {
    platform::testing::recordDraws(false);
    imgGlb[2] = imgGlb[4] = TBild{};
    for (int n = 1; n <= kPowerups; ++n) imgPuEyes[n][1] = imgPuEyes[n][2] = TBild{};
    PowerupTest::TearDown();
  }
  // An opaque square picture from a file of its own, so the draw log names it.
  void picture(TBild& image, const std::string& name, int size) {
    const std::string path = scratchFolder() + name;
    std::string rows;
    for (int y = 0; y < size; ++y) rows += '\0' + std::string(3 * size, '\xff');  // filter 0, white
    harness::writeBytes(path, harness::simplePng(size, size, 8, 2, rows));
    image = TBild{};
    image.LoadFromDisk(path, 0);
    image.Center();
    ASSERT_EQ(image.isLoaded, 1) << name;
  }
};

TEST_P(PowerupDrawing, DrawsEachPictureWhereAndHowItsPartSays) {
  const DrawingCase& c = GetParam();
  gFrameCount = 14;
  gGameFrame = 17;
  c.setUp();
  platform::testing::scriptRandom(c.random);
  setDrawAlpha(1);
  platform::testing::recordDraws(true);
  platform::testing::clearDrawLog();
  frame();
  std::vector<platform::testing::DrawRecord> got;
  for (const auto& r : platform::testing::drawLog()) {
    for (const char* p : c.pictures) {
      const std::string tail = std::string("/") + p;
      if (r.source.size() >= tail.size() && r.source.compare(r.source.size() - tail.size(), tail.size(), tail) == 0) {
        got.push_back(r);
      }
    }
  }
  ASSERT_EQ(got.size(), c.draws.size());
  for (std::size_t k = 0; k < got.size(); ++k) {
    const Draw& want = c.draws[k];
    EXPECT_NE(got[k].source.find(want.picture), std::string::npos) << k << " " << got[k].source;
    EXPECT_NEAR(got[k].x, want.x, 1e-3) << k;
    EXPECT_NEAR(got[k].y, want.y, 1e-3) << k;
    EXPECT_NEAR(got[k].scaleX, want.scaleX, 1e-5) << k;
    EXPECT_NEAR(got[k].scaleY, want.scaleY, 1e-5) << k;
    EXPECT_NEAR(got[k].alphaSet, want.alpha, 1e-5) << k;
    EXPECT_EQ(got[k].blend, want.blend) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PowerupDrawing,
    ::testing::Values(
        DrawingCase{"StrikeArmedOverAnItem",
                    // no blink; holder glints at scale (1, 0.6); item glints (3.5, -3.5) and (1.2, 0.6)
                    {1, 5, -5, 10, -10, 4, 2},
                    [] {
                      gPlayers[1].pu[1] = kPuReady;
                      puStep[1] = 1;
                      const int cell = Match3_AddCell(464, 316, 1, 0, 0, 0, 0);
                      const int item = Match3_AddItem(464, 316, 3, 0);
                      itemCell[item] = cell;
                      cellItem[cell] = item;
                      gMouseX = 464;
                      gMouseY = 316;
                    },
                    {"holder1.png", "glb4.png"},
                    {{"holder1.png", 106, 704, 1, 1, 1, 3},
                     {"holder1.png", 106, 704, 1, 1, 1, 3},
                     {"holder1.png", 106, 704, 1, 1, 0.2f, 3},
                     {"holder1.png", 106, 701, 1, 1, 0.5f, 4},
                     {"glb4.png", 88, 665, 1, 0.6f, 1, 3},
                     {"glb4.png", 100, 663, 1, 0.6f, 1, 3},
                     {"glb4.png", 464, 316, 3.5f, -3.5f, 1, 3},
                     {"glb4.png", 464, 316, 1.2f, 0.6f, 1, 3}}},
        DrawingCase{"ShuffleComet",
                    {1, 0, 0},  // no blink; the head's spark
                    [] {
                      gPlayers[1].pu[2] = kPuReady;
                      puStep[2] = 291;
                    },
                    {"glb2.png"},
                    cometDraws()},
        DrawingCase{"ReadyHolderBlinksAndPulses",
                    {},
                    [] { gPlayers[1].pu[4] = kPuReady + 4; },
                    {"holder4.png", "eyes4-1.png", "eyes4-2.png"},
                    {{"holder4.png", 918, 701 + kBob4, 1, 1, 1, 3},
                     {"eyes4-2.png", 918, 701 + kBob4, 1, 1, 1, 3},
                     {"holder4.png", 918, 701 + kBob4, 1, 1, 0.2f, 3}}},
        DrawingCase{"ReadyHolderWithoutABlink",
                    {2},
                    [] { gPlayers[1].pu[2] = kPuReady; },
                    {"holder2.png", "eyes2-1.png", "eyes2-2.png"},
                    {{"holder2.png", 268, 701 + kBob2, 1, 1, 1, 3},
                     {"holder2.png", 268, 701 + kBob2, 1, 1, 1, 3},
                     {"holder2.png", 268, 701 + kBob2, 1, 1, 0.2f, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace powerups_test
