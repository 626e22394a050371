/*
 * Turns four held directions into one stick bit: the axes net out to x and y in -1..1, which pick
 * an entry of a 3 × 3 table.
 */
#include "host/buttons.h"

namespace host {

std::uint32_t stick_bit(Directions directions) {
  const int x = (directions.right ? 1 : 0) - (directions.left ? 1 : 0);
  const int y = (directions.down ? 1 : 0) - (directions.up ? 1 : 0);
  // Indexed by [y + 1][x + 1].
  static constexpr std::uint32_t kBits[3][3] = {
      {kStickUpLeft, kStickUp, kStickUpRight},
      {kStickLeft, 0, kStickRight},
      {kStickDownLeft, kStickDown, kStickDownRight},
  };
  return kBits[y + 1][x + 1];
}

}  // namespace host
