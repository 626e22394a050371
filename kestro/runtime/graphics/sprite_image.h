#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "kestro/runtime/graphics/rgb565.h"
#include "kestro/runtime/graphics/rgba_image.h"
#include "kestro/runtime/graphics/screen_surface.h"

namespace kestro {

// A picture in the screen's pixel format, with one key colour for its
// transparent pixels: a sprite, a font glyph or a screen image. Its two
// buffers come from the display memory pool and go back there when the
// record is released or destroyed.
struct SpriteImage {
  SpriteImage() = default;
  ~SpriteImage() { release(); }
  SpriteImage(const SpriteImage&) = delete;
  SpriteImage& operator=(const SpriteImage&) = delete;

  bool empty() const { return pixels == nullptr; }

  // Returns both buffers to the pool and leaves the record empty; the key
  // colour stays.
  void release();

  // Releases the record, then takes pool buffers for new_width x new_height
  // pixels (both > 0) with all row flags cleared; the pixels are left as the
  // pool hands them out. False, with the record empty, when the pool cannot
  // hold them.
  bool allocate(std::int64_t new_width, std::int64_t new_height);

  // Row y, 0 <= y < height.
  std::span<Rgb565> row(std::int64_t y) {
    return {pixels + y * width, static_cast<std::size_t>(width)};
  }
  std::span<const Rgb565> row(std::int64_t y) const {
    return {pixels + y * width, static_cast<std::size_t>(width)};
  }

  std::uint32_t texture_name = 0;  // made by the 3D side; 0 when none
  std::int32_t width = 0;
  std::int32_t height = 0;
  Rgb565* pixels = nullptr;           // width x height, rows without padding
  std::uint8_t* row_flags = nullptr;  // height bytes: 1 where a row has a key pixel
  bool has_transparency = false;
  Rgb565 key_colour = 0xF810;
};

// Columns x0 ... x1 and rows y0 ... y1 of a picture, both ends included.
struct PictureRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

// Makes `image` the picture, or the part of it inside `rect`, in the
// screen's format: alpha 0 becomes `key_colour`, any other alpha is opaque.
// The rectangle is cut to the picture; when nothing of it is left the image
// is empty. When the pool cannot hold the image, prints "Out of memory" and
// leaves it empty.
void convert(SpriteImage& image, const RgbaImage& picture, RuntimeColour key_colour,
             std::optional<PictureRect> rect = std::nullopt);

// The part of one axis of a picture at `position`, `size` long, that lies
// inside 0 ... clip - 1: how much is cut off at the start, and how much is
// left (<= 0 when nothing is).
struct VisibleSpan {
  std::int64_t skipped;
  std::int64_t count;
};
VisibleSpan visible_span(std::int64_t position, std::int64_t size, std::int64_t clip);

// Puts rows of a picture on the back buffer: in overwrite mode a plain copy,
// or one that skips key pixels when the picture has transparency; in the
// other modes a write through the write function that always skips them.
class RowWriter {
 public:
  RowWriter(const ScreenSurface& surface, const SpriteImage& image);

  // Writes the first to.size() pixels of `from` over `to`; the two never
  // overlap.
  void operator()(std::span<const Rgb565> from, std::span<Rgb565> to) const;

 private:
  enum class Mode { kCopy, kCopySkippingKey, kWriteSkippingKey };

  const ScreenSurface& surface_;
  Rgb565 key_colour_;
  Mode mode_;
};

// Draws `image` with its corner at (x, y) relative to the surface's origin,
// cut to the clip area, by the rules of RowWriter.
void draw_sprite(ScreenSurface& surface, const SpriteImage& image, int x, int y);

}  // namespace kestro
