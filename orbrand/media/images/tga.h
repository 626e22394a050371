#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "orbrand/media/images/image.h"

namespace orbrand {

// Decoders of TGA pictures: true-colour (16, 24 or 32 bits), grey and
// colour-mapped, stored plain or run-length encoded, in any row and column
// order. The result is in the screen's format, with an alpha plane only when
// some pixel's alpha is not 0. A picture that cannot be decoded gives
// nothing: from a file without a word (a missing file is the normal case in
// the artwork folder), from memory after the two lines "TGA: Read error from
// buffer" and the result text on standard output.
std::optional<Image> decode_tga_file(const std::filesystem::path& path);
std::optional<Image> decode_tga_bytes(std::span<const std::uint8_t> bytes);

// The text of a TGA result code, "unknown error code" for a code that has
// none.
std::string_view tga_result_text(int code);

}  // namespace orbrand
