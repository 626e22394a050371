#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "orbrand/battle/character.h"

namespace orbrand {

enum Rarity : std::uint32_t { kCommon, kRare, kEpic, kLegendary };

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

// Item effect that restores hit points by the value's low byte when used.
inline constexpr std::uint32_t kEffectRestoreHitPoints = 4;

struct SkillBonus {
  std::uint32_t skill = 0;
  std::uint32_t bonus = 0;
};

struct ItemEffect {
  std::uint32_t type = 0;
  std::uint32_t value = 0;
};

struct Item {
  std::uint32_t id;
  bool usable;  // drunk from the backpack
  std::string_view name;
  std::string_view description;
  Rarity rarity;
  BodySlot slot;
  std::array<SkillBonus, 3> bonuses;  // added to the effective skills while worn
  std::array<ItemEffect, 3> effects;
  std::uint32_t buy_price;
  std::uint32_t sell_price;
  bool battle_use;  // may be used during a battle
};

inline constexpr std::array<Item, 9> kItems = {{
    {10,
     false,
     "Buckler Shield",
     "A small shield for deflecting small arms. Increases health.",
     kCommon,
     kOffhand,
     {{{kEndurance, 3}}},
     {{{1, 10}}},
     15,
     3,
     false},
    {30,
     false,
     "Fishing Knife",
     "A pocket knife suitable for carving minnoes. Increases speed so you might occasionally get "
     "the jump on opponent.",
     kCommon,
     kMainhand,
     {{{kSpeed, 10}}},
     {},
     10,
     3,
     false},
    {36,
     false,
     "Pigsticker of Bestial Fury",
     "A weapon of high alertness, so you might occasionally get free attack when beginning match.",
     kCommon,
     kMainhand,
     {{{kAlertness, 10}}},
     {},
     40,
     15,
     false},
    {70,
     false,
     "Harness of the Bear",
     "A leather hide. Reduces some damage received, and increases health.",
     kCommon,
     kTorso,
     {{{kToughness, 10}, {kEndurance, 5}}},
     {{{0, 10}}},
     40,
     15,
     false},
    {100,
     false,
     "Gauntlets of Minor Might",
     "Fierce leather gloves. Increases damage dealt and increases health.",
     kEpic,
     kHands,
     {{{kEndurance, 5}}},
     {{{5, 1}}},
     150,
     30,
     false},
    {170,
     false,
     "Ring of Minor Protection",
     "A glinting ring. Reduces damage received.",
     kRare,
     kRings,
     {},
     {{{3, 1}}},
     150,
     30,
     false},
    {190,
     true,
     "Potion of Healing 1",
     "A moist salve. Increases current health by 8, not exceeding maximum health.",
     kRare,
     kBackpackOnly,
     {},
     {{{kEffectRestoreHitPoints, 8}}},
     65,
     15,
     true},
    {210,
     false,
     "Healthstone",
     "A pulsating jewel. Increases health.",
     kRare,
     kTrinket,
     {{{kEndurance, 10}}},
     {},
     120,
     50,
     false},
    {211,
     false,
     "Soulstone",
     "A pulsing, living jewel. Increases health a fair amount.",
     kEpic,
     kTrinket,
     {{{kEndurance, 20}}},
     {},
     400,
     150,
     false},
}};

// Nothing for id 0 or an id not in the table.
const Item* item_by_id(std::uint32_t id);
std::size_t item_count();
// The item at a table position; nothing past the end.
const Item* item_at(std::size_t index);

std::optional<std::size_t> backpack_free_slot(const Character& character);

}  // namespace orbrand
