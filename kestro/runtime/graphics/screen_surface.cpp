/*
 * Draws pixels into the back buffer in software. The three write modes mix a source pixel into a
 * destination one colour field at a time. Plot, line and rectangle add the origin in 64-bit
 * arithmetic, clip to the screen and store through the mode that set_alpha_value picks. Until
 * start runs, the width and height are 0, so nothing is drawn.
 */
#include "kestro/runtime/graphics/screen_surface.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kestro {
namespace {

// The red, green and blue fields of a 5-6-5 pixel; masking each blended result drops the bits that
// a product shifts below its field.
constexpr std::array<std::uint32_t, 3> kChannelMasks = {0xF800, 0x07E0, 0x001F};

// Coordinates plus the origin can leave the int range, so sums of them are
// made wide and only points on the screen are narrowed again.
using Wide = std::int64_t;

// Stores whole 64-byte blocks, which the compiler turns into vector stores
// where it would leave a loop of 16-bit stores as it is.
void fill_pixels(std::span<Rgb565> pixels, Rgb565 colour) {
  std::array<Rgb565, 32> block;
  block.fill(colour);
  std::size_t done = 0;
  // Copies whole 32-pixel blocks while they fit, then fills the rest one pixel at a time: 100
  // pixels take 3 blocks (96) and 4 single stores.
  for (; done + block.size() <= pixels.size(); done += block.size()) {
    std::memcpy(pixels.data() + done, block.data(), sizeof block);
  }
  std::fill(pixels.begin() + static_cast<std::ptrdiff_t>(done), pixels.end(), colour);
}

// One axis of a filled rectangle cut to 0 ... size - 1.
struct Run {
  Wide first;
  Wide length;
};

Run clip_run(Wide start, Wide length, Wide size) {
  // A negative length becomes a positive run ending at the corner: start 10, length -4 turns into
  // start 6, length 4.
  if (length < 0) {
    start += length;
    length = -length;
  }
  const Wide first = std::max<Wide>(start, 0);
  // Cuts both ends to 0 ... size: with size 320, start -5 and length 20 give first 0, length 15;
  // start 310 and length 20 give length 10. A start past the size gives a length <= 0, which
  // fill_rectangle rejects.
  length = start + length > size ? size - first : length + std::min<Wide>(start, 0);
  return {first, length};
}

// Offsets a run cut to the screen by the origin and drops what then falls
// off the screen.
Run offset_run(Run run, Wide origin, Wide size) {
  // With origin 100, a run from 250 of length 70 gives first 350 and length -30, so nothing is
  // drawn.
  const Wide first = std::max<Wide>(run.first + origin, 0);
  return {first, std::min(run.first + origin + run.length, size) - first};
}

}  // namespace

Rgb565 overwrite(Rgb565 /*destination*/, Rgb565 source, int /*weight*/) {
  return source;
}

Rgb565 blend_translucent(Rgb565 destination, Rgb565 source, int weight) {
  const auto w = static_cast<std::uint32_t>(weight);
  std::uint32_t result = 0;
  for (const std::uint32_t mask : kChannelMasks) {
    // Takes w/256 of the source field and (256 - w)/256 of the destination field; at weight 255 a
    // 1/256 share of the destination remains.
    result |= (((source & mask) * w >> 8) + ((destination & mask) * (256 - w) >> 8)) & mask;
  }
  return static_cast<Rgb565>(result);
}

Rgb565 blend_additive(Rgb565 destination, Rgb565 source, int weight) {
  const auto w = static_cast<std::uint32_t>(weight);
  std::uint32_t result = 0;
  for (const std::uint32_t mask : kChannelMasks) {
    // Adds the weighted source to the destination and saturates each field at its maximum rather
    // than carrying into the next field.
    result |= std::min((destination & mask) + ((source & mask) * w >> 8), mask) & mask;
  }
  return static_cast<Rgb565>(result);
}

ScreenSurface::ScreenSurface() : front_(kDisplayPixels, 0), back_(kDisplayPixels, 0) {}

void ScreenSurface::start(int width, int height) {
  // The clamp keeps the surface within the display-sized buffers allocated by the constructor.
  width_ = std::clamp(width, 0, kDisplayWidth);
  height_ = std::clamp(height, 0, kDisplayHeight);
  set_viewport(0, 0, width_, height_);
  fill_back_buffer(0);
}

void ScreenSurface::set_viewport(int x, int y, int width, int height) {
  origin_x_ = std::max(x, 0);
  origin_y_ = std::max(y, 0);
  // The sum is taken wide so it cannot overflow: with width 320, x 300 and a requested width of
  // 100, the clip width becomes 20.
  clip_width_ = Wide{origin_x_} + width > width_ ? width_ - origin_x_ : width;
  clip_height_ = Wide{origin_y_} + height > height_ ? height_ - origin_y_ : height;
}

void ScreenSurface::set_alpha_value(int alpha) {
  alpha_value_ = std::clamp(alpha, -255, 255);
  // The blend functions receive this magnitude; overwrite ignores it.
  weight_ = std::abs(alpha_value_);
  if (alpha_value_ == 0) {
    write_function_ = overwrite;
  } else if (alpha_value_ < 0) {
    write_function_ = blend_translucent;
  } else {
    write_function_ = blend_additive;
  }
}

void ScreenSurface::fill_back_buffer(Rgb565 colour) {
  std::fill(back_.begin(), back_.end(), colour);
}

bool ScreenSurface::contains(Wide x, Wide y) const {
  return x >= 0 && x < width_ && y >= 0 && y < height_;
}

void ScreenSurface::plot_on_screen(Wide x, Wide y, Rgb565 colour) {
  if (!contains(x, y)) return;
  write(back_[index(x, y)], colour);
}

void ScreenSurface::plot(int x, int y, Rgb565 colour) {
  plot_on_screen(Wide{x} + origin_x_, Wide{y} + origin_y_, colour);
}

void ScreenSurface::draw_line(int x1, int y1, int x2, int y2, Rgb565 colour) {
  const Wide dx = std::abs(Wide{x2} - x1);
  const Wide dy = std::abs(Wide{y2} - y1);
  const Wide sx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
  const Wide sy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
  Wide x = Wide{x1} + origin_x_;
  Wide y = Wide{y1} + origin_y_;
  // Steps along x when x changes more than y, and along y otherwise, including dx == dy. Each loop
  // runs one more time than the step count, so both end points are plotted. Every point is clipped
  // on its own.
  if (dy < dx) {
    Wide e = 2 * dy - dx;
    for (Wide i = 0; i <= dx; ++i) {
      plot_on_screen(x, y, colour);
      x += sx;
      if (e >= 1) {
        y += sy;
        e += 2 * dy - 2 * dx;
      } else {
        e += 2 * dy;
      }
    }
    return;
  }
  Wide e = 2 * dx - dy;
  for (Wide i = 0; i <= dy; ++i) {
    plot_on_screen(x, y, colour);
    y += sy;
    if (e >= 1) {
      x += sx;
      e += 2 * dx - 2 * dy;
    } else {
      e += 2 * dx;
    }
  }
}

void ScreenSurface::fill_rectangle(int x, int y, int width, int height, Rgb565 colour) {
  const Run columns = offset_run(clip_run(x, width, width_), origin_x_, width_);
  const Run rows = offset_run(clip_run(y, height, height_), origin_y_, height_);
  if (columns.length <= 0 || rows.length <= 0) return;
  const auto left = static_cast<std::size_t>(columns.first);
  const auto count = static_cast<std::size_t>(columns.length);
  const auto top = static_cast<int>(rows.first);
  const int bottom = top + static_cast<int>(rows.length);
  // Blending needs each destination pixel, so every pixel goes through write.
  if (alpha_value_ != 0) {
    for (int row = top; row < bottom; ++row) {
      for (Rgb565& pixel : back_row(row).subspan(left, count)) write(pixel, colour);
    }
    return;
  }
  // Full-width rows are contiguous, so one fill covers all of them; index(0, bottom - top) is the
  // pixel count.
  if (columns.length == width_) {
    fill_pixels(back_buffer().subspan(index(0, top), index(0, bottom - top)), colour);
    return;
  }
  for (int row = top; row < bottom; ++row) fill_pixels(back_row(row).subspan(left, count), colour);
}

Rgb565 ScreenSurface::read(int x, int y) const {
  const Wide column = Wide{x} + origin_x_;
  const Wide row = Wide{y} + origin_y_;
  // Off the screen, the result is 0, the same value as a black pixel.
  return contains(column, row) ? back_[index(column, row)] : Rgb565{0};
}

}  // namespace kestro
