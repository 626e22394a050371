#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

#include "orbrand/battle/items.h"
#include "orbrand/battle/spells.h"
#include "orbrand/shell/saved_game.h"

// Loading prints a line for every id it drops; fuzzed files are full of them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::freopen("/dev/null", "w", stdout)) __builtin_trap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orbrand;
  const auto character = decode_character(std::span(data, size), "Player 1");
  if (size < kSavedGameBytes) {
    if (character) __builtin_trap();
    return 0;
  }
  if (!character) __builtin_trap();
  // Whatever was stored, what is loaded names only known things.
  for (const std::uint32_t spell : character->spells) {
    if (spell != 0 && !spell_by_id(spell)) __builtin_trap();
  }
  bool ended = false;
  for (const std::uint32_t item : character->backpack) {
    if (item != 0 && (ended || !item_by_id(item))) __builtin_trap();
    ended = ended || item == 0;
  }
  for (const std::uint32_t item : character->equipped) {
    if (item != 0 && !item_by_id(item)) __builtin_trap();
  }
  if (character->hit_points != max_hp(*character)) __builtin_trap();
  return 0;
}
