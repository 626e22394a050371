#include "kestro/runtime/graphics/picture_file.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "kestro/runtime/graphics/decoded_picture.h"

namespace kestro {
namespace {

// The whole file, or nothing when it is not a regular file, is larger than
// any picture may be, or cannot be read.
std::optional<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxPictureBytes) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  auto bytes = allocate_zeroed<std::uint8_t>(static_cast<std::size_t>(size));
  if (!file || !bytes) return std::nullopt;
  if (!file.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size))) {
    return std::nullopt;
  }
  return bytes;
}

// Reads the file and hands its bytes to `decode`; a file that cannot be read
// leaves the image empty.
template <typename Decode>
bool decode_file(RgbaImage& image, const std::filesystem::path& path, Decode decode) {
  const auto bytes = read_file(path);
  if (!bytes) {
    image.clear();
    return false;
  }
  return decode(std::span<const std::uint8_t>(*bytes));
}

}  // namespace

bool decode_bmp(RgbaImage& image, const std::filesystem::path& path,
                std::int64_t transparent_colour) {
  return decode_file(image, path, [&](std::span<const std::uint8_t> bytes) {
    return decode_bmp_bytes(image, bytes, transparent_colour);
  });
}

bool decode_png(RgbaImage& image, const std::filesystem::path& path,
                std::int64_t transparent_colour) {
  return decode_file(image, path, [&](std::span<const std::uint8_t> bytes) {
    return decode_png_bytes(image, bytes, path.string(), transparent_colour);
  });
}

// Both decoders see the same bytes: the file is read once.
bool decode_picture(RgbaImage& image, const std::filesystem::path& path,
                    std::int64_t transparent_colour) {
  return decode_file(image, path, [&](std::span<const std::uint8_t> bytes) {
    return decode_bmp_bytes(image, bytes, transparent_colour) ||
           decode_png_bytes(image, bytes, path.string(), transparent_colour);
  });
}

}  // namespace kestro
