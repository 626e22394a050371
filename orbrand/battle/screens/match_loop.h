#pragma once

#include <functional>

#include "orbrand/battle/battle_state.h"
#include "orbrand/battle/screens/battle_screen.h"
#include "orbrand/media/loader/artwork.h"
#include "orbrand/media/screen/surface.h"

namespace orbrand {

// What a battle came to, beyond its outcome.
struct BattleStats {
  unsigned turns = 0;     // the player's and the CPU's, missed ones included
  unsigned settles = 0;   // boards settled after moves and casts
  unsigned cascades = 0;  // runs cleared by those settles
};

// Called whenever the battle waits for the player's buttons.
using PlayerInputHook = std::function<void(const BattleState&)>;

// Plays one battle against a new CPU opponent, from the opening notice
// through the player's and the CPU's turns to the results screen and the
// tally. A "Quit game entirely" from the options menu leaves menu active at
// 0 and returns at once, with nothing tallied.
BattleStats run_battle(BattleState& state, BattleScreen& screen, Surfaces& surfaces,
                       const Artwork& artwork, const PlayerInputHook& before_input = {});

}  // namespace orbrand
