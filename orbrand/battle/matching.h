#pragma once

#include "orbrand/battle/battle_state.h"

namespace orbrand {

// Swaps (x, y) with (x + dx, y + dy) if that leaves a run anywhere on the
// board; otherwise the board stays as it was. The caller reports a refusal.
bool try_swap(BattleState& state, int x, int y, int dx, int dy);

// Clears the first run in reading order, credits it to the side whose turn it
// is, and lets the pieces above fall into its place.
void resolve_first_match(BattleState& state);

// Lets the pieces above a cleared run fall into it and fills the top cells.
// The run lies on the board.
void collapse(BattleState& state, int x, int y, int length, bool horizontal);

// Fades the refilled pieces in, then they are ordinary pieces.
void fade_in_new_pieces(BattleState& state);

// Clears runs after a move or cast until none is left, at most 12 of them, and
// applies what they did; returns the series count (13 when the cap stopped
// it).
unsigned settle_board(BattleState& state);

// At the start of a turn: a board without moves is dealt anew; the bundles
// start empty.
void ensure_moves(BattleState& state);

// Turns a random piece into treasure.
void spawn_treasure(BattleState& state);

}  // namespace orbrand
