// Opening the display as the settings say, and switching between window and full screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/graphics.h"
#include "shell/window_mode.h"
#include "tests/shell/shell_fixture.h"

using namespace platform::testing;

namespace {

struct ModeCase {
  const char* name;
  int fullscreen;  // the settings' value at start-up
  int depth;
  bool openedFullscreen;
};

class OpenDisplay : public ShellTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(OpenDisplay, OpensTheModeTheSettingsAsk) {
  const ModeCase& c = GetParam();
  gConfig.fullscreen = c.fullscreen;
  initGraphicsMode();
  const GraphicsCalls& calls = graphicsCalls();
  EXPECT_EQ(calls.width, 1024);
  EXPECT_EQ(calls.height, 768);
  EXPECT_EQ(calls.hz, 60);
  EXPECT_EQ(calls.flags, 0);
  EXPECT_EQ(calls.depth, c.depth);
  EXPECT_EQ(calls.fullscreen, c.openedFullscreen);
  EXPECT_EQ(isFullscreen(), c.openedFullscreen ? 1 : 0);
  // The handle is the game's own window, and the icon beside the program is set on it.
  EXPECT_EQ(gHwnd, windowHandle());
  EXPECT_NE(gHwnd, 0);
  EXPECT_TRUE(calls.iconSet);
  // The settings value itself is left as it was.
  EXPECT_EQ(gConfig.fullscreen, c.fullscreen);
}

// Any value but 1 opens a window, so a damaged settings file still gives a display.
INSTANTIATE_TEST_SUITE_P(Settings, OpenDisplay,
                         ::testing::Values(ModeCase{"window", 0, 0, false}, ModeCase{"full_screen", 1, 32, true},
                                           ModeCase{"other_value", 7, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class WindowMode : public ShellTest {};

TEST_F(WindowMode, TogglingTwiceReturnsToTheFirstModeAndPausesEachTime) {
  gConfig.fullscreen = 0;
  initGraphicsMode();
  const std::vector<std::pair<int, int>> expected = {{1, 32}, {0, 0}};  // fullscreen field, depth opened
  for (const auto& [field, depth] : expected) {
    gPaused = -1;
    toggleFullscreen();
    EXPECT_EQ(gPaused, 1);
    EXPECT_EQ(gConfig.fullscreen, field);
    EXPECT_EQ(graphicsCalls().depth, depth);
    EXPECT_EQ(isFullscreen(), field);
    EXPECT_EQ(gHwnd, windowHandle());
  }
  // The switch writes no settings; the next save does.
  EXPECT_FALSE(std::filesystem::exists(appDataFolder() + "settings.txt"));
}

TEST_F(WindowMode, AnOtherSettingsValueTogglesToFullScreen) {
  gConfig.fullscreen = 7;
  initGraphicsMode();
  toggleFullscreen();
  EXPECT_EQ(gConfig.fullscreen, 1);
  EXPECT_EQ(isFullscreen(), 1);
}

class DisplayWithoutIcon : public ShellTest {
 protected:
  std::string baseFolder() const override { return scratchFolder(); }
};

TEST_F(DisplayWithoutIcon, AMissingOrBrokenIconLeavesTheDefault) {
  for (const char* bytes : {"", "not an icon"}) {
    if (*bytes) {
      harness::writeBytes(scratchFolder() + "icon32.ico", bytes);
      invalidatePathCache();
    }
    gConfig.fullscreen = 0;
    const std::size_t before = debugLines().size();
    EXPECT_NO_THROW(initGraphicsMode());
    EXPECT_FALSE(graphicsCalls().iconSet) << bytes;
    EXPECT_NE(gHwnd, 0);
    int iconLines = 0;
    for (std::size_t i = before; i < debugLines().size(); ++i) iconLines += debugLines()[i].find("icon32.ico") != std::string::npos;
    EXPECT_EQ(iconLines, 1) << bytes;
  }
}

}  // namespace
