#pragma once

#include <cstddef>
#include <cstdint>

#include "kestro/runtime/graphics/rgba_image.h"

namespace kestro::fuzzing {

// Black: zero bytes are common in fuzzed input, so pixels often match it.
inline constexpr std::int64_t kTransparentColour = 0x000000;

// An image that a failed decode must leave empty.
inline RgbaImage filled_image() {
  return RgbaImage{1, 1, {1, 2, 3, 4}};
}

// A decode either fails with the image empty or fills it completely.
inline void check_result(bool decoded, const RgbaImage& image) {
  const auto pixels =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  const bool consistent =
      decoded ? image.width > 0 && image.height > 0 && image.data.size() == pixels * 4
              : image.width == 0 && image.height == 0 && image.data.empty();
  if (!consistent) __builtin_trap();
}

}  // namespace kestro::fuzzing
