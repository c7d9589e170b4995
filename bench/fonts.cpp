// Frame cost of text: 30 lines of 40 characters in each generated font, on the software renderer.
//
// Run from the build folder (or set KORVALO_DATA to the data folder). The game's frame budget is
// 25 ms; text is one part of it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bitmapfont/bitmap_font.h"
#include "platform/platform.h"

namespace {

struct FontSetup {
  const char* file;
  int shadow;
  int border;
  float hkf;
  float vkf;
};

// The switches and kerning the loading screen gives each font.
const FontSetup kFonts[] = {{"zt_titel.gwf", 1, 1, 3, 0},  {"zt_button2.gwf", 0, 1, 0, 0}, {"zt_text.gwf", 1, 1, 0, 2},
                            {"zt_dialog.gwf", 0, 1, 1, 0}, {"zt_win.gwf", 1, 1, 0, 0},     {"zt_text_24.gwf", 1, 1, 1, 0},
                            {"zt_headbar.gwf", 0, 1, 1, 0}};

const std::string kLine = "The quick brown fox jumps over 123456789";  // 40 characters

std::vector<std::unique_ptr<TBitmapFont>>& fonts() {
  static std::vector<std::unique_ptr<TBitmapFont>> loaded = [] {
    const char* data = std::getenv("KORVALO_DATA");
    PlatformConfig config;
    config.video = VideoBackend::Dummy;
    config.softwareRenderer = true;
    config.audio = AudioBackend::None;
    config.manualClock = true;
    config.baseDir = std::string(data ? data : "data") + "/..";
    platformStart(config);
    openGraphics(1024, 768, 0, 60, 0);
    std::vector<std::unique_ptr<TBitmapFont>> out;
    for (const FontSetup& s : kFonts) {
      auto font = std::make_unique<TBitmapFont>();
      font->Load(std::string("data/fonts/") + s.file, 2);
      if (!font->FontLoaded()) std::fprintf(stderr, "fonts bench: %s did not load\n", s.file);
      font->SetDrawShadow(s.shadow);
      font->SetDrawBorder(s.border);
      font->Kerning.SetHKerning(s.hkf);
      font->Kerning.SetVKerning(s.vkf);
      out.push_back(std::move(font));
    }
    return out;
  }();
  return loaded;
}

void drawFrame(const std::vector<TBitmapFont*>& lineFonts, const std::string& text) {
  clearScreen();
  for (std::size_t i = 0; i < lineFonts.size(); ++i) {
    lineFonts[i]->DrawText(text, 512, static_cast<float>(i * 24), 1, static_cast<std::uint8_t>(i % 3));
  }
}

void BM_ThirtyLinesOneFont(benchmark::State& state) {
  TBitmapFont* font = fonts()[static_cast<std::size_t>(state.range(0))].get();
  state.SetLabel(kFonts[state.range(0)].file);
  const std::vector<TBitmapFont*> lineFonts(30, font);
  for (auto _ : state) drawFrame(lineFonts, kLine);
}
BENCHMARK(BM_ThirtyLinesOneFont)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// What a busy screen looks like: the seven fonts taking turns, 30 lines.
void BM_ThirtyLinesMixedFonts(benchmark::State& state) {
  std::vector<TBitmapFont*> lineFonts;
  for (std::size_t i = 0; i < 30; ++i) lineFonts.push_back(fonts()[i % fonts().size()].get());
  for (auto _ : state) drawFrame(lineFonts, kLine);
}
BENCHMARK(BM_ThirtyLinesMixedFonts)->Unit(benchmark::kMillisecond);

void BM_MeasureLine(benchmark::State& state) {
  TBitmapFont* font = fonts()[2].get();
  for (auto _ : state) benchmark::DoNotOptimize(font->GetTxtWidth(kLine));
}
BENCHMARK(BM_MeasureLine);

}  // namespace

BENCHMARK_MAIN();
