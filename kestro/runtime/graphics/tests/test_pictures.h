#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "kestro/runtime/graphics/rgba_image.h"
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

// A decoded picture with pixel (x, y) = rgba(x, y), four bytes red, green,
// blue, alpha.
template <typename Rgba>
RgbaImage make_rgba(int width, int height, Rgba rgba) {
  RgbaImage image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::array<std::uint8_t, 4> pixel = rgba(x, y);
      image.data.insert(image.data.end(), pixel.begin(), pixel.end());
    }
  }
  return image;
}

// Writes a 24-bit BMP file, bottom row first, with pixel (x, y) =
// colour(x, y) as a runtime colour (red + green * 256 + blue * 65536).
template <typename Colour>
void write_bmp(const std::filesystem::path& path, int width, int height, Colour colour) {
  const auto row_bytes = static_cast<std::uint32_t>((width * 3 + 3) / 4 * 4);
  const auto pixel_bytes = row_bytes * static_cast<std::uint32_t>(height);
  std::vector<std::uint8_t> file;
  const auto put = [&file](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  file.push_back('B');
  file.push_back('M');
  put(54 + pixel_bytes, 4);  // file size
  put(0, 4);                 // reserved
  put(54, 4);                // pixel data offset
  put(40, 4);                // information header size
  put(static_cast<std::uint32_t>(width), 4);
  put(static_cast<std::uint32_t>(height), 4);
  put(1, 2);                              // planes
  put(24, 2);                             // bits per pixel
  for (int i = 0; i < 6; ++i) put(0, 4);  // compression, sizes, resolution, colours
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t rgb = colour(x, y);
      file.push_back(static_cast<std::uint8_t>(rgb >> 16));  // blue
      file.push_back(static_cast<std::uint8_t>(rgb >> 8));   // green
      file.push_back(static_cast<std::uint8_t>(rgb));        // red
    }
    file.resize(file.size() + row_bytes - static_cast<std::uint32_t>(width) * 3);
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

}  // namespace kestro::testing
