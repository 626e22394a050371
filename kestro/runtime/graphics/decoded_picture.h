#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <vector>

namespace kestro {

// The most bytes a picture file or a decoded picture may take. The handheld
// has 64 MiB of memory in all, so no picture the game can show comes near it;
// it keeps hostile headers from asking for gigabytes.
inline constexpr std::size_t kMaxPictureBytes = std::size_t{256} << 20;

// `count` zeroed elements, or nothing when the memory cannot be had: a
// picture that does not fit is a failed load, not a failed program.
template <typename Element>
std::optional<std::vector<Element>> allocate_zeroed(std::size_t count) {
  try {
    return std::vector<Element>(count);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

// Stores an opaque pixel at `out` (red, green, blue, alpha), or (0, 0, 0, 0)
// when its colour (red + green × 256 + blue × 65536) is the load-time
// transparent colour.
inline void store_opaque_pixel(std::uint8_t* out, std::uint8_t red, std::uint8_t green,
                               std::uint8_t blue, std::int64_t transparent_colour) {
  const std::int64_t colour = red + green * 256 + blue * 65536;
  const bool transparent = colour == transparent_colour;
  out[0] = transparent ? 0 : red;
  out[1] = transparent ? 0 : green;
  out[2] = transparent ? 0 : blue;
  out[3] = transparent ? 0 : 255;
}

}  // namespace kestro
