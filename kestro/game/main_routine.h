#pragma once

namespace kestro::game {

// The script's main routine: runs until it ends the program.
void main_routine();

}  // namespace kestro::game
