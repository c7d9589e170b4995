// Images: loading, CPU pixels, textures and drawing in the current drawing state.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "platform/image_data.h"

namespace platform_internal {
namespace {

// Never freed: the game's global TBild objects die in static destruction, possibly after this
// file's own statics would have gone.
std::unordered_set<TImageData*>& liveImages() {
  static auto* images = new std::unordered_set<TImageData*>;
  return *images;
}

bool texturesValid(const TImageData& d) {
  return d.textureGeneration == video().rendererGeneration && video().renderer;
}

void dropTextures(TImageData& d) {
  if (texturesValid(d)) {
    if (d.texture) SDL_DestroyTexture(d.texture);
    if (d.maskTexture) SDL_DestroyTexture(d.maskTexture);
  }
  d.texture = nullptr;
  d.maskTexture = nullptr;
}

SDL_Texture* makeTexture(const TImageData& d, const std::uint8_t* pixels) {
  SDL_Renderer* renderer = video().renderer;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, d.width, d.height);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, pixels, d.width * 4);
  SDL_SetTextureScaleMode(texture, d.filter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return texture;
}

bool ensureTexture(TImageData& d) {
  if (!video().renderer) return false;
  if (!texturesValid(d)) {
    d.texture = nullptr;
    d.maskTexture = nullptr;
    d.textureGeneration = video().rendererGeneration;
  }
  if (!d.texture) d.texture = makeTexture(d, d.pixels.data());
  return d.texture != nullptr;
}

// Blend mode 1 draws pixels of alpha >= 128 unblended: a copy with alpha 0 or 255, blended.
bool ensureMaskTexture(TImageData& d) {
  if (!ensureTexture(d)) return false;
  if (!d.maskTexture) {
    std::vector<std::uint8_t> thresholded = d.pixels;
    for (std::size_t i = 3; i < thresholded.size(); i += 4) thresholded[i] = thresholded[i] >= 128 ? 255 : 0;
    d.maskTexture = makeTexture(d, thresholded.data());
  }
  return d.maskTexture != nullptr;
}

// Flags: -1 = mask and filter; otherwise bit 0 mask, bit 1 filter.
bool maskFlag(int flags) { return flags == -1 || (flags & 1) != 0; }
bool filterFlag(int flags) { return flags == -1 || (flags & 2) != 0; }

Image makeImage(Picture&& picture, bool mask, bool filter, std::string source) {
  auto image = std::make_shared<TImage>();
  TImageData& d = *image->data;
  d.width = picture.width;
  d.height = picture.height;
  d.hasAlpha = picture.hasAlpha;
  d.filter = filter;
  d.source = std::move(source);
  d.pixels = std::move(picture.rgba);
  // Exact black becomes transparent only where the picture brought no alpha of its own.
  if (mask && !d.hasAlpha) {
    for (std::size_t i = 0; i + 3 < d.pixels.size(); i += 4) {
      if (d.pixels[i] == 0 && d.pixels[i + 1] == 0 && d.pixels[i + 2] == 0) d.pixels[i + 3] = 0;
    }
  }
  image->width = d.width;
  image->height = d.height;
  buildCollisionMask(d);
  if (video().renderer) ensureTexture(d);
  return image;
}

bool decodeAny(const std::string& bytes, Picture& picture) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  if (hasPngSignature(data, bytes.size())) return decodePng(data, bytes.size(), picture);
  if (hasJpegSignature(data, bytes.size())) return decodeJpeg(data, bytes.size(), picture);
  return false;
}

// A PNG from the stream's position. Bad signature: position kept. Framing past the end: position
// at the end. Otherwise the position ends up behind IEND's CRC, decodable or not.
bool decodeFromStream(const Stream& stream, Picture& picture, std::size_t& start) {
  if (!stream || stream->Writable()) return false;
  const std::string& bytes = stream->Bytes();
  start = stream->Pos();
  std::size_t end = 0;
  PngFraming framing = walkPngFraming(bytes, start, end);
  if (framing == PngFraming::BadSignature) return false;
  stream->Seek(end);
  if (framing != PngFraming::Complete) return false;
  return decodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()) + start, end - start, picture);
}

std::string sizeName(const char* what, int w, int h) {
  return std::string(what) + " " + std::to_string(w) + "x" + std::to_string(h);
}

void logDraw(platform::testing::DrawRecord& record, const char* skipReason) {
  if (!drawRecordingOn()) return;
  if (skipReason) {
    record.skipped = true;
    record.skipReason = skipReason;
  }
  appendDrawRecord(std::move(record));
}

}  // namespace

void destroyAllTextures() {
  for (TImageData* d : liveImages()) dropTextures(*d);
}

}  // namespace platform_internal

using namespace platform_internal;

// --- TPixmap ---

TPixmap::TPixmap(int width, int height)
    : own_(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4, 0),
      data_(own_.data()),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)) {}

TPixmap::TPixmap(std::uint8_t* view, int width, int height) : data_(view), width_(width), height_(height) {}

TPixmap::TPixmap(const TPixmap& other)
    : own_(other.data_, other.data_ + other.pitch() * other.height_),
      data_(own_.data()),
      width_(other.width_),
      height_(other.height_) {}

TPixmap& TPixmap::operator=(const TPixmap& other) {
  if (this != &other) {
    own_.assign(other.data_, other.data_ + other.pitch() * other.height_);
    data_ = own_.data();
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

std::uint32_t TPixmap::ReadPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::uint8_t* p = data_ + (static_cast<std::size_t>(y) * width_ + x) * 4;
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void TPixmap::WritePixel(int x, int y, std::uint32_t rgba) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = data_ + (static_cast<std::size_t>(y) * width_ + x) * 4;
  p[0] = static_cast<std::uint8_t>(rgba >> 24);
  p[1] = static_cast<std::uint8_t>(rgba >> 16);
  p[2] = static_cast<std::uint8_t>(rgba >> 8);
  p[3] = static_cast<std::uint8_t>(rgba);
}

void TPixmap::Paste(const TPixmap& src, int x, int y) {
  // The clipped span, row by row; memmove so pasting a pixmap into itself is safe.
  std::int64_t x0 = std::max<std::int64_t>(x, 0), y0 = std::max<std::int64_t>(y, 0);
  std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + src.width_, width_);
  std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + src.height_, height_);
  if (x1 <= x0 || y1 <= y0) return;
  std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 4;
  for (std::int64_t row = y0; row < y1; ++row) {
    const std::uint8_t* from = src.data_ + (static_cast<std::size_t>(row - y) * src.width_ + (x0 - x)) * 4;
    std::uint8_t* to = data_ + (static_cast<std::size_t>(row) * width_ + x0) * 4;
    std::memmove(to, from, bytes);
  }
}

// --- TImage ---

TImage::TImage() : data(std::make_unique<TImageData>()) { liveImages().insert(data.get()); }

TImage::~TImage() {
  if (!data) return;
  dropTextures(*data);
  liveImages().erase(data.get());
}

// --- Loading and creating ---

Image loadImage(const std::string& path, int flags) {
  std::optional<std::string> bytes = readFile(path);
  if (!bytes) return nullptr;
  Picture picture;
  if (!decodeAny(*bytes, picture)) return nullptr;
  return makeImage(std::move(picture), maskFlag(flags), filterFlag(flags), path);
}

Image loadImage(const Stream& stream, int flags) {
  Picture picture;
  std::size_t start = 0;
  if (!decodeFromStream(stream, picture, start)) return nullptr;
  return makeImage(std::move(picture), maskFlag(flags), filterFlag(flags), "stream@" + std::to_string(start));
}

Image loadImage(const Pixmap& pixmap, int flags) {
  if (!pixmap || pixmap->width() <= 0 || pixmap->height() <= 0) return nullptr;
  Picture picture;
  picture.width = pixmap->width();
  picture.height = pixmap->height();
  picture.hasAlpha = true;  // a pixmap always carries alpha
  picture.rgba.assign(pixmap->pixels(), pixmap->pixels() + pixmap->pitch() * pixmap->height());
  return makeImage(std::move(picture), maskFlag(flags), filterFlag(flags),
                   sizeName("pixmap", picture.width, picture.height));
}

Pixmap loadPixmap(const Stream& stream) {
  Picture picture;
  std::size_t start = 0;
  if (!decodeFromStream(stream, picture, start)) return nullptr;
  auto pixmap = std::make_shared<TPixmap>(picture.width, picture.height);
  std::memcpy(pixmap->pixels(), picture.rgba.data(), picture.rgba.size());
  return pixmap;
}

Pixmap maskPixmap(const Pixmap& pixmap, int r, int g, int b) {
  if (!pixmap) return nullptr;
  auto masked = std::make_shared<TPixmap>(*pixmap);
  std::uint8_t* p = masked->pixels();
  for (std::size_t i = 0; i < static_cast<std::size_t>(masked->pitch()) * masked->height(); i += 4) {
    if (p[i] == r && p[i + 1] == g && p[i + 2] == b) p[i + 3] = 0;
  }
  return masked;
}

Image createImage(int width, int height) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return nullptr;
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.hasAlpha = true;
  picture.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  return makeImage(std::move(picture), false, false, sizeName("created", width, height));
}

// --- Size, handle, pixels ---

int imageWidth(const Image& image) { return image ? image->width : 0; }

int imageHeight(const Image& image) { return image ? image->height : 0; }

void setImageHandle(const Image& image, float x, float y) {
  if (!image) return;
  image->handle_x = x;
  image->handle_y = y;
}

void midHandleImage(const Image& image) {
  if (!image) return;
  image->handle_x = image->width / 2.0f;
  image->handle_y = image->height / 2.0f;
}

const std::string& imageSource(const Image& image) {
  static const std::string none;
  return image && image->data ? image->data->source : none;
}

Pixmap lockImage(const Image& image, int frame, int, int write) {
  if (!image || !image->data || frame != 0) return nullptr;
  TImageData& d = *image->data;
  if (write) d.writeLocked = true;
  return std::make_shared<TPixmap>(d.pixels.data(), d.width, d.height);
}

void unlockImage(const Image& image) {
  if (!image || !image->data || !image->data->writeLocked) return;
  TImageData& d = *image->data;
  d.writeLocked = false;
  buildCollisionMask(d);
  if (texturesValid(d) && d.texture) {
    SDL_UpdateTexture(d.texture, nullptr, d.pixels.data(), d.width * 4);
    if (d.maskTexture) SDL_DestroyTexture(d.maskTexture);
    d.maskTexture = nullptr;
  }
}

// --- Drawing ---

void drawImage(const Image& image, float x, float y, int frame) {
  const DrawState& s = drawState();
  float alpha = std::clamp(s.alpha, 0.0f, 1.0f);
  if (!(alpha == alpha)) alpha = 0;  // NaN
  bool usesAlpha = s.blend == 3 || s.blend == 4;
  auto alphaMod = static_cast<std::uint8_t>(usesAlpha ? std::lround(alpha * 255.0f) : 255);

  platform::testing::DrawRecord record;
  if (drawRecordingOn()) {
    record.source = imageSource(image);
    record.x = x;
    record.y = y;
    if (image) {
      record.handleX = image->handle_x;
      record.handleY = image->handle_y;
    }
    record.scaleX = s.scaleX;
    record.scaleY = s.scaleY;
    record.rotation = s.rotation;
    record.r = s.r;
    record.g = s.g;
    record.b = s.b;
    record.alphaSet = s.alpha;
    record.alphaApplied = usesAlpha ? alpha : 1.0f;
    record.blend = s.blend;
    record.clipX = s.clip.x;
    record.clipY = s.clip.y;
    record.clipW = s.clip.w;
    record.clipH = s.clip.h;
  }
  if (!image || !image->data) return logDraw(record, "none");
  if (frame != 0) return logDraw(record, "frame");
  if (s.scaleX == 0 || s.scaleY == 0) return logDraw(record, "scale");
  if (s.clipEmpty) return logDraw(record, "clip");
  if (usesAlpha && alphaMod == 0) return logDraw(record, "alpha");
  if (!rasterising()) return logDraw(record, "raster off");
  SDL_Renderer* renderer = video().renderer;
  if (!renderer) return logDraw(record, "no display");
  TImageData& d = *image->data;
  bool ready = s.blend == 1 ? ensureMaskTexture(d) : ensureTexture(d);
  if (!ready) return logDraw(record, "texture");
  logDraw(record, nullptr);

  SDL_Texture* texture = s.blend == 1 ? d.maskTexture : d.texture;
  static constexpr SDL_BlendMode kModes[6] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE,
                                              SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD,   SDL_BLENDMODE_MOD};
  SDL_SetTextureColorMod(texture, static_cast<Uint8>(s.r), static_cast<Uint8>(s.g), static_cast<Uint8>(s.b));
  SDL_SetTextureAlphaMod(texture, alphaMod);
  SDL_SetTextureBlendMode(texture, kModes[s.blend]);
  applyClip();

  // Per axis: the handle lands on (x, y); a negative scale mirrors about the handle, which SDL's
  // flip (applied inside the rotation) gives when the rectangle starts at the mirrored edge.
  float w = static_cast<float>(d.width), h = static_cast<float>(d.height);
  float ax = std::fabs(s.scaleX), ay = std::fabs(s.scaleY);
  SDL_FRect dst;
  dst.x = x - (s.scaleX >= 0 ? s.scaleX * image->handle_x : ax * (w - image->handle_x));
  dst.y = y - (s.scaleY >= 0 ? s.scaleY * image->handle_y : ay * (h - image->handle_y));
  dst.w = ax * w;
  dst.h = ay * h;
  int flip = (s.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (s.scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
  double angle = std::fmod(static_cast<double>(s.rotation), 360.0);
  if (angle == 0 && flip == 0) {
    SDL_RenderCopyF(renderer, texture, nullptr, &dst);
  } else {
    SDL_FPoint center{x - dst.x, y - dst.y};
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, angle, &center, static_cast<SDL_RendererFlip>(flip));
  }
}
