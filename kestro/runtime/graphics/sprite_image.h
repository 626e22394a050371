#pragma once

#include <cstdint>

#include "kestro/runtime/graphics/rgb565.h"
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

  std::uint32_t texture_name = 0;  // made by the 3D side; 0 when none
  std::int32_t width = 0;
  std::int32_t height = 0;
  Rgb565* pixels = nullptr;           // width x height, rows without padding
  std::uint8_t* row_flags = nullptr;  // height bytes: 1 where a row has a key pixel
  bool has_transparency = false;
  Rgb565 key_colour = 0xF810;
};

// Draws `image` with its corner at (x, y) relative to the surface's origin,
// cut to the clip area. In overwrite mode key pixels are skipped only when
// the image has transparency; in the other modes they always are.
void draw_sprite(ScreenSurface& surface, const SpriteImage& image, int x, int y);

}  // namespace kestro
