#pragma once

#include "orbrand/battle/battle_state.h"
#include "orbrand/battle/spells.h"
#include "orbrand/media/loader/artwork.h"
#include "orbrand/media/screen/surface.h"
#include "orbrand/media/text/window.h"

// The player's spell screens over the battle: the menu of known spells,
// anchored to the lower right corner, and the information on one spell.
namespace orbrand {

// The menu's list of the player's known spells (unknown ids left out), with
// the first one selected. Empty when the player knows none.
struct SpellList {
  Window window;
  std::vector<std::uint32_t> ids;  // the spell of each row
};
SpellList spell_list(const Character& player, const Artwork& artwork);

// One frame of the menu over what the target holds.
void draw_spell_menu(Surface& target, const Artwork& artwork, SpellList& list);

// The information on a spell over what the target holds, darkened.
void draw_spell_info(Surface& target, const Artwork& artwork, const Spell& spell);

// The menu, over the battle screen as it is: X casts the highlighted spell on
// the CPU (aimed at the player's cursor), Y shows its information, B backs
// out. Whether a spell was cast; false at once without known spells.
bool spell_menu(BattleState& state, Surfaces& surfaces, const Artwork& artwork);

// The information screen until Y or B, then a cleared back buffer.
void spell_info(Surfaces& surfaces, const Artwork& artwork, const Spell& spell);

}  // namespace orbrand
