/*
 * Times the script runtime's value operations one call per iteration: number-to-text and
 * text-to-number conversion over fixed samples, a string joined with a number, two-index array
 * reads, and bounded draws from a seeded random generator. Each loop passes its result to
 * DoNotOptimize so the call cannot be dropped as unused.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "kestro/runtime/core/isaac_random.h"
#include "kestro/runtime/core/script_array.h"
#include "kestro/runtime/core/script_string.h"
#include "kestro/runtime/core/script_text.h"

namespace kestro {
namespace {

// Numbers of the kinds the game shows: days, points, coordinates, fractions.
constexpr std::array<ScriptNumber, 8> kNumbers = {0, 3, 12.5, -0.25, 123456.789, 1e15, 0.08, 250};

void BM_NumberToText(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    // The index wraps modulo 8, so the samples repeat in turn: iteration 9 converts 0 again,
    // iteration 10 converts 3.
    benchmark::DoNotOptimize(number_to_text(kNumbers[i++ % kNumbers.size()]));
  }
}
BENCHMARK(BM_NumberToText);

void BM_TextToNumber(benchmark::State& state) {
  // Besides plain digits, the samples hold a leading space, a leading dot, a word and exponent
  // notation, so the parse takes more than one path.
  const std::array<ScriptString, 8> texts = {"0",   "3",          "12.5",    "-.25",
                                             " 42", "123456.789", "NO_DATA", "1.000000000e+15"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(text_to_number(texts[i++ % texts.size()]));
  }
}
BENCHMARK(BM_TextToNumber);

// The score line: a literal joined with a number, once per frame.
void BM_ConcatenateNumber(benchmark::State& state) {
  const ScriptString label("POINTS ");
  ScriptNumber points = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(label + points);
    points += 3;
  }
}
BENCHMARK(BM_ConcatenateNumber);

void BM_ArrayAccess(benchmark::State& state) {
  ScriptArray trees;
  trees.dimension(7, 3);
  ScriptNumber sum = 0;
  for (auto _ : state) {
    for (ScriptNumber i = 0; i < 7; ++i) sum += trees.at(i, 2);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ArrayAccess);

void BM_RandomNumber(benchmark::State& state) {
  // Seeding once before the loop gives every run the same sequence of draws.
  script_random().seed(1);
  for (auto _ : state) benchmark::DoNotOptimize(random_number(3000));
}
BENCHMARK(BM_RandomNumber);

}  // namespace
}  // namespace kestro
