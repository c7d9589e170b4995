// Player names are drawn as they stand wherever they appear: a "%n" typed into a name never
// splits the line it is on.
#include <gtest/gtest.h>

#include <functional>

#include "assets/best_times.h"
#include "frontend/player_popups.h"
#include "frontend/roadmap.h"
#include "match3/floating_texts.h"
#include "tests/frontend_screens/screens_fixture.h"

namespace screens_test {
namespace {

class LiteralNames : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    setRoadmapCoords();
    mapstuff_load_dynamic();
    gBestTime.fill(-1);
    chooseProfile(2, kName, 3);
    gBestTime[1] = 75;
    gBestTimeName[1] = kName;
  }
  static constexpr const char* kName = "Zo%nB";
};

struct Place {
  const char* where;
  std::function<void()> draw;
  std::string line;  // the whole line the name stands in
};

TEST_F(LiteralNames, ANameWithPercentNStaysOnItsLine) {
  const std::string best = "Best " + formatTime(75) + " by " + kName;
  const std::vector<Place> places{
      {"player manager row", [this] { showPopup(kPopupManager); popupFrame(); }, kName},
      {"delete question", [this] { showPopup(kPopupDeletePlayer); popupFrame(); }, kName},
      {"champions", [this] { showPopup(kPopupChampions); popupFrame(); }, kName},
      {"name entry", [this] { openNameEntry(); gRunPopup = kPopupOpen; popupFrame(); }, std::string(kName) + "_"},
      {"level popup best time",
       [this] {
         gPlayers[2].levelSelected = 1;
         showPopup(kPopupLevel);
         popupFrame();
       },
       best},
      {"roadmap tooltip",
       [] {
         gScreen = 13;
         gStatePopup = gRunPopup = 0;
         gFadeState = 1;
         gPopupLayer = 1;  // as the roadmap's previous frame left it
         gMouseX = gWaypointX[1], gMouseY = gWaypointY[1], gMouseHit = 0;
         screenRoadmapShow();
       },
       best},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.where);
    recorder->lines.clear();
    gStatePopup = gRunPopup = 0;
    gPopupDirection = 1;
    p.draw();
    EXPECT_TRUE(recorder->drew(p.line));
    EXPECT_FALSE(recorder->drew("B"));
  }
}

}  // namespace
}  // namespace screens_test
