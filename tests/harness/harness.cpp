// The GoogleTest fixture: a platform reset, captured logs and fresh folders per test.
#include "tests/harness/harness.h"

#include <filesystem>

#include "frontend/popup_layer.h"
#include "shell/main_loop.h"

namespace harness {
namespace fs = std::filesystem;

namespace {

// Works only while a test is running, since current_test_info is null otherwise.
std::string testName() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    // The name becomes a file name, where a slash would mean a folder: "Formats/PngFromPath" turns
    // into "Formats_PngFromPath".
    if (c == '/') c = '_';  // parameterised names
  }
  return name;
}

}  // namespace

void GameTest::SetUp() {
  startPlatform();
  platform::testing::resetForTest();
  folders_ = std::make_unique<TempFolders>();
  platform::testing::setBaseDir(baseFolder());
  platform::testing::setDebugSink([this](const std::string& line) { debugLines_.push_back(line); });
  platform::testing::setStdoutSink([this](const std::string& line) { stdoutLines_.push_back(line); });
  // As the shell wires it at start-up, for the tests that open the exit question directly.
  registerExitSave(saveForExit);
}

void GameTest::TearDown() {
  if (HasFailure()) {
    platform::testing::Frame frame = platform::testing::lastCapturedFrame();
    if (frame.rgba.empty()) frame = platform::testing::readFrame();
    // Under the build folder whatever folder the test program was started from.
    fs::path folder = fs::path(KORVALO_BUILD_DIR) / "test-frames";
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    platform::testing::writePng(frame, (folder / (testName() + ".png")).string());
  }
  platform::testing::setDebugSink(nullptr);
  platform::testing::setStdoutSink(nullptr);
  folders_.reset();
}

}  // namespace harness
