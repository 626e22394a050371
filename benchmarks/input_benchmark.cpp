#include <benchmark/benchmark.h>

#include "host/host.h"
#include "kestro/runtime/core/input_device.h"
#include "kestro/runtime/platform/platform.h"

namespace {

// One frame of the game's key tracker: the 256 key queries, codes 0 … 255,
// each reading the buttons of a headless host afresh.
void BM_KeyQueriesOfOneFrame(benchmark::State& state) {
  host::Options options;
  options.headless = true;
  const auto created = host::Host::create(options, host::GameInfo{"benchmark", "0", ""});
  kestro::platform::attach_host(created.host.get());
  kestro::InputDevice device;
  device.open();
  for (auto _ : state) {
    int down = 0;
    for (int code = 0; code < 256; ++code) down += device.key_query(code);
    benchmark::DoNotOptimize(down);
  }
  device.close();
  kestro::platform::attach_host(nullptr);
}
BENCHMARK(BM_KeyQueriesOfOneFrame);

}  // namespace
