#pragma once

#include <cstdint>
#include <string_view>

#include "orbrand/battle/battle_state.h"
#include "orbrand/media/loader/artwork.h"
#include "orbrand/media/screen/surface.h"

// The screens a battle opens over itself: the help text, the backpack
// chooser, the options menu and the results.
namespace orbrand {

// The game help, shown with Y during a battle.
extern const std::string_view kGameHelp;

// A "Game Help" dialog over the screen with `text` wrapped in it, until Y or
// B; the screen is then as it was.
void help_window(Surfaces& surfaces, const Artwork& artwork, std::string_view text);

// The backpack's items in a list; the position chosen with X, or -1 for B
// or an empty backpack.
int choose_backpack_item(Surfaces& surfaces, const Artwork& artwork, const Character& character);

// The options menu of START: return to the match, use an item from the
// backpack, forfeit (the player's hit points become 0) or quit the game
// entirely (menu active becomes 0). None of them ends the turn.
void options_menu(BattleState& state, Surfaces& surfaces, const Artwork& artwork);

// The outcome, the gold it earns and the versus title, until a button.
void results_screen(const BattleState& state, Surfaces& surfaces, const Artwork& artwork);

}  // namespace orbrand
