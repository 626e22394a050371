/*
 * Reads a PNG file through libpng's simplified API as tightly packed 8-bit RGB triples. On any
 * failure it returns a default RgbPicture, which is empty with a width and height of 0.
 */
#include "testing/png_reader.h"

#include <png.h>

#include <cstddef>

namespace testing_support {

std::uint32_t RgbPicture::at(int x, int y) const {
  // Three bytes per pixel, row after row, with no padding, because the read passes a row stride of
  // 0.
  const std::size_t offset = (static_cast<std::size_t>(y) * width + x) * 3;
  return (rgb[offset] << 16) | (rgb[offset + 1] << 8) | rgb[offset + 2];
}

RgbPicture read_png(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  RgbPicture picture;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 asks libpng for the minimal stride, which matches the buffer size from
  // PNG_IMAGE_SIZE.
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return {};
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}

}  // namespace testing_support
