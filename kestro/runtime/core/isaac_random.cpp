#include "kestro/runtime/core/isaac_random.h"

#include <limits>

namespace kestro {
namespace {

using MixState = std::array<std::uint32_t, 8>;

constexpr std::uint32_t kGoldenRatio = 0x9e3779b9;

// Scrambles eight words so that every bit of each depends on every bit of
// all; word k takes in a shift of word k + 1 (left for even k, right for odd).
void mix(MixState& m) {
  constexpr std::array<int, 8> kShifts = {11, 2, 8, 16, 10, 4, 8, 9};
  for (std::size_t k = 0; k < m.size(); ++k) {
    const std::uint32_t next = m[(k + 1) % 8];
    m[k] ^= k % 2 == 0 ? next << kShifts[k] : next >> kShifts[k];
    m[(k + 3) % 8] += m[k];
    m[(k + 1) % 8] += m[(k + 2) % 8];
  }
}

std::uint32_t stir(std::uint32_t a, std::size_t i) {
  switch (i % 4) {
    case 0:
      return a ^ (a << 13);
    case 1:
      return a ^ (a >> 6);
    case 2:
      return a ^ (a << 2);
    default:
      return a ^ (a >> 16);
  }
}

}  // namespace

IsaacRandom::IsaacRandom() {
  seed(0);
}

void IsaacRandom::seed(std::uint32_t value) {
  results_.fill(0);
  results_[0] = value;
  initialize();
}

std::uint32_t IsaacRandom::next() {
  generate();
  return results_[0];
}

// Two passes spread the seeding material (then the first pass's output) over
// the whole state, after which one round fills the first block of results.
void IsaacRandom::initialize() {
  accumulator_ = last_result_ = counter_ = 0;
  MixState m;
  m.fill(kGoldenRatio);
  for (int round = 0; round < 4; ++round) mix(m);
  for (const auto* source : {&results_, &memory_}) {
    for (std::size_t i = 0; i < kWords; i += m.size()) {
      for (std::size_t j = 0; j < m.size(); ++j) m[j] += (*source)[i + j];
      mix(m);
      for (std::size_t j = 0; j < m.size(); ++j) memory_[i + j] = m[j];
    }
  }
  generate();
}

void IsaacRandom::generate() {
  last_result_ += ++counter_;
  for (std::size_t i = 0; i < kWords; ++i) {
    const std::uint32_t x = memory_[i];
    accumulator_ = stir(accumulator_, i) + memory_[(i + kWords / 2) % kWords];
    const std::uint32_t y = memory_[(x >> 2) % kWords] + accumulator_ + last_result_;
    memory_[i] = y;
    last_result_ = memory_[(y >> 10) % kWords] + x;
    results_[i] = last_result_;
  }
}

IsaacRandom& script_random() {
  static IsaacRandom generator;
  return generator;
}

ScriptNumber random_number(ScriptNumber n) {
  const std::uint32_t bound = to_uint32(n);
  const std::uint32_t draw = script_random().next();
  // Modulo 2^32 leaves the draw as it is; bound + 1 would wrap to 0.
  if (bound == std::numeric_limits<std::uint32_t>::max()) return from_unsigned(draw);
  return from_unsigned(draw % (bound + 1));
}

}  // namespace kestro
