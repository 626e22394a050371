#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "orbrand/battle/character.h"

namespace orbrand {

// Spell effect types.
inline constexpr std::uint32_t kEffectHeal = 1;
inline constexpr std::uint32_t kEffectDamage = 2;
inline constexpr std::uint32_t kEffectMissMoves = 16;
inline constexpr std::uint32_t kEffectStealth = kStatusStealth;
inline constexpr std::uint32_t kEffectDestroyPieces = 128;
inline constexpr std::uint32_t kEffectBlueToGreen = 256;

struct SpellEffect {
  std::uint32_t type = 0;  // 0 = nothing
  std::uint8_t parameter = 0;
  std::uint8_t amount = 0;
};

struct Spell {
  std::uint32_t id;
  std::string_view name;
  std::string_view description;
  std::uint32_t required_status;  // 0, or the caster needs a status sharing a bit
  std::uint32_t removed_status;   // caster statuses sharing a bit go when cast
  std::int32_t hit_point_cost;
  std::array<std::int32_t, kManaBanks> costs;
  std::array<SpellEffect, 2> self_effects;
  std::array<SpellEffect, 2> target_effects;
};

// Costs are in bank order: red, black, blue, white, green.
inline constexpr std::array<Spell, 11> kSpells = {{
    {1,
     "Stealth",
     "Enter the shadows; dodges damage (which then removes stealth.) While stealthed may use "
     "'finishing moves.'",
     0,
     0,
     0,
     {0, 5, 0, 0, 0},
     {{{kEffectStealth, 3, 0}}},
     {}},
    {2,
     "Backstab 1",
     "A finishing move requiring stealth to perform. Causes heavy damage to target. Removes "
     "stealth.",
     kStatusStealth,
     kStatusStealth,
     0,
     {0, 10, 0, 6, 0},
     {},
     {{{kEffectDamage, 0, 10}}}},
    {3,
     "Thrust 1",
     "Destroy the targetted piece without needing a match. Hurts everyone a little.",
     0,
     0,
     1,
     {0, 0, 0, 3, 0},
     {},
     {{{kEffectDamage, 0, 1}, {kEffectDestroyPieces, 0, 1}}}},
    {4,
     "Lunge 1",
     "Destroy everything around targetted piece without needing a match. Hurts everyone.",
     0,
     0,
     3,
     {6, 0, 0, 6, 0},
     {},
     {{{kEffectDamage, 0, 3}, {kEffectDestroyPieces, 0, 9}}}},
    {5,
     "Arrow 1",
     "Fire a damaging arrow into opponent.",
     0,
     0,
     0,
     {0, 0, 0, 6, 0},
     {},
     {{{kEffectDamage, 0, 3}}}},
    {6,
     "Earthwarden",
     "Convert blue mana to green in the playfield.",
     0,
     0,
     0,
     {3, 0, 0, 0, 3},
     {},
     {{{kEffectBlueToGreen, 0, 0}}}},
    {7,
     "Gaea's Heal 1",
     "A simple healing spell.",
     0,
     0,
     0,
     {2, 0, 0, 0, 6},
     {{{kEffectHeal, 0, 5}}},
     {}},
    {8,
     "Brambles 1",
     "An inefficient damage spell.",
     0,
     0,
     0,
     {0, 0, 0, 0, 10},
     {},
     {{{kEffectDamage, 0, 3}}}},
    {9,
     "Fire breath",
     "An efficient damage spell. Burns target.",
     0,
     0,
     0,
     {4, 0, 0, 0, 0},
     {},
     {{{kEffectDamage, 0, 3}}}},
    {10,
     "Undead Will",
     "Stuns opponent for a few turns as they resist the evil.",
     0,
     0,
     0,
     {0, 6, 0, 0, 0},
     {{{kEffectHeal, 0, 3}}},
     {{{kEffectMissMoves, 0, 3}}}},
    {11,
     "Wind Buffet",
     "Stuns opponent for a few turns as they resist the blast.",
     0,
     0,
     0,
     {6, 0, 0, 0, 1},
     {},
     {{{kEffectMissMoves, 0, 3}}}},
}};

const Spell* spell_by_id(std::uint32_t id);

// Whether the banks cover the mana costs and the required status is there;
// the hit-point cost is no condition.
bool can_cast(const Character& character, const Spell& spell);

// Whether some known spell can be cast.
bool can_cast_any(const Character& character);

}  // namespace orbrand
