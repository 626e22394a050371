#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "orbrand/battle/battle_state.h"
#include "orbrand/battle/character.h"

namespace orbrand {

// How hard an item is to come by; it steers only the CPU's gear draw.
enum Rarity : std::uint32_t { kCommon, kRare, kEpic, kLegendary };

inline constexpr std::array<std::string_view, kLegendary + 1> kRarityNames = {"Common", "Rare",
                                                                              "Epic", "Legendary"};

// Body slots; gear with kBackpackOnly is carried, never worn.
enum BodySlot : std::uint32_t {
  kMainhand,
  kOffhand,
  kHead,
  kNeck,
  kTorso,
  kLegs,
  kHands,
  kRings,
  kFeet,
  kTrinket,
  kBackpackOnly = 99,
};

// The name after the ten body slots stands in the game's list of slot names but
// is never shown.
inline constexpr std::array<std::string_view, kBodySlots + 1> kBodySlotNames = {
    "Mainhand", "Offhand", "Head", "Neck",    "Torso", "Legs",
    "Hands",    "Rings",   "Feet", "Trinket", "Nil"};

// Item effect types. Only restoring hit points has a rule; the others were
// given to gear without one, and are named after what their items promise.
inline constexpr std::uint32_t kEffectSoakDamage = 0;  // also what an unused effect holds
inline constexpr std::uint32_t kEffectHealth = 1;
inline constexpr std::uint32_t kEffectProtection = 3;
inline constexpr std::uint32_t kEffectRestoreHitPoints = 4;  // by the value's low byte
inline constexpr std::uint32_t kEffectMight = 5;

struct SkillBonus {
  std::uint32_t skill = 0;
  std::uint32_t bonus = 0;
};

struct ItemEffect {
  std::uint32_t type = 0;
  std::uint32_t value = 0;
};

struct Item {
  std::uint32_t id = 0;
  bool usable = false;  // drunk from the backpack
  std::string_view name;
  std::string_view description;
  Rarity rarity = kCommon;
  BodySlot slot = kBackpackOnly;
  std::array<SkillBonus, 3> bonuses{};  // added to the effective skills while worn
  std::array<ItemEffect, 3> effects{};
  std::uint32_t buy_price = 0;
  std::uint32_t sell_price = 0;
  bool battle_use = false;  // may be used during a battle
};

inline constexpr std::array<Item, 9> kItems = {{
    {.id = 10,
     .usable = false,
     .name = "Buckler Shield",
     .description = "A small shield for deflecting small arms. Increases health.",
     .rarity = kCommon,
     .slot = kOffhand,
     .bonuses = {{{kEndurance, 3}}},
     .effects = {{{kEffectHealth, 10}}},
     .buy_price = 15,
     .sell_price = 3,
     .battle_use = false},
    {.id = 30,
     .usable = false,
     .name = "Fishing Knife",
     .description = "A pocket knife suitable for carving minnoes. Increases speed so you might "
                    "occasionally get the jump on opponent.",
     .rarity = kCommon,
     .slot = kMainhand,
     .bonuses = {{{kSpeed, 10}}},
     .effects = {},
     .buy_price = 10,
     .sell_price = 3,
     .battle_use = false},
    {.id = 36,
     .usable = false,
     .name = "Pigsticker of Bestial Fury",
     .description = "A weapon of high alertness, so you might occasionally get free attack when "
                    "beginning match.",
     .rarity = kCommon,
     .slot = kMainhand,
     .bonuses = {{{kAlertness, 10}}},
     .effects = {},
     .buy_price = 40,
     .sell_price = 15,
     .battle_use = false},
    {.id = 70,
     .usable = false,
     .name = "Harness of the Bear",
     .description = "A leather hide. Reduces some damage received, and increases health.",
     .rarity = kCommon,
     .slot = kTorso,
     .bonuses = {{{kToughness, 10}, {kEndurance, 5}}},
     .effects = {{{kEffectSoakDamage, 10}}},
     .buy_price = 40,
     .sell_price = 15,
     .battle_use = false},
    {.id = 100,
     .usable = false,
     .name = "Gauntlets of Minor Might",
     .description = "Fierce leather gloves. Increases damage dealt and increases health.",
     .rarity = kEpic,
     .slot = kHands,
     .bonuses = {{{kEndurance, 5}}},
     .effects = {{{kEffectMight, 1}}},
     .buy_price = 150,
     .sell_price = 30,
     .battle_use = false},
    {.id = 170,
     .usable = false,
     .name = "Ring of Minor Protection",
     .description = "A glinting ring. Reduces damage received.",
     .rarity = kRare,
     .slot = kRings,
     .bonuses = {},
     .effects = {{{kEffectProtection, 1}}},
     .buy_price = 150,
     .sell_price = 30,
     .battle_use = false},
    {.id = 190,
     .usable = true,
     .name = "Potion of Healing 1",
     .description = "A moist salve. Increases current health by 8, not exceeding maximum health.",
     .rarity = kRare,
     .slot = kBackpackOnly,
     .bonuses = {},
     .effects = {{{kEffectRestoreHitPoints, 8}}},
     .buy_price = 65,
     .sell_price = 15,
     .battle_use = true},
    {.id = 210,
     .usable = false,
     .name = "Healthstone",
     .description = "A pulsating jewel. Increases health.",
     .rarity = kRare,
     .slot = kTrinket,
     .bonuses = {{{kEndurance, 10}}},
     .effects = {},
     .buy_price = 120,
     .sell_price = 50,
     .battle_use = false},
    {.id = 211,
     .usable = false,
     .name = "Soulstone",
     .description = "A pulsing, living jewel. Increases health a fair amount.",
     .rarity = kEpic,
     .slot = kTrinket,
     .bonuses = {{{kEndurance, 20}}},
     .effects = {},
     .buy_price = 400,
     .sell_price = 150,
     .battle_use = false},
}};

// The healing potion the CPU may be dealt besides its gear.
inline constexpr std::uint32_t kPotionOfHealing = 190;

// Nothing for id 0 or an id not in the table.
const Item* item_by_id(std::uint32_t id);
std::size_t item_count();
// The item at a table position; nothing past the end.
const Item* item_at(std::size_t index);

// How many items have the rarity; 0 for a rarity no item has.
std::size_t rarity_count(std::uint32_t rarity);
// The n-th item (from 1) of the rarity in table order; nothing for n 0 or past
// the last.
const Item* item_of_rarity(std::uint32_t rarity, std::size_t n);

// The backpack is kept packed: its items fill the first slots.
std::optional<std::size_t> backpack_free_slot(const Character& character);
std::size_t backpack_count(const Character& character);
// The id of the n-th item carried (from 0), or 0 when fewer are carried.
std::uint32_t backpack_item(const Character& character, std::size_t n);
// Puts the item into the first free slot; false when the backpack is full.
bool backpack_add(Character& character, std::uint32_t id);
// Takes out the item at a position, moving the later ones up.
void backpack_remove(Character& character, std::size_t position);

// The position of the first item that can be drunk during a battle, or -1.
int first_battle_usable(const Character& character);

// The side whose turn it is uses the item: what it restores goes into that
// side's bundle, so it lands with the next bundles applied.
void use_consumable(BattleState& state, std::uint32_t id);

// Wears the item at a backpack position in an empty body slot it goes into.
bool equip(Character& character, std::uint32_t slot, std::size_t position);
// Moves the item worn in a body slot into the backpack, if there is room.
bool unequip(Character& character, std::uint32_t slot);

// What the CPU is dealt for a draw of random(100): an item of a rarity, if any,
// and whether a healing potion comes with it.
struct GearDeal {
  std::optional<Rarity> rarity;
  bool potion = false;
};
GearDeal gear_deal_for(int draw);

// Deals a CPU character its random gear: worn, or carried if it is not worn.
void deal_cpu_gear(Character& character);

}  // namespace orbrand
