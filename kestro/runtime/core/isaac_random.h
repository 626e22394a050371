#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "kestro/runtime/core/script_number.h"

namespace kestro {

// Bob Jenkins's ISAAC generator, 32-bit words, 256 words of state. Every
// draw runs a whole generation round and keeps only the first word of the
// new block: the script draws a handful of numbers per frame, and a fixed
// cost per draw keeps the sequence simple to reproduce.
class IsaacRandom {
 public:
  // Seeded with 0.
  IsaacRandom();

  // The seed is the first word of the seeding material, the rest are 0.
  void seed(std::uint32_t value);

  std::uint32_t next();

 private:
  static constexpr std::size_t kWords = 256;

  void initialize();
  void generate();

  std::array<std::uint32_t, kWords> results_{};
  std::array<std::uint32_t, kWords> memory_{};
  std::uint32_t accumulator_ = 0;
  std::uint32_t last_result_ = 0;
  std::uint32_t counter_ = 0;
};

// The generator the script draws from; start-up seeds it once.
IsaacRandom& script_random();

// A whole number from 0 to n inclusive: a draw modulo n + 1 on unsigned
// 32-bit integers, n truncated (a negative n behaves like 0).
ScriptNumber random_number(ScriptNumber n);

}  // namespace kestro
