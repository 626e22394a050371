/*
 * Drawing primitives for 16-bit surfaces. Rectangle operations clip once and then touch only whole
 * clipped rows, while draw_line tests each pixel it plots. create_surfaces and present both go
 * through the attached handheld, so one must be attached before either is called.
 */
#include "orbrand/media/screen/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "orbrand/media/screen/input.h"

namespace orbrand {
namespace {

Surface describe(std::uint16_t* pixels) {
  // The pitch equals the width, so rows are packed with no padding between them.
  return {pixels, 0, 16, platform::kScreenWidth, platform::kScreenWidth, platform::kScreenHeight};
}

// Calls `change(row, count)` for each row of the clipped rectangle.
template <typename Change>
void for_each_row(Surface& target, int x, int y, int width, int height, Change change) {
  const Area area = clip(x, y, width, height, target.extent());
  for (int row = 0; row < area.height; ++row) change(target.row(area.y + row) + area.x, area.width);
}

bool inside(const Surface& target, int x, int y) {
  return x >= 0 && y >= 0 && x < target.width && y < target.height;
}

}  // namespace

Surfaces create_surfaces() {
  Surfaces surfaces;
  surfaces.back_buffer_pixels =
      std::make_unique<std::uint16_t[]>(platform::kScreenWidth * platform::kScreenHeight);
  surfaces.back_buffer = describe(surfaces.back_buffer_pixels.get());
  surfaces.screen = describe(attached_handheld().frame_buffer());
  return surfaces;
}

void present(const Surface& back_buffer, Surface& screen) {
  copy_surface(back_buffer, 0, 0, back_buffer.width, back_buffer.height, screen, 0, 0);
  attached_handheld().show_frame();
}

void copy_surface(const Surface& from, int x, int y, int width, int height, Surface& to, int to_x,
                  int to_y) {
  const Area area = clip({to_x, to_y, width, height, x, y}, to.extent(), from.extent());
  for (int row = 0; row < area.height; ++row) {
    // memmove: a copy within one surface may overlap along its row.
    std::memmove(to.row(area.y + row) + area.x, from.row(area.source_y + row) + area.source_x,
                 static_cast<std::size_t>(area.width) * sizeof(std::uint16_t));
  }
}

void fill_rectangle(Surface& target, std::uint16_t colour, int x, int y, int width, int height) {
  for_each_row(target, x, y, width, height,
               [&](std::uint16_t* pixels, int count) { std::fill_n(pixels, count, colour); });
}

void shade_rectangle(Surface& target, int x, int y, int width, int height) {
  for_each_row(target, x, y, width, height, [](std::uint16_t* pixels, int count) {
    for (int i = 0; i < count; ++i)
      pixels[i] = static_cast<std::uint16_t>((pixels[i] >> 1) & 0x7BEF);
  });
}

void horizontal_line(Surface& target, std::uint16_t colour, int x, int y, int length) {
  fill_rectangle(target, colour, x, y, length, 1);
}

void vertical_line(Surface& target, std::uint16_t colour, int x, int y, int length) {
  fill_rectangle(target, colour, x, y, 1, length);
}

void blended_horizontal_line(Surface& target, std::uint16_t colour, std::uint8_t weight, int x,
                             int y, int length) {
  for_each_row(target, x, y, length, 1, [&](std::uint16_t* pixels, int count) {
    for (int i = 0; i < count; ++i) pixels[i] = blend(pixels[i], colour, weight);
  });
}

void draw_line(Surface& target, std::uint16_t colour, int x0, int y0, int x1, int y1) {
  // 64-bit steps: end points far outside the surface cannot overflow.
  std::int64_t x = x0, y = y0;
  const std::int64_t dx = std::abs(std::int64_t{x1} - x0);
  const std::int64_t dy = -std::abs(std::int64_t{y1} - y0);
  const int step_x = x0 < x1 ? 1 : -1;
  const int step_y = y0 < y1 ? 1 : -1;
  // The error starts at dx + dy, with dy negative. Each pass steps x when twice the error is at
  // least dy and steps y when it is at most dx. Example: (0,0) to (2,1) plots (0,0), (1,1), (2,1).
  std::int64_t error = dx + dy;
  for (;;) {
    // Points off the surface are skipped, but the walk goes on, so a line that starts outside
    // still draws its visible part.
    if (inside(target, static_cast<int>(x), static_cast<int>(y))) target.row(y)[x] = colour;
    if (x == x1 && y == y1) return;
    const std::int64_t doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += step_x;
    }
    if (doubled <= dx) {
      error += dx;
      y += step_y;
    }
  }
}

}  // namespace orbrand
