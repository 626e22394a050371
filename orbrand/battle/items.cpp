/*
 * Looks up items in the item table and manages where a character keeps them. The backpack is kept
 * packed: additions take the first empty slot and removal shifts later items up. Worn items sit
 * one per body slot, and equip and unequip refuse any move that would drop an item. deal_cpu_gear
 * uses one random draw to give a new CPU character an item and a potion.
 */
#include "orbrand/battle/items.h"

#include <algorithm>

#include "orbrand/battle/message_text.h"
#include "orbrand/battle/table_lookup.h"
#include "orbrand/media/random/random.h"

namespace orbrand {
namespace {

// The CPU's gear by the draw of random(100): each range ends below `draw_below`.
struct GearRange {
  int draw_below;
  GearDeal deal;
};
// Draws 0–9 give an epic item and a potion, 10–14 a rare item, 15–29 a common item and a potion,
// 30–59 a common item only, and 60–99 nothing.
constexpr std::array<GearRange, 5> kGearRanges = {{
    {10, {kEpic, true}},
    {15, {kRare, false}},
    {30, {kCommon, true}},
    {60, {kCommon, false}},
    {100, {std::nullopt, false}},
}};

// Gear goes on the body; what is not worn is carried, lost to a full backpack.
void wear_or_carry(Character& character, const Item& item) {
  if (item.slot < kBodySlots) {
    // Whatever the slot already held is replaced without being carried.
    character.equipped[item.slot] = item.id;
  } else {
    backpack_add(character, item.id);
  }
}

}  // namespace

const Item* item_by_id(std::uint32_t id) {
  return find_by_id(kItems, id);
}

std::size_t item_count() {
  return kItems.size();
}

const Item* item_at(std::size_t index) {
  return index < kItems.size() ? &kItems[index] : nullptr;
}

std::size_t rarity_count(std::uint32_t rarity) {
  return static_cast<std::size_t>(std::count_if(
      kItems.begin(), kItems.end(), [rarity](const Item& item) { return item.rarity == rarity; }));
}

const Item* item_of_rarity(std::uint32_t rarity, std::size_t n) {
  for (const Item& item : kItems) {
    // n counts from 1, so n = 1 returns the first item of that rarity; n = 0 wraps and finds
    // nothing.
    if (item.rarity == rarity && --n == 0) return &item;
  }
  return nullptr;
}

std::optional<std::size_t> backpack_free_slot(const Character& character) {
  for (std::size_t slot = 0; slot < character.backpack.size(); ++slot) {
    if (character.backpack[slot] == 0) return slot;
  }
  return std::nullopt;
}

std::size_t backpack_count(const Character& character) {
  return static_cast<std::size_t>(std::count_if(character.backpack.begin(),
                                                character.backpack.end(),
                                                [](std::uint32_t id) { return id != 0; }));
}

std::uint32_t backpack_item(const Character& character, std::size_t n) {
  for (const std::uint32_t id : character.backpack) {
    // Unlike item_of_rarity, n counts from 0 here, and empty slots are skipped.
    if (id != 0 && n-- == 0) return id;
  }
  return 0;
}

bool backpack_add(Character& character, std::uint32_t id) {
  const auto slot = backpack_free_slot(character);
  if (slot) character.backpack[*slot] = id;
  return slot.has_value();
}

void backpack_remove(Character& character, std::size_t position) {
  auto& backpack = character.backpack;
  if (position >= backpack.size()) return;
  // Later items move up one place and the last slot is cleared, keeping the backpack packed; a
  // position past the end is ignored.
  std::copy(backpack.begin() + static_cast<std::ptrdiff_t>(position) + 1, backpack.end(),
            backpack.begin() + static_cast<std::ptrdiff_t>(position));
  backpack.back() = 0;
}

int first_battle_usable(const Character& character) {
  for (std::size_t position = 0; position < character.backpack.size(); ++position) {
    const Item* item = item_by_id(character.backpack[position]);
    // The result is a backpack position of the kind backpack_remove takes; -1 means none.
    if (item && item->usable && item->battle_use) return static_cast<int>(position);
  }
  return -1;
}

void use_consumable(BattleState& state, std::uint32_t id) {
  const Item* item = item_by_id(id);
  if (!item) return;
  const bool player = state.turn == Side::kPlayer;
  for (const ItemEffect& effect : item->effects) {
    if (effect.type != kEffectRestoreHitPoints) continue;
    // The effect value is cut to 8 bits before it is added: a value of 300 would heal 44.
    side_state(state, state.turn).bundle.hit_points += static_cast<std::uint8_t>(effect.value);
    state.view->add_message(
        state.turn,
        message_text(player ? "Player consumes %s!" : "CPU consumes %s!", item->name.data()));
  }
}

bool equip(Character& character, std::uint32_t slot, std::size_t position) {
  if (slot >= kBodySlots || position >= kBackpackSlots) return false;
  const Item* item = item_by_id(character.backpack[position]);
  // A worn item is never overwritten: it would be lost.
  if (!item || item->slot != slot || character.equipped[slot] != 0) return false;
  character.equipped[slot] = item->id;
  backpack_remove(character, position);
  return true;
}

bool unequip(Character& character, std::uint32_t slot) {
  if (slot >= kBodySlots || character.equipped[slot] == 0) return false;
  // With a full backpack the item stays worn and the call fails.
  if (!backpack_add(character, character.equipped[slot])) return false;
  character.equipped[slot] = 0;
  return true;
}

GearDeal gear_deal_for(int draw) {
  for (const GearRange& range : kGearRanges) {
    if (draw < range.draw_below) return range.deal;
  }
  return {};
}

void deal_cpu_gear(Character& character) {
  const GearDeal deal = gear_deal_for(random_number(100));
  if (deal.rarity) {
    const int count = static_cast<int>(rarity_count(*deal.rarity));
    const Item* item =
        item_of_rarity(*deal.rarity, static_cast<std::size_t>(random_number(count)) + 1);
    if (item) wear_or_carry(character, *item);
  }
  // The potion is lost if the backpack is full.
  if (deal.potion) backpack_add(character, kPotionOfHealing);
}

}  // namespace orbrand
