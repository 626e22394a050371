#pragma once

#include <cstdint>
#include <memory>

#include "orbrand/media/screen/clip.h"

namespace orbrand {

// A picture to draw into: RGB565 rows `pitch` pixels apart. Every drawing
// operation clips to the surface, so callers may reach past its edges.
struct Surface {
  std::uint16_t* pixels = nullptr;
  std::uint8_t orientation = 0;  // 0: rows as stored
  std::uint8_t bits_per_pixel = 16;
  std::uint16_t pitch = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;

  std::uint16_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
  Extent extent() const { return {width, height}; }
};

// The game's two surfaces: the back buffer every screen draws a whole frame
// into, and the screen over the handheld's frame buffer.
struct Surfaces {
  Surface back_buffer;
  Surface screen;
  std::unique_ptr<std::uint16_t[]> back_buffer_pixels;
};

// Allocates the 320 × 240 back buffer (black) and describes it and the
// attached handheld's frame buffer.
Surfaces create_surfaces();

// Copies the whole back buffer to the screen and shows the frame.
void present(const Surface& back_buffer, Surface& screen);

// Copies a rectangle between surfaces (or within one, row by row).
void copy_surface(const Surface& from, int x, int y, int width, int height, Surface& to, int to_x,
                  int to_y);

void fill_rectangle(Surface& target, std::uint16_t colour, int x, int y, int width, int height);

// Halves each channel of every pixel.
void shade_rectangle(Surface& target, int x, int y, int width, int height);

void horizontal_line(Surface& target, std::uint16_t colour, int x, int y, int length);
void vertical_line(Surface& target, std::uint16_t colour, int x, int y, int length);

// Blends each pixel toward `colour` with `weight` (0 leaves it, 255 nearly
// reaches the colour).
void blended_horizontal_line(Surface& target, std::uint16_t colour, std::uint8_t weight, int x,
                             int y, int length);

// Bresenham's line, both end points drawn.
void draw_line(Surface& target, std::uint16_t colour, int x0, int y0, int x1, int y1);

// Moves each 5-6-5 channel of `destination` toward `source` by weight / 256,
// rounding down: d + ((s - d) * w >> 8) with an arithmetic shift; a weight of
// 256 gives the source itself. Every step fits 16 bits and nothing branches,
// so that loops of it run many pixels at a time.
inline std::uint16_t mix(std::uint16_t destination, std::uint16_t source, unsigned weight) {
  const auto channel = [&](int shift, int mask) {
    const auto to = static_cast<std::int16_t>((destination >> shift) & mask);
    const auto from = static_cast<std::int16_t>((source >> shift) & mask);
    const auto step = static_cast<std::int16_t>((from - to) * static_cast<std::int16_t>(weight));
    return static_cast<std::uint16_t>((to + (step >> 8)) << shift);
  };
  return static_cast<std::uint16_t>(channel(11, 0x1F) | channel(5, 0x3F) | channel(0, 0x1F));
}

// The blend of a weight 0 (leaves the destination) to 255 (nearly reaches
// the source).
inline std::uint16_t blend(std::uint16_t destination, std::uint16_t source, std::uint8_t weight) {
  return mix(destination, source, weight);
}

}  // namespace orbrand
