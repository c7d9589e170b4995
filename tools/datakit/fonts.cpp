// Renders the game's seven layered bitmap fonts (data/fonts/*.gwf) from the DejaVu faces.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/datakit/glyph_render.h"
#include "tools/datakit/gwf_writer.h"
#include "tools/datakit/kit.h"

namespace kit {
namespace {

// Builds the bitmap font files from TrueType faces, one thread per font. makeFonts takes the
// table, gives fonts marked sharesDigits a common digit width, then lets buildFontFile render the
// character set. Each character becomes shadow, border and face pictures, stored as PNG records in
// one string that is written out as the file. The digit widths must be settled before the threads
// start, since these read the job table.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// Gold for the big headlines, cream for buttons, off-white for everything read in popups.
constexpr Rgba kGoldTop{255, 240, 150, 255}, kGoldBottom{236, 150, 28, 255}, kBrown{54, 28, 8, 255};
constexpr Rgba kCreamTop{255, 250, 232, 255}, kCreamBottom{238, 218, 172, 255}, kButtonEdge{62, 34, 12, 255};
constexpr Rgba kWhiteTop{255, 255, 255, 255}, kWhiteBottom{222, 230, 242, 255}, kInk{20, 26, 44, 255};

struct FontJob {
  const char* file;
  FontStyle style;
  bool sharesDigits;  // the HUD points are measured in one font and drawn in the other
};

// Styles are filled by position: face, pixel size, line height, border, capital centre, then the
// three colours. Reordering the fields of FontStyle would silently shift these numbers.
std::vector<FontJob> fontTable() {
  const std::string bold = kDejaVu + "DejaVuSans-Bold.ttf";
  const std::string condensed = kDejaVu + "DejaVuSansCondensed-Bold.ttf";
  return {
      {"zt_titel.gwf", {bold, 36, 48, 3, 0, kGoldTop, kGoldBottom, kBrown}, false},
      {"zt_button2.gwf", {condensed, 22, 52, 2, 26, kCreamTop, kCreamBottom, kButtonEdge}, false},
      {"zt_text.gwf", {condensed, 19, 30, 2, 0, kWhiteTop, kWhiteBottom, kInk}, false},
      {"zt_dialog.gwf", {condensed, 22, 32, 2, 0, kWhiteTop, kWhiteBottom, kInk}, true},
      {"zt_win.gwf", {bold, 40, 52, 3, 0, kGoldTop, kGoldBottom, kBrown}, false},
      {"zt_text_24.gwf", {condensed, 16, 24, 2, 0, kWhiteTop, kWhiteBottom, kInk}, false},
      {"zt_headbar.gwf", {condensed, 20, 26, 2, 0, kWhiteTop, kWhiteBottom, kInk}, true},
  };
}

// Latin-1 printable codes; nothing below 32 or in 127..159, so line feeds stay unmeasured.
std::vector<int> characterSet() {
  std::vector<int> codes;
  for (int c = 32; c <= 126; ++c) codes.push_back(c);
  for (int c = 160; c <= 255; ++c) codes.push_back(c);
  return codes;
}

int baselineFor(const FontStyle& style, GlyphRasteriser& raster) {
  // Puts the middle of the capitals on the requested row: centre 26 with capitals 16 px high gives
  // baseline 34, so they fill rows 18 to 33.
  if (style.capCentreY > 0) return style.capCentreY + (raster.capHeight() + 1) / 2;
  const int box = raster.ascender() + raster.descender();
  // Otherwise the ascender and descender box is centred: line height 30 with 18 above and 5 below
  // gives 3 + 18 = 21.
  return (style.lineHeight - box) / 2 + raster.ascender();
}

std::string buildFontFile(const FontStyle& style) {
  GlyphRasteriser raster(style.ttfPath, style.pixelSize);
  const int baseline = baselineFor(style, raster);
  // Digits share one advance so clocks and points do not jitter.
  const int digitAdvance = style.digitAdvance > 0 ? style.digitAdvance : raster.widestDigit();
  std::string file;
  for (int code : characterSet()) {
    const GlyphInk ink = raster.render(code);
    const bool digit = code >= '0' && code <= '9';
    // A zero advance tells buildLayeredGlyph to keep the character's own width.
    const LayeredGlyph g = buildLayeredGlyph(style, ink, baseline, digit ? digitAdvance : 0);
    appendGwfRecord(file, code, GlyphLayer::Shadow, encodePng(g.shadow.picture), g.shadow.place);
    appendGwfRecord(file, code, GlyphLayer::Border, encodePng(g.border.picture), g.border.place);
    appendGwfRecord(file, code, GlyphLayer::Face, encodePng(g.face.picture), g.face.place);
  }
  return file;
}

}  // namespace

void makeFonts(const Output& out) {
  std::vector<FontJob> jobs = fontTable();
  int sharedDigit = 0;
  for (const FontJob& j : jobs)
    if (j.sharesDigits) sharedDigit = std::max(sharedDigit, GlyphRasteriser(j.style.ttfPath, j.style.pixelSize).widestDigit());
  // Needs a second loop, as the maximum is known after all sharing fonts have been measured.
  for (FontJob& j : jobs)
    if (j.sharesDigits) j.style.digitAdvance = sharedDigit;

  std::filesystem::create_directories(out.dataDir / "fonts");
  // Sized up front so that each thread writes its own slot and no lock is needed.
  std::vector<std::string> errors(jobs.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    // The index is captured by value because the loop moves on while the thread runs.
    threads.emplace_back([&, i] {
      // An exception that left a thread function would end the program, so its text is carried
      // back to the caller.
      try {
        writeFileBytes(out.dataDir / "fonts" / jobs[i].file, buildFontFile(jobs[i].style));
      } catch (const std::exception& e) {
        errors[i] = e.what();
      }
    });
  }
  // All threads are joined before anything is thrown: they refer to locals here, and destroying a
  // running std::thread terminates the program.
  for (auto& t : threads) t.join();
  // If several fonts fail, the first in table order is reported.
  for (const std::string& e : errors)
    if (!e.empty()) throw std::runtime_error(e);
}

}  // namespace kit
