/*
 * Runs the BMP decoder over each raw input and traps unless it either fails with the image empty
 * or fills the image completely.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "kestro/runtime/graphics/fuzz/decoder_fuzzing.h"
#include "kestro/runtime/graphics/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestro;
  // Starts non-empty, so a failed decode must visibly clear it.
  RgbaImage image = fuzzing::filled_image();
  const bool decoded = decode_bmp_bytes(image, std::span<const std::uint8_t>(data, size),
                                        fuzzing::kTransparentColour);
  fuzzing::check_result(decoded, image);
  return 0;
}
