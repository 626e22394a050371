#pragma once

// The game's chance: the C library generator, seeded once at start-up. The
// battle rules draw from it without the screen layer that seeds it.
namespace orbrand {

// Starts the generator's sequence over from `seed`.
void seed_random_numbers(unsigned seed);

// A pseudo-random number in 0 … n − 1 (rand() mod n); 0 when n is 0.
int random_number(int n);

}  // namespace orbrand
