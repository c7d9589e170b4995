// The headless harness the tests and tools share: the real platform on SDL's dummy drivers.
//
// One platform per process (dummy video, software renderer, manual audio, manual clock), with the
// 1024 x 768 window open; fixture bytes for the file formats.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"
#include "tools/harness/game_driver.h"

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
