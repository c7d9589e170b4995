// The numeral a story page shows is the stage of its landscape, the number the roadmap gives
// that stage, so a page never reads as another stage than the levels it leads to.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/datakit/art.h"
#include "tools/datakit/canvas.h"

namespace {

std::filesystem::path dataDir() {
  const char* d = std::getenv("KORVALO_DATA");
  return d ? d : "data";
}

// Mean difference over the medallion's opaque face between the page and medallion n drawn alone.
double faceDistance(const kit::Canvas& page, int n) {
  using namespace kit::art;
  constexpr int kHalf = 56;
  Img alone(2 * kHalf, 2 * kHalf, rgb(128, 128, 128));
  drawStageMedallion(alone, n, {kHalf, kHalf});
  const kit::Canvas m = toCanvas(alone, true);
  double sum = 0;
  int count = 0;
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      if (std::hypot(x - kHalf, y - kHalf) > 32) continue;
      const kit::Rgba a = m.at(x, y);
      const kit::Rgba b = page.at(int(kStoryMedallion.x) - kHalf + x, int(kStoryMedallion.y) - kHalf + y);
      sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      ++count;
    }
  return sum / count;
}

TEST(StoryArt, MedallionShowsTheStageOfTheLandscape) {
  // Pages 1 and 2 lead into stage 1, pages 3 to 11 open stages 2 to 10, page 12 ends stage 10.
  const int stageOfPage[13] = {0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10};
  for (int p = 1; p <= 12; ++p) {
    SCOPED_TRACE("story page " + std::to_string(p));
    const kit::Canvas page = kit::readJpeg(dataDir() / ("story/story" + std::to_string(p) + ".jpg"));
    ASSERT_EQ(page.width, 1024);
    int best = 0;
    double bestDistance = 1e9;
    for (int n = 1; n <= 12; ++n) {
      const double d = faceDistance(page, n);
      if (d < bestDistance) best = n, bestDistance = d;
    }
    EXPECT_EQ(best, stageOfPage[p]);
    EXPECT_LT(bestDistance, 20) << "no medallion at its place";
  }
}

}  // namespace
