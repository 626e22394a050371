/*
 * Hands the game's main routine to the runtime, which runs the program.
 */
#include "kestro/game/main_routine.h"
#include "kestro/runtime/core/program_frame.h"

int main(int argc, char** argv) {
  return kestro::run_program(argc, argv, kestro::game::main_routine);
}
