// Rendering and PNG-loading costs on the software renderer of SDL's dummy driver.
//
// Frame: three full-screen 1024 x 768 pictures, then 1,100 sprites drawn the way a busy board
// frame draws them: eight different 48 x 48 pictures in turn, each item followed by an effect in
// light blending, some tinted, scaled or turned. Alternating pictures and blend modes is what a
// renderer cannot batch away. PNG: a 1024 x 768 picture through loadImage (read,
// decode, mask, collision mask, texture upload) against a bare libpng read loop of the same file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "tools/harness/harness.h"

namespace {

Image patternImage(int width, int height, int seed, std::uint8_t alpha) {
  Image image = createImage(width, height);
  Pixmap pixmap = lockImage(image);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t r = (x * 3 + seed * 40) & 0xFF, g = (y * 5 + seed * 70) & 0xFF, b = ((x ^ y) + seed) & 0xFF;
      pixmap->WritePixel(x, y, r << 24 | g << 16 | b << 8 | alpha);
    }
  }
  unlockImage(image);
  return image;
}

void BM_GameFrame(benchmark::State& state) {
  harness::startPlatform();
  Image backgrounds[3] = {patternImage(1024, 768, 1, 255), patternImage(1024, 768, 2, 160),
                          patternImage(1024, 768, 3, 90)};
  Image sprites[8];
  for (int k = 0; k < 8; ++k) {
    sprites[k] = patternImage(48, 48, 4 + k, static_cast<std::uint8_t>(120 + k * 16));
    midHandleImage(sprites[k]);
  }
  Timer timer = createTimer(40);
  const std::uint64_t callsBefore = platform::testing::rendererDrawCalls();
  for (auto _ : state) {
    clearScreen();
    setBlendMode(2);
    drawImage(backgrounds[0], 0, 0);
    setBlendMode(3);
    drawImage(backgrounds[1], 0, 0);
    drawImage(backgrounds[2], 0, 0);
    for (int i = 0; i < 1100; ++i) {
      const auto x = static_cast<float>((i * 37) % 1000 + 12), y = static_cast<float>((i * 53) % 740 + 14);
      const bool effect = i % 2 == 1;
      setBlendMode(effect ? 4 : 3);
      setDrawAlpha(effect ? 0.6f : 1.0f);
      if (i % 5 == 0) setDrawColor(255, 200, 120);
      if (effect) {
        setDrawScale(1.5f, 1.5f);
        setDrawRotation(static_cast<float>(i * 7));
      }
      drawImage(sprites[i % 8], x, y);
      setDrawColor(255, 255, 255);
      setDrawScale(1, 1);
      setDrawRotation(0);
    }
    setBlendMode(3);
    setDrawAlpha(1);
    flipBuffers(1);
    waitTimer(timer);  // the manual clock: no sleeping
  }
  freeTimer(timer);
  state.counters["draw calls"] = benchmark::Counter(
      static_cast<double>(platform::testing::rendererDrawCalls() - callsBefore), benchmark::Counter::kAvgIterations);
  state.SetLabel("ms per frame = time column");
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond);

const std::string& pngFile() {
  static const std::string path = [] {
    harness::startPlatform();
    platform::testing::Frame frame;
    frame.width = 1024;
    frame.height = 768;
    frame.rgba.resize(1024 * 768 * 4);
    // Smooth shading with some texture, like painted art rather than noise or flat colour.
    for (int y = 0; y < 768; ++y) {
      for (int x = 0; x < 1024; ++x) {
        std::uint8_t* p = frame.rgba.data() + (y * 1024 + x) * 4;
        p[0] = static_cast<std::uint8_t>(128 + 100 * std::sin(x * 0.01) + (x * y) % 7);
        p[1] = static_cast<std::uint8_t>(128 + 100 * std::cos(y * 0.013) + (x + y) % 5);
        p[2] = static_cast<std::uint8_t>((x / 4 + y / 3) & 0xFF);
        p[3] = 255;
      }
    }
    std::string file = (std::filesystem::temp_directory_path() / "korvalo-bench-1024x768.png").string();
    platform::testing::writePng(frame, file);
    return file;
  }();
  return path;
}

void BM_LoadImagePng(benchmark::State& state) {
  const std::string& file = pngFile();
  for (auto _ : state) {
    Image image = loadImage(file, -1);
    if (!image) state.SkipWithError("loadImage failed");
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_LoadImagePng)->Unit(benchmark::kMillisecond);

void BM_BareLibpng(benchmark::State& state) {
  const std::string& file = pngFile();
  for (auto _ : state) {
    // A fresh buffer each time, as every loaded picture needs its own.
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!harness::decodePngBare(file, rgba, width, height)) state.SkipWithError("libpng failed");
    benchmark::DoNotOptimize(rgba.data());
  }
}
BENCHMARK(BM_BareLibpng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
