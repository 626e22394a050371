#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "orbrand/battle/battle_state.h"
#include "orbrand/battle/board.h"
#include "orbrand/battle/character.h"
#include "orbrand/battle/spells.h"

namespace orbrand {

// How keen a CPU character is on skulls and spells.
enum Temperament : std::uint8_t { kPushover, kMean, kManiac };

inline constexpr std::array<std::string_view, kManiac + 1> kTemperamentNames = {"Pushover", "Mean",
                                                                                "Maniac"};

inline constexpr std::array<std::string_view, 25> kOpponentNames = {
    "Jucifer",   "Jonestown",       "Josie",       "Kaka",          "Kiwi",
    "Poodle",    "Larry",           "Wrinkle",     "Pepto",         "Brisketo",
    "Vilewyrm",  "Phallicus",       "Phatlip",     "Phlegm Fatale", "Mortini",
    "Boss Hog",  "Pete The Lepper", "sn00p",       "Gravy",         "Earl",
    "Blackwand", "Guacomole",       "Karnivorous", "Vorlyn",        "Pawnbroker"};

// A new CPU character of a random class, name and temperament, with its gear.
Character make_opponent();

// What the CPU thinks of moving the piece at (x, y): 0 when it cannot be
// swapped into a run, else at least 6. The dragon rule also values treasure
// and its own colour more.
std::uint32_t score_cell_standard(const BattleState& state, int x, int y);
std::uint32_t score_cell_dragon(const BattleState& state, int x, int y);

// Fills the option list with the ten best-scored cells, by the rule of the
// CPU's class, best first; among equal scores the earlier cell in reading
// order comes first.
void build_options(BattleState& state);

// A random one of the options that share the best score; 0 for an empty list,
// whose entry has no direction.
std::size_t pick_option(const BattleState& state);

// The direction a move takes from an option's mask: left, then right, up and
// down; nothing for an empty mask.
std::optional<Direction> swap_direction(std::uint8_t directions);

// On the CPU's turn, before it moves: below half health it drinks a potion
// and casts nothing; otherwise, by its temperament, perhaps a random one of
// the spells it can cast. The spell's id, or 0.
std::uint32_t decide_cast(BattleState& state);

// Where the CPU aims a spell: the first skull in reading order, or a random
// cell on a board without skulls.
Cell pick_spell_target(const BattleState& state);

// Walks the CPU's cursor to the option's cell, along the row first, showing
// every step.
void walk_cursor(BattleState& state, const MoveOption& option);

// Writes the used options to the trace, one line each.
void print_options(const BattleState& state);

}  // namespace orbrand
