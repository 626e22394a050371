#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orbrand {

// Colour keys of colour-keyed drawing: the transparent key is drawn as
// nothing, the shadow key as the fixed shadow colour.
inline constexpr std::uint16_t kTransparentKey = 0xFEDC;
inline constexpr std::uint16_t kShadowKey = 0xFEDD;
inline constexpr std::uint16_t kShadowColour = 0x7B6E;

// A picture in the screen's format: RGB565 pixels (red in bits 15-11, green
// 10-5, blue 4-0) with an optional alpha plane (0 invisible, 255 opaque).
struct Image {
  std::string source;  // what it was decoded from, at most 31 characters
  std::string name;    // registry name, at most 31 characters
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::vector<std::uint16_t> pixels;  // width × height, row-major, top row first
  std::vector<std::uint8_t> alpha;    // width × height, or empty: no alpha plane

  bool has_alpha() const { return !alpha.empty(); }
};

}  // namespace orbrand
