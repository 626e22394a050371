#pragma once

#include <cstdint>

namespace host {

// The handheld's button word: one bit per control, held = 1. The stick reports
// exactly one of its eight direction bits, so a diagonal is a single bit.
enum Button : std::uint32_t {
  kStickUp = 1u << 0,
  kStickUpLeft = 1u << 1,
  kStickLeft = 1u << 2,
  kStickDownLeft = 1u << 3,
  kStickDown = 1u << 4,
  kStickDownRight = 1u << 5,
  kStickRight = 1u << 6,
  kStickUpRight = 1u << 7,
  kStart = 1u << 8,
  kSelect = 1u << 9,
  kL = 1u << 10,
  kR = 1u << 11,
  kA = 1u << 12,
  kB = 1u << 13,
  kX = 1u << 14,
  kY = 1u << 15,
  kVolumeUp = 1u << 16,
  kVolumeDown = 1u << 17,
  kStickPress = 1u << 18,
};

inline constexpr std::uint32_t kAllButtons = (1u << 19) - 1;
inline constexpr std::uint32_t kStickBits = 0xFFu;

// Directions held on some control, before they become the stick's single bit.
struct Directions {
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
};

// The stick bit for a set of held directions: opposite directions cancel, two
// neighbouring ones make the diagonal between them.
std::uint32_t stick_bit(Directions directions);

}  // namespace host
