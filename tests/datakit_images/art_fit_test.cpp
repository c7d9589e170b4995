// The interface pictures leave room for what the game draws over them, at the game's positions:
// probes in screen coordinates, turned into picture pixels by where each picture is drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/datakit/canvas.h"

namespace {

std::filesystem::path dataDir() {
  const char* d = std::getenv("KORVALO_DATA");
  return d ? d : "data";
}

enum class Want {
  Clear,  // nothing drawn
  Body,   // a dark, bluish panel body or well floor: not gold rim, not light
  NoDivider,  // no warm divider line (the champions' bands are cool)
};

struct Probe {
  const char* file;
  int cx, cy;  // where the picture's centre is drawn
  int x0, x1, y0, y1;  // screen span probed, inclusive
  Want want;
  const char* why;
};

bool matches(const kit::Rgba& p, Want want) {
  switch (want) {
    case Want::Clear: return p.a == 0;
    case Want::Body: return p.a > 200 && p.b >= p.r && p.r + p.g + p.b < 3 * 110;
    case Want::NoDivider: return p.a == 0 || p.r <= p.b + 20;
  }
  return false;
}

TEST(ArtFit, PicturesLeaveRoomAtTheGamesPositions) {
  const Probe probes[] = {
      {"UI/loadbar.png", 512, 746, 300, 724, 768, 800, Want::Clear, "the bar ends above the screen's bottom"},
      {"UI/loadbar.png", 512, 746, 335, 689, 752, 759, Want::Body, "the fill's rows lie in the trough"},
      {"UI/loadbar.png", 512, 746, 470, 554, 735, 748, Want::Body, "the caption lies on the plaque, not its rim"},
      {"UI/popupsmall.png", 512, 369, 437, 587, 526, 536, Want::Body, "margin under the in-game menu's continue button"},
      {"UI/popupsmall.png", 512, 384, 352, 672, 511, 521, Want::Body, "margin under the small popups' bottom buttons"},
      {"match3/m3uiup.png", 512, 44, 238, 346, 24, 32, Want::Body, "the clock hh:mm:ss with a margin"},
      {"UI/scores.png", 512, 392, 356, 666, 224, 256, Want::NoDivider, "names, points and their \"---\""},
      {"UI/scores.png", 512, 392, 679, 715, 224, 256, Want::NoDivider, "the level column and its \"---\""},
      {"UI/scores.png", 512, 392, 312, 332, 224, 256, Want::NoDivider, "the rank column"},
  };
  for (const Probe& pr : probes) {
    SCOPED_TRACE(std::string(pr.file) + ": " + pr.why);
    const kit::Canvas c = kit::readPng(dataDir() / pr.file);
    ASSERT_GT(c.width, 0);
    const int left = pr.cx - c.width / 2, top = pr.cy - c.height / 2;
    int bad = 0, badX = 0, badY = 0;
    for (int y = pr.y0; y <= pr.y1; ++y)
      for (int x = pr.x0; x <= pr.x1; ++x) {
        const int px = x - left, py = y - top;
        const bool inside = px >= 0 && py >= 0 && px < c.width && py < c.height;
        const kit::Rgba p = inside ? c.at(px, py) : kit::Rgba{};
        if (!matches(p, pr.want) && bad++ == 0) badX = x, badY = y;
      }
    EXPECT_EQ(bad, 0) << "first at screen (" << badX << ", " << badY << ")";
  }
}

}  // namespace
