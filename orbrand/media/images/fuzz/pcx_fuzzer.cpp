/*
 * Feeds arbitrary bytes to the PCX decoder and traps when a decoded picture's index count
 * disagrees with its size, or when converting it fails or yields alpha.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "orbrand/media/images/fuzz/fuzz_target.h"
#include "orbrand/media/images/pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orbrand;
  const auto picture = decode_pcx_bytes(std::span(data, size));
  if (!picture) return 0;
  if (picture->indices.size() != std::size_t{picture->width} * picture->height) __builtin_trap();
  const auto image = pcx_image(*picture);
  if (!image || image->has_alpha()) __builtin_trap();
  fuzzing::check_image(*image);
  return 0;
}
