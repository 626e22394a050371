#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "orbrand/battle/battle_state.h"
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

// The effects of the spell table, by what they do.
constexpr SpellEffect heal(std::uint8_t amount) {
  return {kEffectHeal, 0, amount};
}
constexpr SpellEffect damage(std::uint8_t amount) {
  return {kEffectDamage, 0, amount};
}
constexpr SpellEffect miss_moves(std::uint8_t amount) {
  return {kEffectMissMoves, 0, amount};
}
constexpr SpellEffect stealth(std::uint8_t parameter) {
  return {kEffectStealth, parameter, 0};
}
// 1: the target cell; 9: the 3 × 3 block around it.
constexpr SpellEffect destroy_pieces(std::uint8_t amount) {
  return {kEffectDestroyPieces, 0, amount};
}
constexpr SpellEffect blue_to_green() {
  return {kEffectBlueToGreen, 0, 0};
}

struct Spell {
  std::uint32_t id;
  std::string_view name;
  std::string_view description;
  std::uint32_t required_status;  // 0, or the caster needs a status sharing a bit
  std::uint32_t removed_status;   // caster statuses sharing a bit go when cast
  std::int32_t hit_points;        // the costs, taken from the caster
  std::int32_t red;
  std::int32_t black;
  std::int32_t blue;
  std::int32_t white;
  std::int32_t green;
  std::array<SpellEffect, 2> self_effects;    // on the caster
  std::array<SpellEffect, 2> target_effects;  // on the opponent or the board

  // The mana costs in bank order.
  constexpr std::array<std::int32_t, kManaBanks> mana_costs() const {
    return {red, black, blue, white, green};
  }
};

inline constexpr std::array<Spell, 11> kSpells = {{
    {.id = 1,
     .name = "Stealth",
     .description = "Enter the shadows; dodges damage (which then removes stealth.) While "
                    "stealthed may use 'finishing moves.'",
     .required_status = 0,
     .removed_status = 0,
     .hit_points = 0,
     .red = 0,
     .black = 5,
     .blue = 0,
     .white = 0,
     .green = 0,
     .self_effects = {stealth(3)},
     .target_effects = {}},
    {.id = 2,
     .name = "Backstab 1",
     .description = "A finishing move requiring stealth to perform. Causes heavy damage to "
                    "target. Removes stealth.",
     .required_status = kStatusStealth,
     .removed_status = kStatusStealth,
     .hit_points = 0,
     .red = 0,
     .black = 10,
     .blue = 0,
     .white = 6,
     .green = 0,
     .self_effects = {},
     .target_effects = {damage(10)}},
    {.id = 3,
     .name = "Thrust 1",
     .description = "Destroy the targetted piece without needing a match. Hurts everyone a "
                    "little.",
     .required_status = 0,
     .removed_status = 0,
     .hit_points = 1,
     .red = 0,
     .black = 0,
     .blue = 0,
     .white = 3,
     .green = 0,
     .self_effects = {},
     .target_effects = {damage(1), destroy_pieces(1)}},
    {.id = 4,
     .name = "Lunge 1",
     .description = "Destroy everything around targetted piece without needing a match. Hurts "
                    "everyone.",
     .required_status = 0,
     .removed_status = 0,
     .hit_points = 3,
     .red = 6,
     .black = 0,
     .blue = 0,
     .white = 6,
     .green = 0,
     .self_effects = {},
     .target_effects = {damage(3), destroy_pieces(9)}},
    {.id = 5,
     .name = "Arrow 1",
     .description = "Fire a damaging arrow into opponent.",
     .required_status = 0,
     .removed_status = 0,
     .hit_points = 0,
     .red = 0,
     .black = 0,
     .blue = 0,
     .white = 6,
     .green = 0,
     .self_effects = {},
     .target_effects = {damage(3)}},
    {.id = 6,
     .name = "Earthwarden",
     .description = "Convert blue mana to green in the playfield.",
     .required_status = 0,
     .removed_status = 0,
     .hit_points = 0,
     .red = 3,
     .black = 0,
     .blue = 0,
     .white = 0,
     .green = 3,
     .self_effects = {},
     .target_effects = {blue_to_green()}},
    {.id = 7,
     .name = "Gaea's Heal 1",
     .description = "A simple healing spell.",
     .required_status = 0,
     .removed_status = 0,
     .hit_points = 0,
     .red = 2,
     .black = 0,
     .blue = 0,
     .white = 0,
     .green = 6,
     .self_effects = {heal(5)},
     .target_effects = {}},
    {.id = 8,
     .name = "Brambles 1",
     .description = "An inefficient damage spell.",
     .required_status = 0,
     .removed_status = 0,
     .hit_points = 0,
     .red = 0,
     .black = 0,
     .blue = 0,
     .white = 0,
     .green = 10,
     .self_effects = {},
     .target_effects = {damage(3)}},
    {.id = 9,
     .name = "Fire breath",
     .description = "An efficient damage spell. Burns target.",
     .required_status = 0,
     .removed_status = 0,
     .hit_points = 0,
     .red = 4,
     .black = 0,
     .blue = 0,
     .white = 0,
     .green = 0,
     .self_effects = {},
     .target_effects = {damage(3)}},
    {.id = 10,
     .name = "Undead Will",
     .description = "Stuns opponent for a few turns as they resist the evil.",
     .required_status = 0,
     .removed_status = 0,
     .hit_points = 0,
     .red = 0,
     .black = 6,
     .blue = 0,
     .white = 0,
     .green = 0,
     .self_effects = {heal(3)},
     .target_effects = {miss_moves(3)}},
    {.id = 11,
     .name = "Wind Buffet",
     .description = "Stuns opponent for a few turns as they resist the blast.",
     .required_status = 0,
     .removed_status = 0,
     .hit_points = 0,
     .red = 6,
     .black = 0,
     .blue = 0,
     .white = 0,
     .green = 1,
     .self_effects = {},
     .target_effects = {miss_moves(3)}},
}};

// The refusals of a cast, shown in the lower message box.
inline constexpr std::string_view kNeedsStatus = "Action requires another effect first.";
inline constexpr std::string_view kNeedsMana = "More mana needs to be banked up.";

const Spell* spell_by_id(std::uint32_t id);

// Whether the banks cover the mana costs and the required status is there;
// the hit-point cost is no condition.
bool can_cast(const Character& character, const Spell& spell);

// Whether some known spell can be cast.
bool can_cast_any(const Character& character);

// A board cell a spell is aimed at.
struct Cell {
  int x = 0;
  int y = 0;
};

// `caster` casts spell `id` on the opponent, aimed at `target` for the
// effects on the board: it pays, flashes, announces itself and applies its
// effects. False when refused (with a lower message box) or the spell is
// unknown. The caller settles the board and passes the turn.
bool cast(BattleState& state, std::uint32_t id, Side caster, Cell target);

}  // namespace orbrand
