#include "kestro/runtime/graphics/sprite_image.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "kestro/runtime/graphics/upper_malloc.h"

namespace kestro {
namespace {

// The part of one axis of an image at `position` that lies inside 0 ... clip.
struct Visible {
  int skipped;
  int count;
};

Visible visible_part(int position, int size, int clip) {
  const int skipped = std::max(0, -position);
  const int end = position + size > clip ? clip - position : size;
  return {skipped, end - skipped};
}

}  // namespace

void SpriteImage::release() {
  if (pixels != nullptr) UpperFree(pixels);
  if (row_flags != nullptr) UpperFree(row_flags);
  pixels = nullptr;
  row_flags = nullptr;
  texture_name = 0;
  width = 0;
  height = 0;
  has_transparency = false;
}

void draw_sprite(ScreenSurface& surface, const SpriteImage& image, int x, int y) {
  if (image.empty() || x + image.width <= 0 || x >= surface.clip_width() || y + image.height <= 0 ||
      y >= surface.clip_height()) {
    return;
  }
  const Visible columns = visible_part(x, image.width, surface.clip_width());
  const Visible rows = visible_part(y, image.height, surface.clip_height());
  if (columns.count <= 0 || rows.count <= 0) return;

  const bool keyed = surface.alpha_value() != 0 || image.has_transparency;
  const auto count = static_cast<std::size_t>(columns.count);
  const int left = surface.origin_x() + x + columns.skipped;
  const int top = surface.origin_y() + y + rows.skipped;
  const std::span<const Rgb565> source(
      image.pixels, static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (int row = 0; row < rows.count; ++row) {
    const auto from = source.subspan(
        static_cast<std::size_t>((rows.skipped + row) * image.width + columns.skipped), count);
    const auto to = surface.back_row(top + row).subspan(static_cast<std::size_t>(left), count);
    if (!keyed) {
      std::copy_n(from.data(), count, to.data());
      continue;
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (from[i] != image.key_colour) surface.write(to[i], from[i]);
    }
  }
}

}  // namespace kestro
