// The popup frame: the picture of its size centred on the screen, and the title placed by the
// picture's height and the title's width.
#include <gtest/gtest.h>

#include "tests/frontend_screens/screens_fixture.h"

namespace screens_test {
namespace {

class PopupFrame : public ScreensTest {};

TEST_F(PopupFrame, TitlesSitByTheFrameSize) {
  struct Frame {
    TBild* picture;
    int w, h;
    float titleY;  // 384 - h / 2 + 37 for the small frame, + 55 for the others
  };
  const Frame frames[] = {{&imgPopupSmall, 300, 200, 321}, {&imgPopupMedium, 400, 301, 288.5f}, {&imgPopupBig, 500, 420, 229}};
  for (int size = 0; size < 3; ++size) {
    const Frame& f = frames[size];
    std::string rows;
    for (int y = 0; y < f.h; ++y) rows += '\0' + std::string(static_cast<std::size_t>(f.w) * 4, '\x7f');
    const std::string path = scratchFolder() + "frame" + std::to_string(size) + ".png";
    harness::writeBytes(path, harness::simplePng(f.w, f.h, 8, 6, rows));
    f.picture->LoadFromDisk(path, 0);
    f.picture->Center();
  }
  platform::testing::recordDraws(true);
  for (int size = 0; size < 3; ++size) drawPopupFrame(size, "Wide");
  ASSERT_EQ(recorder->lines.size(), 3u);
  for (int size = 0; size < 3; ++size) {
    SCOPED_TRACE(size);
    // "Wide" is 20 + 5 + 10 + 10 = 45 pixels: half of it truncates to 22.
    EXPECT_FLOAT_EQ(recorder->lines[size].x, 490);
    EXPECT_FLOAT_EQ(recorder->lines[size].y, frames[size].titleY);
    EXPECT_EQ(recorder->lines[size].font, &gFontDialog);
    const auto drawn = drawsOf("frame" + std::to_string(size) + ".png");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].x, 512);
    EXPECT_FLOAT_EQ(drawn[0].y, 384);
  }
}

}  // namespace
}  // namespace screens_test
