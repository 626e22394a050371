/*
 * Decodes a file through a throwaway image registry and writes its RGB565 pixels, widened to 8
 * bits per channel, as a PNG with libpng's simplified write API.
 */
#include "tools/orbrand_pictures/picture_png.h"

#include <png.h>

#include <vector>

#include "orbrand/media/loader/image_registry.h"

namespace orbrand::pictures {

std::optional<Image> decode_picture(const std::filesystem::path& path) {
  ImageRegistry registry;
  const std::string name = path.string();
  // The picture is loaded under a fixed name and read back under it before the registry goes out
  // of scope.
  if (!load_image(registry, "picture", std::string_view(name), kDecodeAsTga)) return std::nullopt;
  return *registry.find("picture");
}

std::array<std::uint8_t, 3> widen(std::uint16_t pixel) {
  const unsigned red = pixel >> 11, green = (pixel >> 5) & 0x3F, blue = pixel & 0x1F;
  // Worked: red 0x10 becomes (16 << 3) | (16 >> 2) = 132, and green 0x3F becomes 252 | 3 = 255.
  return {static_cast<std::uint8_t>((red << 3) | (red >> 2)),
          static_cast<std::uint8_t>((green << 2) | (green >> 4)),
          static_cast<std::uint8_t>((blue << 3) | (blue >> 2))};
}

std::string write_png(const std::filesystem::path& path, const Image& image) {
  if (image.width == 0 || image.height == 0) return "the picture is empty";
  const std::size_t channels = image.has_alpha() ? 4 : 3;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(image.pixels.size() * channels);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const auto rgb = widen(image.pixels[i]);
    bytes.insert(bytes.end(), rgb.begin(), rgb.end());
    // Alpha follows each pixel's three colour bytes, so rows are width × channels bytes, the
    // packed stride libpng takes when 0 is passed.
    if (image.has_alpha()) bytes.push_back(image.alpha[i]);
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = image.has_alpha() ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0, nullptr)) {
    // The message is taken before png_image_free releases the image.
    const std::string why = png.message;
    png_image_free(&png);
    return why;
  }
  return {};
}

}  // namespace orbrand::pictures
