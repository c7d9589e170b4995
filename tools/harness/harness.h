// The headless harness the end-to-end tests share: the real platform on SDL's dummy drivers.
//
// One platform per test process (dummy video, software renderer, manual audio, manual clock),
// with the 1024 x 768 window open. GameTest resets it before every test, captures the debug log,
// gives the test fresh temporary folders and, when the test fails, leaves its last frame in
// <build>/test-frames/<Suite>.<Test>.png.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"
#include "tests/harness/game_driver.h"

namespace harness {

// Starts the platform and opens the window, once per process; later calls do nothing.
void startPlatform();
// The folder the test program started in: CTest runs it in the build folder, beside data/.
const std::string& startFolder();

// n passes of the game loop, back to back on the manual clock: clearScreen, frameFn(pass),
// flipBuffers(1), waitTimer on a 40 Hz timer. Returns the last frame as presented.
platform::testing::Frame runFrames(int n, const std::function<void(int)>& frameFn = {});
// The back buffer as it stands now.
platform::testing::Frame grabFrame();

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The folder paths resolve against; override to point a test at its own files.
  virtual std::string baseFolder() const { return startFolder(); }

  const std::vector<std::string>& debugLines() const { return debugLines_; }
  const std::vector<std::string>& stdoutLines() const { return stdoutLines_; }
  // A fresh, empty folder per test; also what getSpecialFolder(26) gives.
  const std::string& appDataFolder() const { return folders_ ? folders_->appData() : kNoFolder; }
  // A fresh scratch folder per test for fixture files.
  const std::string& scratchFolder() const { return folders_ ? folders_->scratch() : kNoFolder; }

 private:
  inline static const std::string kNoFolder;  // before SetUp
  std::unique_ptr<TempFolders> folders_;
  std::vector<std::string> debugLines_, stdoutLines_;
};

// --- Fixture bytes ---
// Writes the file, creating its folder.
void writeBytes(const std::string& path, const std::string& bytes);
// The file's bytes, nullopt when it cannot be read.
std::optional<std::string> readBytes(const std::string& path);
std::string be32(std::uint32_t v);
std::string le16(std::uint32_t v);
std::string le32(std::uint32_t v);
std::uint32_t crc32(const std::string& bytes);
// A PNG chunk: length, type, data, CRC over type and data.
std::string pngChunk(const std::string& type, const std::string& data);
std::string pngSignature();
std::string pngHeader(int width, int height, int bitDepth, int colourType);
// zlib framing around stored (uncompressed) deflate blocks, as IDAT data.
std::string zlibStored(const std::string& raw);
// A whole PNG: signature, IHDR, one IDAT of the filter-0 rows, IEND.
std::string simplePng(int width, int height, int bitDepth, int colourType, const std::string& rows,
                      const std::string& chunksBeforeData = "");
// A baseline JPEG of the RGB pixels by libjpeg.
std::string encodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb, int quality = 95);

// libpng's classic read loop with the transforms the layer uses, for the benchmark's comparison.
bool decodePngBare(const std::string& path, std::vector<std::uint8_t>& rgba, int& width, int& height);

}  // namespace harness
