// TBild: the reload guard, failed loads, and paint errors of a missing picture.
#include "assets/images.h"

#include "tests/assets/assets_fixture.h"

namespace {

// Drives TBild with real PNG files written into the scratch folder and checks its fields, its log
// lines and the recorded draws. Each test writes the picture it needs first, then clears the log
// so that only the step under test is counted.
class ImagesTest : public AssetsTest {
 protected:
  void writePicture(const std::string& relative, int width, int height) {
    platform::testing::Frame frame;
    frame.width = width;
    frame.height = height;
    // Four bytes per pixel, all 0xFF, give an opaque white picture; 20 x 10 needs 800 bytes.
    frame.rgba.assign(static_cast<std::size_t>(width * height * 4), 0xFF);
    std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
    ASSERT_TRUE(platform::testing::writePng(frame, path(relative)));
  }
};

TEST_F(ImagesTest, LoadingTheHeldPathAgainOnlyLogs) {
  writePicture("data/a.png", 20, 10);
  TBild picture;
  picture.LoadFromDisk("data/a.png", -1);
  ASSERT_EQ(picture.isLoaded, 1);
  EXPECT_EQ(picture.W, 20);
  EXPECT_EQ(picture.H, 10);
  EXPECT_EQ(picture.label, "data/a.png");
  picture.Center();
  Image held = picture.data;

  clearLog();
  picture.LoadFromDisk("data/a.png", -1);
  ASSERT_EQ(log().size(), 1u);
  EXPECT_TRUE(logged("TBild: Unnoetiges Neu-Laden von data/a.png verhindert!"));
  EXPECT_EQ(picture.data, held);
  // Half of the width 20: the centring done before the refused reload is still there.
  EXPECT_EQ(held->handle_x, 10);

  picture.Unload();
  EXPECT_TRUE(logged("TBild: data/a.png (data/a.png) entladen."));
  EXPECT_EQ(picture.isLoaded, 0);
  EXPECT_FALSE(picture.data);
  // After Unload the same path is no longer held, so the guard lets it through and a new image is
  // made.
  picture.LoadFromDisk("data/a.png", -1);
  EXPECT_EQ(picture.isLoaded, 1);
  EXPECT_NE(picture.data, held);
}

TEST_F(ImagesTest, FailedLoadKeepsTheLastSizeAndLabel) {
  writePicture("data/a.png", 20, 10);
  TBild picture;
  picture.LoadFromDisk("data/a.png", 0);
  clearLog();
  picture.LoadFromDisk("data/missing.png", 0);
  EXPECT_EQ(picture.isLoaded, 0);
  EXPECT_FALSE(picture.data);
  EXPECT_EQ(picture.url, "data/missing.png");
  EXPECT_EQ(picture.label, "data/a.png");
  EXPECT_EQ(picture.W, 20);
  EXPECT_EQ(picture.H, 10);
  ASSERT_EQ(log().size(), 3u);
  EXPECT_NE(log()[0].find("TBild: Lade(data/missing.png)"), std::string::npos);
  // The new path beside the old label shows that url changes before the old picture is dropped,
  // while label waits for a successful load.
  EXPECT_NE(log()[1].find("TBild: data/missing.png (data/a.png) entladen."), std::string::npos);
  EXPECT_NE(log()[2].find("TBild: Laden nicht erfolgreich (data/missing.png)"), std::string::npos);
}

TEST_F(ImagesTest, PaintingAMissingPictureLogsAndDrawsNothing) {
  platform::testing::recordDraws(true);
  TBild picture;
  picture.Paint();
  // Path and label are both empty here, hence the bare brackets.
  EXPECT_TRUE(logged("TBild: PaintErr:  ()"));
  picture.PaintXY(512, 384);
  EXPECT_TRUE(logged("TBild: PaintErr:  () an 512.000000/384.000000"));
  picture.Center();
  picture.setHandleTopLeft();
  EXPECT_TRUE(platform::testing::drawLog().empty());
  platform::testing::recordDraws(false);
}

}  // namespace
