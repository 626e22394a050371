#pragma once

#include <cstdint>
#include <optional>

#include "orbrand/battle/battle_state.h"

namespace orbrand {

// The bank a coloured piece fills; nothing for rings, skulls, treasure, holes.
std::optional<ManaBank> mana_bank_of(std::int32_t kind);

// Credits the piece at (x, y) to the side whose turn it is and empties the cell.
void credit_piece(BattleState& state, int x, int y);

// Applies the player's bundle to the player, then the CPU's to the CPU, and
// clears both.
void apply_bundles(BattleState& state);

// A side at 0 hit points has died: its box is shown and the battle stops.
void check_deaths(BattleState& state);

// How a battle ended for the player, and the gold found that it earns: all
// of it for a win, a tenth for a loss, half for a tie.
enum class Outcome { kPlayerWins, kOpponentWins, kTie };
Outcome battle_outcome(const BattleState& state);
std::uint32_t gold_earned(const BattleState& state);

// Records the battle's outcome for the player and banks the gold it earns.
void tally_battle(BattleState& state);

// Ends the battle: the CPU goes, the player is restored, a new board is dealt.
void reset_after_battle(BattleState& state);

}  // namespace orbrand
