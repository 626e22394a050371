/*
 * Copies each input, rewrites its chunk CRCs so that mutated chunks get past libpng's check, and
 * decodes the copy as PNG into a filled image. It then traps unless the decode failed with the
 * image empty or filled it completely.
 */
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kestro/runtime/graphics/fuzz/decoder_fuzzing.h"
#include "kestro/runtime/graphics/picture_file.h"

namespace {

std::uint32_t big_endian(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
         static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

// Rewrites the CRC of every whole chunk after the signature, so that mutated
// chunks reach the decoder instead of stopping at the CRC check.
void refresh_crcs(std::vector<std::uint8_t>& png) {
  constexpr std::size_t kSignatureSize = 8;
  // A chunk is length, type, data and CRC, so at least 12 bytes; a tail shorter than that ends the
  // loop.
  for (std::size_t chunk = kSignatureSize; png.size() - chunk >= 12;) {
    const std::uint32_t length = big_endian(&png[chunk]);
    // Because a chunk's length is at most the bytes left minus 12, chunk never passes the end and
    // the unsigned subtraction cannot wrap.
    if (length > png.size() - chunk - 12) return;
    // The CRC covers type and data, hence length + 4 bytes from chunk + 4.
    const auto crc = static_cast<std::uint32_t>(crc32(0, &png[chunk + 4], length + 4));
    for (std::size_t i = 0; i < 4; ++i) {
      // Written big-endian, most significant byte first.
      png[chunk + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    chunk += 12 + std::size_t{length};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestro;
  std::vector<std::uint8_t> png(data, data + size);
  // Inputs shorter than the 8-byte signature skip the rewrite, since png.size() - chunk would wrap
  // for them.
  if (png.size() >= 8) refresh_crcs(png);
  RgbaImage image = fuzzing::filled_image();
  const bool decoded = decode_png_bytes(image, png, "fuzz.png", fuzzing::kTransparentColour);
  fuzzing::check_result(decoded, image);
  return 0;
}
