#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "benchmarks/fastest.h"
#include "orbrand/battle/battle_state.h"
#include "orbrand/battle/board.h"
#include "orbrand/battle/character.h"
#include "orbrand/battle/cpu.h"

namespace {

// What the CPU opponent does every turn: the moves of all 64 cells of a
// freshly dealt board (target: under 50 µs).
void BM_MoveMaskWholeBoard(benchmark::State& state) {
  std::srand(1);
  const orbrand::Board board = orbrand::board_new(8, 8).value();
  for (auto _ : state) {
    for (int y = 0; y < board.height; ++y) {
      for (int x = 0; x < board.width; ++x)
        benchmark::DoNotOptimize(orbrand::move_mask(board, x, y));
    }
  }
}
BENCHMARK(BM_MoveMaskWholeBoard)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

// Dealing redraws the whole board until it holds no run, so single deals vary;
// the median of the repetitions is what counts (target: under 20 µs).
void BM_DealBoard(benchmark::State& state) {
  std::srand(2);
  for (auto _ : state) benchmark::DoNotOptimize(orbrand::board_new(8, 8));
}
BENCHMARK(BM_DealBoard)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ComputeStatistics("min", fastest);

// The CPU's look at the board before each move: every cell scored and the ten
// best kept in order, here for a Maniac dragon (target: median under 100 µs).
void BM_BuildOptions(benchmark::State& state) {
  std::srand(3);
  orbrand::Character player = orbrand::character_new("Player 1", 1);
  orbrand::BattleState battle = orbrand::battle_state_new();
  battle.player = &player;
  battle.cpu = orbrand::character_new("Kiwi", 8);
  battle.cpu->temperament = 2;
  for (auto _ : state) {
    orbrand::build_options(battle);
    benchmark::DoNotOptimize(battle.move_options);
  }
}
BENCHMARK(BM_BuildOptions)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

}  // namespace
