// Pictures read with the battle game's own decoders and written as PNG.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "orbrand/media/images/image.h"

namespace orbrand::pictures {

// A PCX or TGA file decoded as the game decodes it: a name with ".pcx"
// goes to the PCX decoder, anything else to the TGA decoder.
std::optional<Image> decode_picture(const std::filesystem::path& path);

// An RGB565 pixel as 8-bit red, green and blue, each channel widened by
// repeating its top bits (so white stays 255).
std::array<std::uint8_t, 3> widen(std::uint16_t pixel);

// Writes the picture as an 8-bit PNG: RGBA when it has an alpha plane, RGB
// otherwise. Returns an empty string, or why the file could not be written.
std::string write_png(const std::filesystem::path& path, const Image& image);

}  // namespace orbrand::pictures
