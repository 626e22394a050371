// The battle game's picture files: uncompressed true-colour TGA with a
// TGA 2.0 footer, and run-length 8-bit PCX with a 256-colour palette whose
// two key entries mean "transparent" and "shadow".
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <vector>

#include "canvas.h"

namespace orbrand::art {

// Palette entries the game reads as colour keys, and the colour it draws
// the shadow key as (RGB565 0x7B6E widened to eight bits a channel).
inline constexpr Rgba kTransparentEntry{123, 123, 123, 255};
inline constexpr Rgba kShadowEntry{222, 111, 222, 255};
inline constexpr Rgba kShadowDrawn{123, 109, 115, 255};

// A picture as palette indices: entry 0 is the transparent key, entry 1 the
// shadow key, the drawn colours follow.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  // row-major, top row first
  std::array<Rgba, 256> palette{};
};

// Reduces a surface to at most 254 colours plus the two keys: pixels below
// half opacity become transparent, pixels of exactly kShadowEntry's colour
// the shadow. Repaints the surface as the game will show the result.
IndexedPicture index_colours(cairo_surface_t* surface);

// 24 bits (with_alpha false, every pixel taken as opaque) or 32 bits with
// straight alpha; rows stored top to bottom.
std::vector<std::uint8_t> encode_tga(cairo_surface_t* surface, bool with_alpha);

// Version 5, run-length encoded, one 8-bit plane, palette at the end.
std::vector<std::uint8_t> encode_pcx(const IndexedPicture& picture);

}  // namespace orbrand::art
