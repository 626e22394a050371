// The garden-defense game's frame on a headless host, with the game's own
// pictures from its archive.
#include <benchmark/benchmark.h>

#include "host/host.h"
#include "kestro/game/battlefield.h"
#include "kestro/game/main_routine.h"
#include "kestro/runtime/core/archive.h"
#include "kestro/runtime/core/program_frame.h"

namespace {

using kestro::game::Battlefield;

void start_game_runtime() {
  static const bool started = [] {
    host::Options options;
    options.headless = true;
    options.seed = 1;
    auto created = host::Host::create(options, host::GameInfo{"benchmark", "0", ""});
    kestro::start_runtime(std::move(created.host), {"benchmark"});
    kestro::set_archive(KESTRO_ARCHIVE, "");
    kestro::game::load_assets();
    return true;
  }();
  benchmark::DoNotOptimize(started);
}

// Five dirigibles in flight and thirty bombs falling over the garden.
void fill_the_sky(Battlefield& field) {
  field.last_dirigible = 4;
  for (int i = 0; i < 5; ++i) {
    field.dirigibles.at(i) = {300.0 - 50 * i, 10.0 + 12 * i, 0.7, 0, 0, kestro::game::kFlying};
  }
  for (int i = 0; i < 30; ++i) {
    field.bombs.at(i) = {kestro::game::kBombFalling, 50.0 + 7 * i, 20.0 + 4 * i, 0};
  }
}

// One play frame: key tracker, simulation, drawing and the show-screen step
// (a headless host does not wait for the vertical blank).
void BM_PlayFrame(benchmark::State& state) {
  start_game_runtime();
  Battlefield field;
  field.new_game();
  for (auto _ : state) {
    fill_the_sky(field);
    field.play_frame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

// The 256 key queries the game makes each frame.
void BM_KeyTracker(benchmark::State& state) {
  start_game_runtime();
  kestro::game::KeyTracker keys;
  for (auto _ : state) {
    keys.update();
    benchmark::DoNotOptimize(keys.state(kestro::game::kKeyA));
  }
}
BENCHMARK(BM_KeyTracker)->Unit(benchmark::kMicrosecond);

}  // namespace
