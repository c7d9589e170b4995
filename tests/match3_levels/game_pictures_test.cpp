// The game screen's picture loaders: every picture from its file, with its handle.
#include <gtest/gtest.h>

#include <vector>

#include "assets/images.h"
#include "match3/game_pictures.h"
#include "tests/harness/harness.h"

namespace {

// Holds the address of the global picture, so the check reads what the loader left there and not a
// copy taken before it ran. The path is both the expected url and the label of a failure.
struct PictureCase {
  TBild* picture;
  std::string path;
  bool centred;
};

// Item 18 stands alone in the fixed list because the numbered run of items ends at 15.
std::vector<PictureCase> boardPictures() {
  std::vector<PictureCase> list{{&imgM3UiUp, "data/match3/m3uiup.png", true},
                                {&imgMenuBtn, "data/match3/menu.png", true},
                                {&imgMenuBtnHover, "data/match3/menuhover.png", true},
                                {&imgCell, "data/match3/cell.png", true},
                                {&imgMoss, "data/match3/moss.png", true},
                                {&imgCellMask, "data/match3/cellmask.png", true},
                                {&imgCellMark, "data/match3/cellmark.png", true},
                                {&imgItem[18], "data/match3/item1-18.png", true}};
  // Column tops and border tiles are the two runs that expect a handle of 0, 0; the other pictures
  // expect their middle.
  for (int n = 1; n <= 11; ++n) list.push_back({&imgCellRow[n], "data/match3/cellrow" + std::to_string(n) + ".png", false});
  for (int n = 1; n <= 24; ++n) list.push_back({&imgBorder[n], "data/match3/border" + std::to_string(n) + ".png", false});
  for (int n = 1; n <= 15; ++n) list.push_back({&imgItem[n], "data/match3/item1-" + std::to_string(n) + ".png", true});
  for (int n = 1; n <= 4; ++n) list.push_back({&imgArrow[n], "data/match3/arrow" + std::to_string(n) + ".png", true});
  return list;
}

std::vector<PictureCase> powerUpPictures() {
  std::vector<PictureCase> list;
  for (int n = 1; n <= 4; ++n) {
    const std::string pu = "data/pu/pu" + std::to_string(n);
    const std::string k = std::to_string(n);
    // Odd sets have seven animation pictures and even sets six: n = 1 lists m1 to m7, n = 2 lists
    // m1 to m6.
    for (int j = 1; j <= (n % 2 == 0 ? 6 : 7); ++j) list.push_back({&imgPuAnim[n][j], pu + "/m" + std::to_string(j) + ".png", true});
    for (int j = 1; j <= 2; ++j) list.push_back({&imgPuEyes[n][j], pu + "eyes" + std::to_string(j) + ".png", true});
    list.push_back({&imgPuItem[n], "data/pu/puitem" + k + ".png", true});
    list.push_back({&imgPuDisabled[n], "data/pu/pudisabled" + k + ".png", true});
    list.push_back({&imgPuHolder[n], "data/pu/puholder" + k + ".png", true});
    list.push_back({&imgPuShell[n], "data/pu/pushell" + k + ".png", true});
    list.push_back({&imgPuHolderOff[n], "data/pu/puholder" + k + "off.png", true});
    list.push_back({&imgPuHolderGlow[n], "data/pu/puholder" + k + "glow.png", true});
  }
  list.push_back({&imgGameOn, "data/texts/gameon.png", true});
  return list;
}

class GamePictures : public harness::GameTest {
 protected:
  // The isLoaded check must come before the image is dereferenced. Its ASSERT leaves only this
  // helper, so the remaining pictures go unchecked while the calling test carries on.
  void expectLoaded(const std::vector<PictureCase>& cases) {
    for (const PictureCase& c : cases) {
      SCOPED_TRACE(c.path);
      EXPECT_EQ(c.picture->url, c.path);
      ASSERT_EQ(c.picture->isLoaded, 1);
      const Image& image = c.picture->data;
      // Dividing by 2.0f keeps the half pixel of odd sizes: a width of 61 expects a handle of
      // 30.5, not 30.
      EXPECT_EQ(image->handle_x, c.centred ? imageWidth(image) / 2.0f : 0.0f);
      EXPECT_EQ(image->handle_y, c.centred ? imageHeight(image) / 2.0f : 0.0f);
    }
  }
};

TEST_F(GamePictures, BoardPicturesLoadWithTheirHandles) {
  match3stuff_load();
  expectLoaded(boardPictures());
  EXPECT_EQ(imgItem[16].isLoaded, 0);  // item pictures past 15 are not loaded, the door's aside
  EXPECT_EQ(imgItem[17].isLoaded, 0);
}

TEST_F(GamePictures, PowerUpPicturesLoadBetweenTheirLogLines) {
  gamestuff_load();
  expectLoaded(powerUpPictures());
  // Calling front() or back() on an empty log would be undefined, hence the fatal check first. The
  // two log lines must be the very first and the very last.
  ASSERT_FALSE(debugLines().empty());
  EXPECT_NE(debugLines().front().find("-> gamestuff_load()"), std::string::npos);
  EXPECT_NE(debugLines().back().find("<- gamestuff_load()"), std::string::npos);
  // Slot 7 of the even sets must stay empty, the counterpart of the six pictures listed for them
  // above.
  EXPECT_EQ(imgPuAnim[2][7].isLoaded, 0);
  EXPECT_EQ(imgPuAnim[4][7].isLoaded, 0);
}

}  // namespace
