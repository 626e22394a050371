#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "kestro/runtime/graphics/rgba_image.h"

namespace kestro {

// Decoders of the picture files. Each returns true with `image` filled, or
// false with `image` empty; a pixel whose colour equals `transparent_colour`
// (where the format applies it: every BMP pixel, and PNG pixels that are
// neither grey nor carry alpha) becomes (0, 0, 0, 0). Files come from
// outside: a truncated, inconsistent or hostile one simply fails.
bool decode_bmp(RgbaImage& image, const std::filesystem::path& path,
                std::int64_t transparent_colour);
bool decode_png(RgbaImage& image, const std::filesystem::path& path,
                std::int64_t transparent_colour);

// The same over bytes already in memory; `name` stands for the file in
// messages.
bool decode_bmp_bytes(RgbaImage& image, std::span<const std::uint8_t> bytes,
                      std::int64_t transparent_colour);
bool decode_png_bytes(RgbaImage& image, std::span<const std::uint8_t> bytes, std::string_view name,
                      std::int64_t transparent_colour);

// What every caller does: BMP first, then PNG, over one reading of the file.
bool decode_picture(RgbaImage& image, const std::filesystem::path& path,
                    std::int64_t transparent_colour);

}  // namespace kestro
