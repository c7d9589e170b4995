// Atlas pages: many small pictures in one texture, so that the draws of a frame can share it.
//
// Pictures arrive in bursts: a loading stage's pictures, a font file's glyphs. A small picture
// waits, with its pixels, until its burst ends (the end of the frame, or the first draw of any
// waiting picture); then each group's waiting pictures are packed, tallest first, into a new
// page of just the size they need, uploaded in one go. A page is never written again while draws
// may use it (only a locked picture's own place is, when the game writes to it), so uploads never
// wait for the renderer, and it goes once its last picture has gone.
//
// A picture sits with a 1-pixel copy of its own edge around it: linear filtering at its border
// then reads the same colours it would read from a texture of its own (clamped to the edge), and
// never a neighbour's.
#include <algorithm>
#include <cstring>

#include "platform/image_data.h"

namespace platform_internal {
namespace {

constexpr int kPageWidth = 1024;
constexpr int kMaxPicture = 384;  // larger sides keep a texture of their own
constexpr int kMaxArea = 256 * 256;

struct Page {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  int live = 0;
};

int gNextGroup = kPictureAtlas + 1;

// Never freed: the game's global pictures die in static destruction, possibly after this file's
// own statics would have gone.
struct AtlasState {
  std::vector<Page> pages;
  std::vector<TImageData*> waiting;
};
AtlasState& atlas() {
  static auto* state = new AtlasState;
  return *state;
}

// The picture with its edge pixels repeated once on every side, written into a page's sheet.
void putWithEdges(std::uint8_t* sheet, int sheetWidth, const SDL_Rect& outer, const std::uint8_t* pixels, int w,
                  int h) {
  for (int y = -1; y <= h; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * w * 4;
    std::uint8_t* to = sheet + (static_cast<std::size_t>(outer.y + y + 1) * sheetWidth + outer.x) * 4;
    std::memcpy(to, row, 4);
    std::memcpy(to + 4, row, static_cast<std::size_t>(w) * 4);
    std::memcpy(to + static_cast<std::size_t>(w + 1) * 4, row + static_cast<std::size_t>(w - 1) * 4, 4);
  }
}

int freePageSlot() {
  for (std::size_t i = 0; i < atlas().pages.size(); ++i) {
    if (!atlas().pages[i].texture) return static_cast<int>(i);
  }
  atlas().pages.emplace_back();
  return static_cast<int>(atlas().pages.size()) - 1;
}

// Shelves of one page width, as many pages as the renderer's texture height needs.
void packIntoPages(const std::vector<TImageData*>& images) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(video().renderer, &info);
  const int maxHeight = info.max_texture_height > 0 ? std::min(info.max_texture_height, 4096) : 4096;
  const int width = info.max_texture_width > 0 ? std::min(kPageWidth, info.max_texture_width) : kPageWidth;
  std::vector<TImageData*> order = images;
  std::stable_sort(order.begin(), order.end(), [](const TImageData* a, const TImageData* b) { return a->height > b->height; });
  std::size_t at = 0;
  while (at < order.size()) {
    std::vector<std::pair<TImageData*, SDL_Rect>> placed;
    int x = 0, y = 0, shelf = 0;
    for (; at < order.size(); ++at) {
      TImageData* d = order[at];
      const int w = d->width + 2, h = d->height + 2;
      if (x + w > width) {
        y += shelf;
        x = shelf = 0;
      }
      if (y + h > maxHeight) break;
      placed.push_back({d, SDL_Rect{x, y, w, h}});
      x += w;
      shelf = std::max(shelf, h);
    }
    if (placed.empty()) return;  // taller than any page: those get textures of their own
    const int pageWidth = y == 0 ? x : width;  // a single shelf is only as wide as its pictures
    const int pageHeight = y + shelf;
    SDL_Texture* texture =
        SDL_CreateTexture(video().renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pageWidth, pageHeight);
    if (!texture) return;
    SDL_SetTextureScaleMode(texture, placed[0].first->filter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    warmUpLater(texture, pageWidth, pageHeight, placed[0].first->filter);
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(pageWidth) * pageHeight * 4, 0);
    const int index = freePageSlot();
    Page& page = atlas().pages[static_cast<std::size_t>(index)];
    page = Page{texture, pageWidth, pageHeight, 0};
    for (const auto& [d, outer] : placed) {
      putWithEdges(sheet.data(), pageWidth, outer, d->pixels.data(), d->width, d->height);
      d->texture = texture;
      d->atlasPage = index;
      d->rect = {outer.x + 1, outer.y + 1, d->width, d->height};
      d->textureW = pageWidth;
      d->textureH = pageHeight;
      ++page.live;
    }
    SDL_UpdateTexture(texture, nullptr, sheet.data(), pageWidth * 4);
  }
}

}  // namespace

int newAtlasGroup() { return gNextGroup++; }

bool fitsAtlas(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxPicture && height <= kMaxPicture && width * height <= kMaxArea;
}

void waitForPacking(TImageData& d) {
  if (!waitingForPacking(d)) atlas().waiting.push_back(&d);
}

bool waitingForPacking(const TImageData& d) {
  return std::find(atlas().waiting.begin(), atlas().waiting.end(), &d) != atlas().waiting.end();
}

void stopWaiting(TImageData& d) { atlas().waiting.erase(std::remove(atlas().waiting.begin(), atlas().waiting.end(), &d), atlas().waiting.end()); }

void packWaiting() {
  if (atlas().waiting.empty() || !video().renderer) return;
  std::vector<TImageData*> all;
  all.swap(atlas().waiting);
  // A page holds one group in one filter mode (the sampling is the texture's).
  while (!all.empty()) {
    const int group = all.front()->atlasGroup;
    const bool filter = all.front()->filter;
    std::vector<TImageData*> burst, rest;
    for (TImageData* d : all) (d->atlasGroup == group && d->filter == filter ? burst : rest).push_back(d);
    packIntoPages(burst);
    for (TImageData* d : burst) {
      if (d->texture) {
        uploaded(*d);
      } else {
        d->atlasGroup = 0;  // no page took it: a texture of its own at its first draw
      }
    }
    all.swap(rest);
  }
}

void updateAtlasPlace(TImageData& d, const std::uint8_t* pixels) {
  if (d.atlasPage < 0) return;
  flushDrawsUsing(d.texture);
  SDL_Rect outer{d.rect.x - 1, d.rect.y - 1, d.width + 2, d.height + 2};
  std::vector<std::uint8_t> padded(static_cast<std::size_t>(outer.w) * outer.h * 4);
  putWithEdges(padded.data(), outer.w, {0, 0, outer.w, outer.h}, pixels, d.width, d.height);
  SDL_UpdateTexture(d.texture, &outer, padded.data(), outer.w * 4);
}

void releaseAtlasPlace(TImageData& d) {
  if (d.atlasPage < 0 || static_cast<std::size_t>(d.atlasPage) >= atlas().pages.size()) return;
  Page& page = atlas().pages[static_cast<std::size_t>(d.atlasPage)];
  d.atlasPage = -1;
  d.texture = nullptr;
  if (page.texture && --page.live <= 0) {
    destroyTexture(page.texture);
    page = Page{};
  }
}

void destroyAtlasPages() {
  for (Page& page : atlas().pages) {
    if (page.texture && video().renderer) destroyTexture(page.texture);
    page = Page{};
  }
}

}  // namespace platform_internal
