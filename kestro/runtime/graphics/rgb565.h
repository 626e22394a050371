#pragma once

#include <cstdint>

namespace kestro {

// A screen pixel: red in bits 15-11, green in bits 10-5, blue in bits 4-0.
using Rgb565 = std::uint16_t;

// The colour the game passes to drawing commands: red + green * 256 +
// blue * 65536, each channel 0-255.
using RuntimeColour = std::uint32_t;

// Truncates 8-bit channels to the screen's 5-6-5 bits.
constexpr Rgb565 rgb565(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return static_cast<Rgb565>(((red & 0xFFu) >> 3) << 11 | ((green & 0xFFu) >> 2) << 5 |
                             (blue & 0xFFu) >> 3);
}

constexpr Rgb565 to_rgb565(RuntimeColour colour) {
  return rgb565(colour, colour >> 8, colour >> 16);
}

// The channels widened back to 8 bits; their low bits are 0.
constexpr RuntimeColour to_runtime_colour(Rgb565 pixel) {
  const RuntimeColour red = (pixel >> 11u) << 3;
  const RuntimeColour green = ((pixel >> 5u) & 0x3Fu) << 2;
  const RuntimeColour blue = (pixel & 0x1Fu) << 3;
  return red | green << 8 | blue << 16;
}

}  // namespace kestro
