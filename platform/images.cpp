// Images: loading, CPU pixels, textures and drawing in the current drawing state.
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_set>

#include "platform/image_data.h"

namespace platform_internal {
namespace {

// Never freed: the game's global TBild objects die in static destruction, possibly after this
// file's own statics would have gone.
std::unordered_set<TImageData*>& liveImages() {
  // Filled by TImage's constructor and emptied by its deleter. The set holds plain pointers and
  // owns nothing. Being a function static, it also exists for images built before this file's
  // other statics.
  static auto* images = new std::unordered_set<TImageData*>;
  return *images;
}

// Each renderer has its own generation number. A texture made under an earlier one died with that
// renderer, so its pointer may be neither drawn nor destroyed.
bool texturesValid(const TImageData& d) {
  return d.textureGeneration == video().rendererGeneration && video().renderer;
}

// Leaves the picture as if it had never been uploaded, so the next ensureTexture() starts afresh.
// The CPU pixels are not touched here.
void dropTextures(TImageData& d) {
  stopWaiting(d);
  if (texturesValid(d)) {
    // A packed picture shares its page's texture with others, so it gives back its place.
    // Destroying the texture here would take the neighbours with it.
    if (d.atlasPage >= 0) {
      releaseAtlasPlace(d);
    } else if (d.texture) {
      destroyTexture(d.texture);
    }
    if (d.maskTexture) destroyTexture(d.maskTexture);
  }
  // Cleared even when the generation is stale: those pointers are dead already and are just
  // forgotten.
  d.texture = nullptr;
  d.maskTexture = nullptr;
  d.atlasPage = -1;
}

// `pixels` must hold width * height * 4 bytes in R, G, B, A order, with no padding between rows.
// The result belongs to the caller and goes away through destroyTexture().
SDL_Texture* makeTexture(const TImageData& d, const std::uint8_t* pixels) {
  SDL_Renderer* renderer = video().renderer;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, d.width, d.height);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, pixels, d.width * 4);
  SDL_SetTextureScaleMode(texture, d.filter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  warmUpLater(texture, d.width, d.height, d.filter);
  return texture;
}

// Exact black becomes transparent only where the picture brought no alpha of its own.
void applyLoadMask(std::vector<std::uint8_t>& pixels, bool mask, bool hasAlpha) {
  if (!mask || hasAlpha) return;
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    if (pixels[i] == 0 && pixels[i + 1] == 0 && pixels[i + 2] == 0) pixels[i + 3] = 0;
  }
}

// Tells whether file bytes are still the ones first decoded. The value is compared within one run
// and is not meant to be stored.
std::size_t hashBytes(const char* data, std::size_t size) { return std::hash<std::string_view>{}({data, size}); }

// The leading bytes pick the decoder, not the file's name, so a JPEG named ".png" still loads.
bool decodeSlice(const std::uint8_t* data, std::size_t size, Picture& picture) {
  if (hasPngSignature(data, size)) return decodePng(data, size, picture);
  if (hasJpegSignature(data, size)) return decodeJpeg(data, size, picture);
  return false;
}

// The pixels again from the file they came from, as long as it still holds the same bytes.
bool decodeAgain(const TImageData& d, std::vector<std::uint8_t>& out) {
  // An empty path marks pixels that exist nowhere else, such as those of a created image.
  const PixelOrigin& o = d.origin;
  if (o.path.empty()) return false;
  std::optional<std::string> bytes = readFile(o.path);
  // The length is checked by subtraction because offset + size could wrap around. With 100 bytes
  // in the file, offset 60 and size 50, 50 > 40 and the slice is refused.
  if (!bytes || o.offset > bytes->size() || o.size > bytes->size() - o.offset) return false;
  // Just the slice is hashed, so changes elsewhere in a file holding many pictures do no harm.
  if (hashBytes(bytes->data() + o.offset, o.size) != o.bytesHash) {
    debugLog("picture changed on disk since it was loaded: " + o.path);
    return false;
  }
  Picture picture;
  if (!decodeSlice(reinterpret_cast<const std::uint8_t*>(bytes->data()) + o.offset, o.size, picture)) return false;
  if (picture.width != d.width || picture.height != d.height) return false;
  // The same masking as in makeImage(), or black areas would turn opaque after the pixels were
  // released and decoded again.
  applyLoadMask(picture.rgba, d.mask, picture.hasAlpha);
  out = std::move(picture.rgba);
  return true;
}

// Returns the kept pixels without copying, else decodes into `scratch`. The pointer is valid as
// long as both `d.pixels` and `scratch` stay unchanged; null means the pixels cannot be had.
const std::vector<std::uint8_t>* pixelsFor(const TImageData& d, std::vector<std::uint8_t>& scratch) {
  if (!d.pixels.empty()) return &d.pixels;
  return decodeAgain(d, scratch) ? &scratch : nullptr;
}

// A small picture waits for its atlas page when `mayWait`; anything else gets its place (or a
// texture of its own) at once.
bool ensureTexture(TImageData& d, bool mayWait = false) {
  if (!video().renderer) return false;
  // After a renderer change the old pointers are dropped without destroying them, and the picture
  // is uploaded again below.
  if (!texturesValid(d)) {
    d.texture = nullptr;
    d.maskTexture = nullptr;
    d.atlasPage = -1;
    d.textureGeneration = video().rendererGeneration;
  }
  if (d.texture) return true;
  if (d.atlasGroup != 0) {
    if (!waitingForPacking(d)) {
      // The pixels may have been released after an earlier upload, so they are decoded back into
      // the picture itself before it joins the queue.
      if (d.pixels.empty() && !decodeAgain(d, d.pixels)) return false;
      waitForPacking(d);
    }
    // Here false means "not yet" rather than failure. makeImage() is the one caller that waits,
    // and it ignores the result; a draw needs the texture now.
    if (mayWait) return false;
    // Packs the waiting pictures together. If this one still has no texture afterwards, it falls
    // through and gets one of its own.
    packWaiting();
    if (d.texture) return true;
  }
  std::vector<std::uint8_t> scratch;
  const std::vector<std::uint8_t>* pixels = pixelsFor(d, scratch);
  if (!pixels) return false;
  d.texture = makeTexture(d, pixels->data());
  if (!d.texture) return false;
  // A texture of its own is covered fully by the picture, so the source rectangle starts at 0,0
  // and the texture size equals the picture size.
  d.rect = {0, 0, d.width, d.height};
  d.textureW = d.width;
  d.textureH = d.height;
  // Must come last: it may free `d.pixels`, which `pixels` can point into.
  uploaded(d);
  return true;
}

// Blend mode 1 draws pixels of alpha >= 128 unblended: a copy with alpha 0 or 255, blended.
bool ensureMaskTexture(TImageData& d) {
  // Runs first even though the plain texture is not drawn here: it also clears a mask texture left
  // from an earlier renderer, which the next test would take for a live one.
  if (!ensureTexture(d)) return false;
  if (!d.maskTexture) {
    // A copy, since the thresholding must not reach the picture's own pixels. It may be decoded
    // afresh if the upload released them.
    std::vector<std::uint8_t> thresholded = imagePixels(d);
    if (thresholded.empty()) return false;
    // Starts at 3 to step through the alpha bytes: 127 becomes 0, 128 becomes 255.
    for (std::size_t i = 3; i < thresholded.size(); i += 4) thresholded[i] = thresholded[i] >= 128 ? 255 : 0;
    d.maskTexture = makeTexture(d, thresholded.data());
  }
  return d.maskTexture != nullptr;
}

// Flags: -1 = mask and filter; otherwise bit 0 mask, bit 1 filter.
bool maskFlag(int flags) { return flags == -1 || (flags & 1) != 0; }
bool filterFlag(int flags) { return flags == -1 || (flags & 2) != 0; }

// The common end of all loaders. A default `origin` means the pixels cannot be decoded again, and
// atlas group 0 means a texture of its own.
Image makeImage(Picture&& picture, bool mask, bool filter, std::string source, PixelOrigin origin = {},
                int atlasGroup = 0) {
  auto image = std::make_shared<TImage>();
  TImageData& d = *image->data;
  d.width = picture.width;
  d.height = picture.height;
  d.hasAlpha = picture.hasAlpha;
  d.filter = filter;
  d.mask = mask;
  d.source = std::move(source);
  d.origin = std::move(origin);
  // Without a file to decode from, the CPU copy is the only one and has to stay.
  d.keepPixels = d.origin.path.empty();
  d.atlasGroup = fitsAtlas(d.width, d.height) ? atlasGroup : 0;
  d.pixels = std::move(picture.rgba);
  // Comes before the collision mask and the texture, so that both see the black pixels as
  // transparent.
  applyLoadMask(d.pixels, mask, d.hasAlpha);
  image->width = d.width;
  image->height = d.height;
  // Built while the pixels are surely present: ensureTexture() below may release them.
  buildCollisionMask(d);
  // With no renderer yet, the texture is made at the first draw instead.
  if (video().renderer) ensureTexture(d, true);
  return image;
}

bool decodeAny(const std::string& bytes, Picture& picture) {
  return decodeSlice(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), picture);
}

// A PNG from the stream's position. Bad signature: position kept. Framing past the end: position
// at the end. Otherwise the position ends up behind IEND's CRC, decodable or not.
bool decodeFromStream(const Stream& stream, Picture& picture, std::size_t& start) {
  // Streams open for writing are refused before their position is touched.
  if (!stream || stream->Writable()) return false;
  const std::string& bytes = stream->Bytes();
  start = stream->Pos();
  std::size_t end = 0;
  PngFraming framing = walkPngFraming(bytes, start, end);
  if (framing == PngFraming::BadSignature) return false;
  // Moves on even when the picture turns out to be unusable, so that a caller reading several in a
  // row does not meet the same one again.
  stream->Seek(end);
  if (framing != PngFraming::Complete) return false;
  return decodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()) + start, end - start, picture);
}

std::string sizeName(const char* what, int w, int h) {
  return std::string(what) + " " + std::to_string(w) + "x" + std::to_string(h);
}

// Takes over the contents of `record`, so a caller must not use it afterwards. A null reason means
// the draw went through.
void logDraw(platform::testing::DrawRecord& record, const char* skipReason) {
  if (!drawRecordingOn()) return;
  if (skipReason) {
    record.skipped = true;
    record.skipReason = skipReason;
  }
  appendDrawRecord(std::move(record));
}

}  // namespace

// Needs the renderer still alive. Queued draws go first, as they name textures about to vanish;
// pictures give back their atlas places before the pages themselves are destroyed.
void destroyAllTextures() {
  dropQueuedDraws();
  for (TImageData* d : liveImages()) dropTextures(*d);
  destroyAtlasPages();
  endWarmUp();
}

void destroyTexture(SDL_Texture* texture) {
  // Draws already queued with this texture must reach SDL before it is gone.
  flushDrawsUsing(texture);
  forgetWarmUp(texture);
  SDL_DestroyTexture(texture);
}

// Bytes given up by uploaded() since the last trim.
std::size_t gReleasedBytes = 0;

// Call it only once the texture holds the pixels.
void uploaded(TImageData& d) {
  // Only pictures that can be decoded again let their CPU copy go.
  if (d.keepPixels || d.origin.path.empty()) return;
  gReleasedBytes += d.pixels.capacity();
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(d.pixels);
}

// Waits until at least 1 MiB (1,048,576 bytes) has gathered, because trimming walks the heap and
// is too costly to do for each picture.
void returnFreedPixels() {
  // Freed decode buffers sit in the middle of the heap, where the allocator keeps them.
  if (gReleasedBytes < (1u << 20)) return;
  gReleasedBytes = 0;
  malloc_trim(0);
}

// Returns a copy, or an empty vector when the pixels are gone and the file no longer yields them.
// Callers must check for empty.
std::vector<std::uint8_t> imagePixels(const TImageData& d) {
  std::vector<std::uint8_t> out;
  if (!d.pixels.empty()) return d.pixels;
  decodeAgain(d, out);
  return out;
}

}  // namespace platform_internal

platform::testing::ImageMemory platform::testing::imageMemory() {
  using namespace platform_internal;
  ImageMemory m;
  std::unordered_set<SDL_Texture*> seen;
  for (const TImageData* d : liveImages()) {
    ++m.images;
    m.cpuPixelBytes += d->pixels.capacity();
    for (SDL_Texture* t : {d->texture, d->maskTexture}) {
      // Pictures on one atlas page share a texture pointer, so `seen` counts the page once. Stale
      // pointers must not reach SDL_QueryTexture.
      if (!t || !texturesValid(*d) || !seen.insert(t).second) continue;
      int w = 0, h = 0;
      SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
      ++m.textures;
      m.textureBytes += static_cast<std::size_t>(w) * h * 4;
    }
  }
  return m;
}

using namespace platform_internal;

// --- TPixmap ---

TPixmap::TPixmap(int width, int height)
    : own_(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4, 0),
      data_(own_.data()),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)) {}

// A view: it does not own the pixels, and whoever holds them must outlive it. Copying a view gives
// a pixmap with pixels of its own.
TPixmap::TPixmap(std::uint8_t* view, int width, int height) : data_(view), width_(width), height_(height) {}

TPixmap::TPixmap(const TPixmap& other)
    : own_(other.data_, other.data_ + other.pitch() * other.height_),
      data_(own_.data()),
      width_(other.width_),
      height_(other.height_) {}

TPixmap& TPixmap::operator=(const TPixmap& other) {
  if (this != &other) {
    own_.assign(other.data_, other.data_ + other.pitch() * other.height_);
    // Needed after each assign, which may move the buffer. Assigning to a view turns it into an
    // owner and leaves the viewed pixels alone.
    data_ = own_.data();
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

// Red sits in the top byte, alpha in the lowest: bytes 255, 128, 0, 255 read as 0xFF8000FF.
// Outside the pixmap the result is 0, the same as transparent black.
std::uint32_t TPixmap::ReadPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::uint8_t* p = data_ + (static_cast<std::size_t>(y) * width_ + x) * 4;
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void TPixmap::WritePixel(int x, int y, std::uint32_t rgba) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // In a pixmap 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  std::uint8_t* p = data_ + (static_cast<std::size_t>(y) * width_ + x) * 4;
  p[0] = static_cast<std::uint8_t>(rgba >> 24);
  p[1] = static_cast<std::uint8_t>(rgba >> 16);
  p[2] = static_cast<std::uint8_t>(rgba >> 8);
  p[3] = static_cast<std::uint8_t>(rgba);
}

void TPixmap::Paste(const TPixmap& src, int x, int y) {
  // The clipped span, row by row; memmove so pasting a pixmap into itself is safe.
  std::int64_t x0 = std::max<std::int64_t>(x, 0), y0 = std::max<std::int64_t>(y, 0);
  // The 64-bit sum cannot overflow. For x = -3, a source 10 wide and a target 8 wide, the span is
  // 0 to 7: seven pixels, read from source column 3 on.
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

TImage::TImage()
    : data(new TImageData, [](TImageData* d) {
        dropTextures(*d);
        liveImages().erase(d);
        delete d;
      }) {
  // Registered so that destroyAllTextures() reaches the picture. The deleter runs when the last
  // image sharing the data lets go.
  liveImages().insert(data.get());
}

// --- Loading and creating ---

namespace {

// Pictures loaded from files, by resolved path and flags, while any image holds them.
std::map<std::string, std::weak_ptr<TImageData>>& filePictures() {
  // Weak pointers, so the table keeps no picture alive. An expired entry stays until the same key
  // is loaded again.
  static auto* pictures = new std::map<std::string, std::weak_ptr<TImageData>>;
  return *pictures;
}

// The flags are part of the key because they change pixels and scaling: "/a.png" with mask alone
// gives "/a.png|mask|".
std::string filePictureKey(const std::string& resolved, bool mask, bool filter) {
  return resolved + (mask ? "|mask" : "|") + (filter ? "|filter" : "|");
}

// A new image over the pixels of a live one.
Image shareImage(const std::shared_ptr<TImageData>& d) {
  // The copy has its own handle, while pixels, textures and collision mask are common to both.
  auto image = std::make_shared<TImage>();
  image->data = d;
  image->width = d->width;
  image->height = d->height;
  return image;
}

// `share` false gives a picture nobody else holds and leaves the table alone; lockImage() needs
// that before writing.
Image loadFileImage(const std::string& path, int flags, bool share) {
  std::optional<std::string> resolved = resolveExistingPath(path);
  std::optional<std::string> bytes = resolved ? readFile(*resolved) : std::nullopt;
  if (!bytes) return nullptr;
  const bool mask = maskFlag(flags), filter = filterFlag(flags);
  const std::size_t hash = hashBytes(bytes->data(), bytes->size());
  const std::string key = filePictureKey(*resolved, mask, filter);
  // The same file loaded again (one button picture in several tables) gets no second texture.
  if (share) {
    auto it = filePictures().find(key);
    if (it != filePictures().end()) {
      std::shared_ptr<TImageData> live = it->second.lock();
      // Pixels that were ever written no longer match the file, and a different hash means the
      // file was replaced. Both lead to a fresh load.
      if (live && !live->written && !live->writeLocked && live->origin.bytesHash == hash) return shareImage(live);
    }
  }
  Picture picture;
  if (!decodeAny(*bytes, picture)) return nullptr;
  PixelOrigin origin{*resolved, 0, bytes->size(), hash, true};
  bytes.reset();  // the file's bytes go before the texture is made
  Image image = makeImage(std::move(picture), mask, filter, path, std::move(origin), kPictureAtlas);
  if (share) filePictures()[key] = image->data;
  return image;
}

}  // namespace

Image loadImage(const std::string& path, int flags) { return loadFileImage(path, flags, true); }

Image loadImage(const Stream& stream, int flags) {
  Picture picture;
  std::size_t start = 0;
  if (!decodeFromStream(stream, picture, start)) return nullptr;
  // Consecutive pictures of one stream (a font's glyphs) share an atlas group.
  static std::weak_ptr<TStream> lastStream;
  static int lastGroup = 0;
  // `stream` is not null here, so an expired last stream compares unequal and a new group begins.
  if (lastStream.lock() != stream) {
    lastStream = stream;
    lastGroup = newAtlasGroup();
  }
  PixelOrigin origin;
  if (stream->Source() != "memory") {
    if (std::optional<std::string> resolved = resolveExistingPath(stream->Source())) {
      // Decoding left the position behind the picture, so the difference is its exact length in
      // the stream.
      const std::size_t size = stream->Pos() - start;
      origin = {*resolved, start, size, hashBytes(stream->Bytes().data() + start, size), false};
    }
  }
  return makeImage(std::move(picture), maskFlag(flags), filterFlag(flags), "stream@" + std::to_string(start),
                   std::move(origin), lastGroup);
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
  // Fits exactly: decoded pictures and pixmaps both use 4 bytes per pixel without row padding.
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
  // The cap of 8192 per side keeps one image to 8192 * 8192 * 4 = 268,435,456 bytes.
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

// The handle belongs to this image, not to pixels it may share, so other images of the same file
// keep theirs.
void setImageHandle(const Image& image, float x, float y) {
  if (!image) return;
  image->handle_x = x;
  image->handle_y = y;
}

void midHandleImage(const Image& image) {
  if (!image) return;
  // Divides as float, so a width of 5 gives 2.5.
  image->handle_x = image->width / 2.0f;
  image->handle_y = image->height / 2.0f;
}

const std::string& imageSource(const Image& image) {
  // Gives the returned reference something lasting to point at when there is no image.
  static const std::string none;
  return image && image->data ? image->data->source : none;
}

Pixmap lockImage(const Image& image, int frame, int, int write) {
  if (!image || !image->data || frame != 0) return nullptr;
  // More than one holder means that other images loaded from the same file would change too.
  if (write && image->data.use_count() > 1) {
    // Written pixels are this image's alone: it gets its own copy of the picture first.
    const TImageData& shared = *image->data;
    // Turns the stored settings back into load flags: mask and filter together give 3.
    const int flags = (shared.mask ? 1 : 0) | (shared.filter ? 2 : 0);
    Image own = loadFileImage(shared.origin.path, flags, false);
    if (!own) return nullptr;
    own->data->source = shared.source;
    // Only the data is exchanged, so this image keeps its handle, and the other holders keep the
    // old picture.
    image->data = own->data;
  }
  TImageData& d = *image->data;
  if (d.pixels.empty()) d.pixels = imagePixels(d);
  if (d.pixels.empty()) return nullptr;
  // The game reads this one's pixels: they stay from now on.
  d.keepPixels = true;
  if (write) {
    d.writeLocked = true;
    // Stays set after unlocking, which keeps loadFileImage() from handing these pixels to a later
    // load.
    d.written = true;
  }
  // The pixmap views the picture's own buffer, so it must not be used after the picture is gone.
  // `keepPixels` stops uploaded() from freeing that buffer underneath it.
  return std::make_shared<TPixmap>(d.pixels.data(), d.width, d.height);
}

// Brings everything derived from the pixels up to date. Does nothing after a lock that was only
// for reading.
void unlockImage(const Image& image) {
  if (!image || !image->data || !image->data->writeLocked) return;
  TImageData& d = *image->data;
  d.writeLocked = false;
  buildCollisionMask(d);
  if (texturesValid(d) && d.texture) {
    if (d.atlasPage >= 0) {
      updateAtlasPlace(d, d.pixels.data());
    } else {
      // Draws queued before the change must still show the old pixels.
      flushDrawsUsing(d.texture);
      SDL_UpdateTexture(d.texture, nullptr, d.pixels.data(), d.width * 4);
    }
    // Holds thresholded old pixels; the next draw in blend mode 1 builds it anew.
    if (d.maskTexture) destroyTexture(d.maskTexture);
    d.maskTexture = nullptr;
  }
}

// --- Drawing ---

void drawImage(const Image& image, float x, float y, int frame) {
  const DrawState& s = drawState();
  float alpha = std::clamp(s.alpha, 0.0f, 1.0f);
  // For blends 3 and 4 this ends in the "alpha" skip below; lround has no defined result for NaN.
  if (!(alpha == alpha)) alpha = 0;  // NaN
  bool usesAlpha = s.blend == 3 || s.blend == 4;
  // Other blends ignore the set alpha. 0.5 gives 128, and values under about 0.002 round to 0 and
  // are skipped.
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
  // The checks run in a fixed order and the first that applies is the recorded reason. Those that
  // depend on the draw alone come before those that need a display.
  if (!image || !image->data) return logDraw(record, "none");
  if (frame != 0) return logDraw(record, "frame");
  if (s.scaleX == 0 || s.scaleY == 0) return logDraw(record, "scale");
  if (s.clipEmpty) return logDraw(record, "clip");
  if (usesAlpha && alphaMod == 0) return logDraw(record, "alpha");
  if (!rasterising()) return logDraw(record, "raster off");
  if (!video().renderer) return logDraw(record, "no display");
  TImageData& d = *image->data;
  bool ready = s.blend == 1 ? ensureMaskTexture(d) : ensureTexture(d);
  if (!ready) return logDraw(record, "texture");
  // The last use of `record`, whose contents are moved away here.
  logDraw(record, nullptr);

  static constexpr SDL_BlendMode kModes[6] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE,
                                              SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD,   SDL_BLENDMODE_MOD};
  Quad q;
  q.color = {static_cast<Uint8>(s.r), static_cast<Uint8>(s.g), static_cast<Uint8>(s.b), alphaMod};

  // Per axis: the handle lands on (x, y); a negative scale mirrors about the handle, which SDL's
  // flip (applied inside the rotation) gives when the rectangle starts at the mirrored edge.
  float w = static_cast<float>(d.width), h = static_cast<float>(d.height);
  float ax = std::fabs(s.scaleX), ay = std::fabs(s.scaleY);
  SDL_FRect dst;
  // Example: width 32, handle 8, scale -2, x = 100 gives 100 - 2 * (32 - 8) = 52. Source column 8
  // mirrors to 48 from the left edge and so lands on 100 again.
  dst.x = x - (s.scaleX >= 0 ? s.scaleX * image->handle_x : ax * (w - image->handle_x));
  dst.y = y - (s.scaleY >= 0 ? s.scaleY * image->handle_y : ay * (h - image->handle_y));
  dst.w = ax * w;
  dst.h = ay * h;
  q.src = d.rect;
  q.dst = dst;
  q.flip = (s.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (s.scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
  // Keeps the angle within one turn and its sign: 450 becomes 90, -450 becomes -90.
  q.angle = std::fmod(static_cast<double>(s.rotation), 360.0);
  // SDL wants the pivot relative to the rectangle's corner; this puts it at (x, y), where the
  // handle is.
  q.center = {x - dst.x, y - dst.y};
  if (s.blend == 1) {
    // The mask texture is always the picture's own, even when the picture sits on an atlas page,
    // so `d.rect` does not apply.
    q.src = {0, 0, d.width, d.height};
    queueQuad(d.maskTexture, d.width, d.height, kModes[1], q);
  } else {
    queueQuad(d.texture, d.textureW, d.textureH, kModes[s.blend], q);
  }
}
