#pragma once

namespace kestro::game {

// The script's main routine: runs until it ends the program.
void main_routine();

// Loads the game's two fonts and 23 sprites into their slots.
void load_assets();

}  // namespace kestro::game
