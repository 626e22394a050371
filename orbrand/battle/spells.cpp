#include "orbrand/battle/spells.h"

#include "orbrand/battle/table_lookup.h"

namespace orbrand {

const Spell* spell_by_id(std::uint32_t id) {
  return find_by_id(kSpells, id);
}

bool can_cast(const Character& character, const Spell& spell) {
  for (std::size_t bank = 0; bank < kManaBanks; ++bank) {
    if (character.mana[bank] < spell.costs[bank]) return false;
  }
  return spell.required_status == 0 || find_status(character, spell.required_status);
}

bool can_cast_any(const Character& character) {
  for (const std::uint32_t known : character.spells) {
    if (known == 0) return false;
    const Spell* spell = spell_by_id(known);
    if (spell && can_cast(character, *spell)) return true;
  }
  return false;
}

}  // namespace orbrand
