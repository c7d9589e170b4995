// Draws every picture of the data folder, spread over all cores.
#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "tools/datakit/art.h"
#include "tools/datakit/kit.h"

namespace kit {
namespace art {

void addPng(ArtList& list, std::string path, std::function<Img()> draw) {
  list.push_back({std::move(path), false, [draw] { return toCanvas(draw(), false, 4); }});
}
void addRawPng(ArtList& list, std::string path, std::function<Img()> draw) {
  list.push_back({std::move(path), false, [draw] { return toCanvas(draw()); }});
}
void addJpeg(ArtList& list, std::string path, std::function<Img()> draw) {
  list.push_back({std::move(path), true, [draw] { return toCanvas(draw(), true); }});
}

// Writes a JPEG whose decoded pixels keep every channel at 8 or more: the game keys exact black
// out of it. Dark tones are lifted a little, and where compression still rings below the limit
// (strong colours next to dark ones) the drawn pixels around the spot are raised and it is
// encoded again.
void writeJpegAboveBlack(const std::filesystem::path& path, const Canvas& c) {
  constexpr int kFloor = 16;
  Canvas lifted = c;
  for (auto& p : lifted.px) {
    p.r = std::uint8_t(kFloor + p.r * (255 - kFloor) / 255);
    p.g = std::uint8_t(kFloor + p.g * (255 - kFloor) / 255);
    p.b = std::uint8_t(kFloor + p.b * (255 - kFloor) / 255);
  }
  for (int attempt = 0; attempt < 16; ++attempt) {
    writeJpeg(path, lifted, 88);
    const Canvas back = readJpeg(path);
    bool ok = true;
    for (int y = 0; y < back.height; ++y)
      for (int x = 0; x < back.width; ++x) {
        const Rgba q = back.at(x, y);
        const int low = std::min({int(q.r), int(q.g), int(q.b)});
        if (low >= 8) continue;
        ok = false;
        for (int yy = std::max(0, y - 4); yy <= std::min(back.height - 1, y + 4); ++yy)
          for (int xx = std::max(0, x - 4); xx <= std::min(back.width - 1, x + 4); ++xx) {
            // Grey is added, not one channel, so the spot keeps its hue.
            Rgba& p = lifted.at(xx, yy);
            const int add = 8 - low + 3;
            p.r = std::uint8_t(std::min(255, p.r + add));
            p.g = std::uint8_t(std::min(255, p.g + add));
            p.b = std::uint8_t(std::min(255, p.b + add));
          }
      }
    if (ok) return;
  }
  throw std::runtime_error("cannot keep " + path.string() + " clear of black");
}

}  // namespace art

void makeImages(const Output& out) {
  art::ArtList list;
  art::addItemArt(list);
  art::addBoardArt(list);
  art::addHudArt(list);
  art::addPowerupArt(list);
  art::addEffectArt(list);
  art::addUiArt(list);
  art::addMenuArt(list);
  art::addBackgroundArt(list);
  art::addStoryArt(list);
  // Big pictures first, so the small ones fill the gaps at the end.
  std::stable_sort(list.begin(), list.end(), [](const art::ArtFile& a, const art::ArtFile& b) { return a.jpeg > b.jpeg; });
  std::atomic<std::size_t> next{0};
  std::vector<std::string> errors(list.size());
  const unsigned n = std::max(2u, std::thread::hardware_concurrency());
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < n; ++t)
    workers.emplace_back([&] {
      for (std::size_t i; (i = next++) < list.size();) {
        try {
          const Canvas c = list[i].draw();
          const auto path = out.dataDir / list[i].path;
          if (list[i].jpeg) art::writeJpegAboveBlack(path, c);
          else writePng(path, c);
        } catch (const std::exception& e) {
          errors[i] = list[i].path + ": " + e.what();
        }
      }
    });
  for (auto& w : workers) w.join();
  for (const auto& e : errors)
    if (!e.empty()) throw std::runtime_error("images: " + e);
}

}  // namespace kit
