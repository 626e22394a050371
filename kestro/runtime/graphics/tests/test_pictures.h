#pragma once

#include <cstddef>
#include <cstdint>

#include "kestro/runtime/graphics/sprite_image.h"
#include "kestro/runtime/graphics/upper_malloc.h"

namespace kestro::testing {

// Makes `image` a width x height picture in pool memory, as a loaded one
// would be: key colour 0, pixel (x, y) = colour(x, y).
template <typename Colour>
void make_picture(SpriteImage& image, int width, int height, Colour colour) {
  image.release();
  const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  image.pixels = static_cast<Rgb565*>(UpperMalloc(pixels * sizeof(Rgb565)));
  image.row_flags = static_cast<std::uint8_t*>(UpperMallocZeroed(static_cast<std::size_t>(height)));
  image.width = width;
  image.height = height;
  image.key_colour = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.pixels[y * width + x] = colour(x, y);
  }
}

}  // namespace kestro::testing
