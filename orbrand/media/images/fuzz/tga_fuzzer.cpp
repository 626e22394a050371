#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "orbrand/media/images/fuzz/fuzz_target.h"
#include "orbrand/media/images/tga.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orbrand;
  const auto image = decode_tga_bytes(std::span(data, size));
  if (!image) return 0;
  fuzzing::check_image(*image);
  // An alpha plane is kept only when some pixel is not fully transparent.
  if (image->has_alpha() && std::all_of(image->alpha.begin(), image->alpha.end(),
                                        [](std::uint8_t alpha) { return alpha == 0; })) {
    __builtin_trap();
  }
  return 0;
}
