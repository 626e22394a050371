#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "benchmarks/fastest.h"
#include "orbrand/media/loader/artwork.h"
#include "orbrand/media/loader/image_registry.h"

namespace {

// Start-up's loading: each of the 108 pictures looked for in an artwork
// folder that does not exist, decoded from its built-in copy and
// registered, then the derived sets.
void BM_LoadBuiltInArtwork(benchmark::State& state) {
  for (auto _ : state) {
    orbrand::ImageRegistry registry;
    std::optional<orbrand::Artwork> artwork =
        orbrand::load_artwork(registry, "/nonexistent/zqartwork");
    if (!artwork) state.SkipWithError("a built-in picture did not load");
    benchmark::DoNotOptimize(artwork);
  }
}
BENCHMARK(BM_LoadBuiltInArtwork)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

}  // namespace
