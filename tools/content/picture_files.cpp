/*
 * Post-processes finished cairo image surfaces and saves them as the game's files. harden_edges
 * and write_bmp read pixels directly through pixel_row, so each flushes the surface first, and
 * harden_edges marks it dirty afterwards. write_png hands the work to cairo, while write_bmp
 * builds the whole file in memory and writes it in one call. Both writers report failure by
 * throwing std::runtime_error with the path.
 */
#include "picture_files.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestro::content {
namespace {

// Rows can be padded, so row y starts y times the stride bytes into the data, not y times width
// times 4; the ptrdiff_t cast keeps that product out of int.
std::uint32_t* pixel_row(cairo_surface_t* surface, int y) {
  unsigned char* data = cairo_image_surface_get_data(surface);
  return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) *
                                                     cairo_image_surface_get_stride(surface));
}

// Low byte first; for example 54 written with 4 bytes gives 36 00 00 00.
void put_le(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<unsigned char>(value >> (8 * i)));
  }
}

}  // namespace

void harden_edges(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = pixel_row(surface, y);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = row[x];
      const std::uint32_t alpha = pixel >> 24;
      // Pixels under half coverage become zero, fully transparent.
      if (alpha < 128) {
        row[x] = 0;
        continue;
      }
      // cairo stores premultiplied colour, so each channel is divided by alpha with rounding and
      // clamped; for example alpha 200 and channel 100 give (25500 + 100) / 200 = 128.
      std::uint32_t opaque = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t channel = (pixel >> shift) & 0xFFu;
        opaque |= std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha) << shift;
      }
      row[x] = opaque;
    }
  }
  cairo_surface_mark_dirty(surface);
}

void write_png(cairo_surface_t* surface, const std::filesystem::path& path) {
  if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

void write_bmp(cairo_surface_t* surface, const std::filesystem::path& path) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  // BMP rows are padded to a multiple of 4 bytes; width 96 gives 288 bytes, width 10 gives 30
  // rounded up to 32.
  const auto row_size = static_cast<std::uint32_t>((width * 3 + 3) / 4 * 4);
  const std::uint32_t pixels_size = row_size * static_cast<std::uint32_t>(height);
  // The 14-byte file header plus the 40-byte info header.
  constexpr std::uint32_t header_size = 14 + 40;

  std::vector<unsigned char> out;
  out.reserve(header_size + pixels_size);
  out.push_back('B');
  out.push_back('M');
  put_le(out, header_size + pixels_size, 4);
  put_le(out, 0, 4);
  put_le(out, header_size, 4);
  put_le(out, 40, 4);
  put_le(out, static_cast<std::uint32_t>(width), 4);
  put_le(out, static_cast<std::uint32_t>(height), 4);
  put_le(out, 1, 2);
  put_le(out, 24, 2);
  put_le(out, 0, 4);
  put_le(out, pixels_size, 4);
  // 2835 pixels per metre is 72 dots per inch, for both axes.
  put_le(out, 2835, 4);
  put_le(out, 2835, 4);
  put_le(out, 0, 4);
  put_le(out, 0, 4);
  // A positive height means bottom-up rows, so the last surface row is written first.
  for (int y = height - 1; y >= 0; --y) {
    const std::uint32_t* row = pixel_row(surface, y);
    for (int x = 0; x < width; ++x) {
      // An RGB24 pixel is 0x00RRGGBB, so its three low bytes, low first, come out blue, green,
      // red, the byte order BMP uses.
      put_le(out, row[x] & 0xFFFFFFu, 3);
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < row_size; ++pad) {
      out.push_back(0);
    }
  }

  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!file) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace kestro::content
