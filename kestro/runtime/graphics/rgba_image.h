#pragma once

#include <cstdint>
#include <vector>

namespace kestro {

// A decoded picture: rows from the top, no padding, 4 bytes a pixel in the
// order red, green, blue, alpha. Empty: 0 × 0 with no data.
struct RgbaImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> data;

  bool empty() const { return width == 0 || height == 0; }
  void clear() { *this = RgbaImage{}; }
};

// A load-time transparent colour is a runtime colour (red + green × 256 +
// blue × 65536), or this for none.
inline constexpr std::int64_t kNoTransparentColour = -1;

}  // namespace kestro
