#include "orbrand/battle/items.h"

#include "orbrand/battle/table_lookup.h"

namespace orbrand {

const Item* item_by_id(std::uint32_t id) {
  return find_by_id(kItems, id);
}

std::size_t item_count() {
  return kItems.size();
}

const Item* item_at(std::size_t index) {
  return index < kItems.size() ? &kItems[index] : nullptr;
}

std::optional<std::size_t> backpack_free_slot(const Character& character) {
  for (std::size_t slot = 0; slot < character.backpack.size(); ++slot) {
    if (character.backpack[slot] == 0) return slot;
  }
  return std::nullopt;
}

}  // namespace orbrand
