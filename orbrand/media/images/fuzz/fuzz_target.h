#pragma once

#include <cstddef>
#include <cstdio>

#include "orbrand/media/images/image.h"

// Included once by each fuzz target.

// The decoders print why they refuse a picture; fuzzed input is refused
// nearly always, and printing it all would slow the search down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::freopen("/dev/null", "w", stdout)) __builtin_trap();
  return 0;
}

namespace orbrand::fuzzing {

// A decoded picture has a size and exactly that many pixels, and an alpha
// plane only of the same size.
inline void check_image(const Image& image) {
  const std::size_t pixels = std::size_t{image.width} * image.height;
  const bool consistent = pixels > 0 && image.pixels.size() == pixels &&
                          (image.alpha.empty() || image.alpha.size() == pixels);
  if (!consistent) __builtin_trap();
}

}  // namespace orbrand::fuzzing
