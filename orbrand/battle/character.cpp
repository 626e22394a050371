/*
 * Creates characters and keeps their derived figures in step with their gear. Skills and spells
 * sit in fixed arrays read as lists that end at the first 0 id, so lookups stop there and
 * additions take the first 0 entry. character_new runs init_from_class and then recompute.
 * Effective skills and hit points reflect a gear change only after recompute runs again.
 */
#include "orbrand/battle/character.h"

#include <algorithm>

#include "orbrand/battle/items.h"
#include "orbrand/battle/table_lookup.h"

namespace orbrand {
namespace {

// Below this many hit points the player is warned.
constexpr std::int32_t kLowHealth = 6;
constexpr std::int32_t kBaseHitPoints = 30;

// The first free slot of a list ended by the first 0 id, if there is room.
template <typename Slots, typename Id>
auto* free_slot(Slots& slots, Id id_of) {
  // Every entry is tested. With a packed list the first 0 found is the terminator, and nullptr
  // means every slot is taken.
  const auto slot = std::find_if(slots.begin(), slots.end(),
                                 [&](const auto& entry) { return id_of(entry) == 0; });
  return slot == slots.end() ? nullptr : &*slot;
}

bool knows_spell(const Character& character, std::uint32_t spell) {
  for (const std::uint32_t known : character.spells) {
    // A 0 ends the list, so ids stored after a gap are never found.
    if (known == 0) return false;
    if (known == spell) return true;
  }
  return false;
}

const SkillSlot* find_skill(const Character& character, std::uint32_t skill) {
  for (const SkillSlot& slot : character.skills) {
    if (slot.id == 0) return nullptr;
    if (slot.id == skill) return &slot;
  }
  return nullptr;
}

// What the worn gear adds to a skill, as the 8-bit figure wraps.
std::uint8_t gear_bonus(const Character& character, std::uint32_t skill) {
  std::uint8_t total = 0;
  for (const std::uint32_t worn : character.equipped) {
    const Item* item = item_by_id(worn);
    if (!item) continue;
    for (const SkillBonus& bonus : item->bonuses) {
      // Each bonus is added modulo 256: a running 200 plus a bonus of 100 gives 44.
      if (bonus.skill == skill) total = static_cast<std::uint8_t>(total + bonus.bonus);
    }
  }
  return total;
}

}  // namespace

Character character_new(std::string_view name, std::uint32_t class_id) {
  Character character;
  character.name = name;
  // Class 0 yields a bare character: level 0, no skills or spells, 0 hit points.
  if (class_id != 0) {
    character.class_id = class_id;
    character.level = 1;
    init_from_class(character);
    recompute(character);
  }
  return character;
}

void init_from_class(Character& character) {
  const auto skill_id = [](const SkillSlot& slot) { return slot.id; };
  for (const Skill& skill : kSkills) {
    // Skills already present keep their figures; only missing ones are appended, in table order.
    if (find_skill(character, skill.id)) continue;
    // A full list (only from a damaged saved game) takes nothing more.
    // A whole new entry: a damaged record's leftover figures must not survive.
    if (SkillSlot* slot = free_slot(character.skills, skill_id)) {
      *slot = SkillSlot{};
      slot->id = skill.id;
    }
  }
  const CharacterClass* character_class = class_by_id(character.class_id);
  if (!character_class) return;
  const auto spell_id = [](std::uint32_t id) { return id; };
  for (const std::uint32_t spell : character_class->spells) {
    if (spell == 0) break;
    // A class with spells_appended_unchecked adds a known spell again, so repeated calls add
    // duplicates until the list is full.
    if (!character_class->spells_appended_unchecked && knows_spell(character, spell)) continue;
    if (std::uint32_t* slot = free_slot(character.spells, spell_id)) *slot = spell;
  }
}

void recompute(Character& character) {
  for (SkillSlot& slot : character.skills) {
    if (slot.id == 0) break;
    // This sum also wraps to 8 bits: base 250 with a gear bonus of 10 stores 4.
    slot.effective = static_cast<std::uint8_t>(slot.base + gear_bonus(character, slot.id));
  }
  // Hit points are refilled to the new maximum and every mana bank is zeroed, so a call mid-battle
  // resets both.
  character.hit_points = max_hp(character);
  character.mana = {};
}

std::int32_t max_hp(const Character& character) {
  const SkillSlot* endurance = find_skill(character, kEndurance);
  // Effective Endurance 5 gives 35; a character without the skill gets 30.
  return kBaseHitPoints + (endurance ? endurance->effective : 0);
}

std::optional<std::size_t> find_status(const Character& character, std::uint32_t mask) {
  for (std::size_t index = 0; index < character.statuses.size(); ++index) {
    const std::uint32_t type = character.statuses[index].type;
    if (mask == 0 ? type == 0 : (type & mask) != 0) return index;
  }
  return std::nullopt;
}

bool low_health(const Character& character) {
  return character.hit_points < kLowHealth;
}

const CharacterClass* class_by_id(std::uint32_t id) {
  return find_by_id(kClasses, id);
}

const Skill* skill_by_id(std::uint32_t id) {
  return find_by_id(kSkills, id);
}

}  // namespace orbrand
