// The contact sheet: every picture of the data folder as a labelled thumbnail on a checkerboard.
#include <algorithm>
#include <filesystem>

#include "tools/datakit/art_text.h"
#include "tools/datakit/kit.h"

namespace kit {

// Collects the PNG and JPEG files under the data folder, sorts them, and paints one grid cell per
// file before writing a single PNG. A cell gets its checkerboard first, then the scaled picture
// blended over it, then the relative path as a label. A missing or empty folder still gives a
// sheet with one blank row.
void writeContactSheet(const Output& out, const std::filesystem::path& png) {
  using namespace art;
  std::vector<std::filesystem::path> files;
  if (std::filesystem::exists(out.dataDir))
    for (const auto& e : std::filesystem::recursive_directory_iterator(out.dataDir)) {
      const auto ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".png" || ext == ".jpg")) files.push_back(e.path());
    }
  // Directory iteration has no defined order; sorting keeps the layout steady between runs.
  std::sort(files.begin(), files.end());
  const int thumb = 128, cellW = 140, cellH = 150, cols = 16;
  // Rounds up: 33 files need (33 + 15) / 16 = 3 rows.
  const int rows = std::max(1, int(files.size() + cols - 1) / cols);
  Img sheet(cols * cellW, rows * cellH, rgb(52, 54, 62));
  for (std::size_t i = 0; i < files.size(); ++i) {
    const int cx = int(i % cols) * cellW, cy = int(i / cols) * cellH;
    const Canvas c = files[i].extension() == ".jpg" ? readJpeg(files[i]) : readPng(files[i]);
    const Img src = fromCanvas(c);
    // Small pictures grow at most fourfold, so 16 px becomes 64, while 640 by 580 shrinks by 0.2
    // to 128 by 116.
    const float k = std::min({4.f, float(thumb) / src.w, float(thumb) / src.h});
    const int tw = std::max(1, int(src.w * k)), th = std::max(1, int(src.h * k));
    const int tx = cx + (cellW - tw) / 2, ty = cy + 4 + (thumb - th) / 2;
    // Checkerboard behind the thumbnail shows transparency.
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        const bool light = ((x / 8) + (y / 8)) % 2;
        const Col b = light ? rgb(150, 150, 155) : rgb(105, 105, 112);
        sheet.at(tx + x, ty + y) = {b.r, b.g, b.b, 1};
      }
    const Img t = k < 1 ? resized(src, tw, th) : Img();
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        // Enlarged pictures repeat source pixels and stay sharp. The clamp guards the last column
        // and row against rounding in x / k.
        const Col s = k < 1 ? t.at(x, y) : src.at(std::min(src.w - 1, int(x / k)), std::min(src.h - 1, int(y / k)));
        Col& d = sheet.at(tx + x, ty + y);
        // Source colour is already multiplied by alpha, so just the background is weighted.
        d = {s.r + d.r * (1 - s.a), s.g + d.g * (1 - s.a), s.b + d.b * (1 - s.a), 1};
      }
    const std::string name = std::filesystem::relative(files[i], out.dataDir).generic_string();
    Mask m = textMask(dejavu("DejaVuSansCondensed.ttf"), name, 11, 0);
    drawText(sheet, m, cx + std::max(0, (cellW - m.w) / 2), cy + thumb + 8, rgb(235, 235, 240));
  }
  writePng(png, toCanvas(sheet, true));
}

}  // namespace kit
