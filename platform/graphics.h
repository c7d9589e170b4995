// Window, drawing state and images.
//
// The game draws in a logical 1024 x 768 space (letterboxed in full screen). The drawing state
// is global and stays until changed. Blend modes: 1 mask (alpha >= 128 drawn, no blending),
// 2 solid, 3 alpha, 4 light (dst + src * a), 5 shade (dst * src).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

// --- Window ---
// First call opens the window (depth 0: windowed, otherwise desktop full screen); later calls
// switch the same window, and every loaded image stays valid.
void openGraphics(int width, int height, int depth, int hz, int flags);
int graphicsOpen();
int graphicsWidth();
int graphicsHeight();
int isFullscreen();
// The game's own window, never whichever window has the focus.
int windowHandle();
void setWindowIcon(const std::string& icoPath, int handle);
void addMinimizeBox(int handle);
void minimizeWindow(int handle);
void hideMouse();
void clearScreen();
void flipBuffers(int sync);

// --- Drawing state ---
void setDrawColor(int r, int g, int b);  // clamped to 0..255
void getDrawColor(int& r, int& g, int& b);
int getDrawColorRed();
void setDrawAlpha(float alpha);  // kept as set; clamped to 0..1 when drawing
float getDrawAlpha();
void setBlendMode(int mode);  // 1..5, other values ignored
int getBlendMode();
void setDrawScale(float sx, float sy);  // negative mirrors about the handle, 0 draws nothing
void getDrawScale(float& sx, float& sy);
void setDrawRotation(float degrees);  // clockwise on screen, about the handle
float getDrawRotation();
// Clips later drawing; the origin never moves. Width or height <= 0 draws nothing.
void setViewport(int x, int y, int width, int height);
void getViewport(int& x, int& y, int& width, int& height);
void setVirtualResolution(int width, int height);
int virtualResolutionWidth();
int virtualResolutionHeight();

// --- Images ---
// A CPU pixel buffer: RGBA, 8 bits a channel, straight alpha, top row first.
class TPixmap {
 public:
  TPixmap(int width, int height);  // every pixel 0
  int width() const { return width_; }
  int height() const { return height_; }
  int pitch() const { return width_ * 4; }
  std::uint8_t* pixels() { return data_; }
  const std::uint8_t* pixels() const { return data_; }
  // 0xRRGGBBAA; outside the buffer reads 0 and writes nothing.
  std::uint32_t ReadPixel(int x, int y) const;
  void WritePixel(int x, int y, std::uint32_t rgba);
  // Replaces this buffer's pixels by src's with src's top-left at (x, y), alpha included,
  // no blending; what falls outside is dropped.
  void Paste(const TPixmap& src, int x, int y);

  // A view onto an image's pixels (lockImage).
  TPixmap(std::uint8_t* view, int width, int height);
  // A copy owns its pixels, also when copied from a view.
  TPixmap(const TPixmap& other);
  TPixmap& operator=(const TPixmap& other);

 private:
  std::vector<std::uint8_t> own_;
  std::uint8_t* data_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};
using Pixmap = std::shared_ptr<TPixmap>;

struct TImageData;  // the layer's own: CPU copy, texture, collision mask
struct TImage {
  int width = 0;
  int height = 0;
  float handle_x = 0;
  float handle_y = 0;
  // Shared by every image loaded from one file with the same flags while none of them was
  // written to; a write lock gives the image its own copy first.
  std::shared_ptr<TImageData> data;
  TImage();
};
using Image = std::shared_ptr<TImage>;

// Load flags: -1 default (mask and filter); otherwise bit 0 mask (exact black becomes
// transparent in pictures without alpha), bit 1 filter (linear sampling).
constexpr int kImageDefault = -1;
// PNG or JPEG, told apart by their bytes; none for anything else.
Image loadImage(const std::string& path, int flags = kImageDefault);
// A PNG from the stream's position; the stream is left directly behind its IEND chunk.
Image loadImage(const Stream& stream, int flags = kImageDefault);
Image loadImage(const Pixmap& pixmap, int flags = kImageDefault);
Pixmap loadPixmap(const Stream& stream);
// A copy with alpha 0 wherever the colour is exactly (r, g, b).
Pixmap maskPixmap(const Pixmap& pixmap, int r, int g, int b);
// Every pixel transparent black.
Image createImage(int width, int height);
int imageWidth(const Image& image);
int imageHeight(const Image& image);
void setImageHandle(const Image& image, float x, float y);
void midHandleImage(const Image& image);
// A view of the image's pixels; none for a none image or a frame other than 0.
Pixmap lockImage(const Image& image, int frame = 0, int read = 1, int write = 1);
// After writing: rebuilds the collision mask and the texture.
void unlockImage(const Image& image);
// Draws with the handle point at (x, y) in the current drawing state.
void drawImage(const Image& image, float x, float y, int frame = 0);
// 1 when some screen pixel is covered by pixels of alpha >= 128 of both, each image placed 1:1
// with its handle at its point. Scale, rotation and clip are ignored.
int imagesCollide(const Image& a, float ax, float ay, int af, const Image& b, float bx, float by, int bf);
// Where the image was loaded from: a path, "stream@offset" or "created WxH".
const std::string& imageSource(const Image& image);
