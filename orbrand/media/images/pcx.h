#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "orbrand/media/images/image.h"

namespace orbrand {

struct PaletteColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool operator==(const PaletteColour&) const = default;
};

// The palette entries that become the colour keys instead of a colour.
inline constexpr PaletteColour kTransparentPaletteColour{123, 123, 123};
inline constexpr PaletteColour kShadowPaletteColour{222, 111, 222};

// An 8-bit PCX picture as stored: one palette index a pixel and the palette.
struct PcxPicture {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::vector<std::uint8_t> indices;  // width × height, row-major, top row first
  std::array<PaletteColour, 256> palette{};
};

// Decoders of run-length 8-bit PCX pictures with one plane. A picture that
// cannot be decoded gives nothing, after one "ERROR: ..." line on standard
// output saying why. A file that reads short says so too, and what was read
// is decoded.
std::optional<PcxPicture> decode_pcx_file(const std::filesystem::path& path);
std::optional<PcxPicture> decode_pcx_bytes(std::span<const std::uint8_t> bytes);

// The picture in the screen's format, without an alpha plane: every index
// through its palette entry, the two key entries as the colour keys. Nothing
// when the memory cannot be had.
std::optional<Image> pcx_image(const PcxPicture& picture);

}  // namespace orbrand
