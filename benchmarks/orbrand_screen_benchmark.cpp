#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "benchmarks/fastest.h"
#include "host/host.h"
#include "orbrand/media/images/image.h"
#include "orbrand/media/screen/blit.h"
#include "orbrand/media/screen/input.h"
#include "orbrand/media/screen/surface.h"
#include "orbrand/platform/platform.h"
#include "testing/temporary_folder.h"

namespace {

constexpr int kWidth = orbrand::platform::kScreenWidth;
constexpr int kHeight = orbrand::platform::kScreenHeight;
constexpr std::size_t kFrameBytes = std::size_t{kWidth} * kHeight * sizeof(std::uint16_t);

struct Screen {
  std::vector<std::uint16_t> pixels = std::vector<std::uint16_t>(std::size_t{kWidth} * kHeight);
  orbrand::Surface surface{pixels.data(), 0, 16, kWidth, kWidth, kHeight};
};

// A full picture of the given size with a smooth pattern.
orbrand::Image picture(int width, int height) {
  orbrand::Image image;
  image.width = static_cast<std::uint16_t>(width);
  image.height = static_cast<std::uint16_t>(height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      image.pixels.push_back(static_cast<std::uint16_t>(x * 7 + y * 977));
  }
  return image;
}

// An orb: a disc with a soft rim, clear in the corners, as the game's 28 × 28
// orb pictures are.
orbrand::Image orb() {
  constexpr int kSide = 28;
  orbrand::Image image = picture(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double dx = x - 13.5, dy = y - 13.5;
      const double edge = 13.0 - std::sqrt(dx * dx + dy * dy);
      image.alpha.push_back(static_cast<std::uint8_t>(std::clamp(edge * 128.0, 0.0, 255.0)));
    }
  }
  return image;
}

void BM_AlphaBlitOrb(benchmark::State& state) {
  Screen screen;
  const orbrand::Image image = orb();
  for (auto _ : state) {
    orbrand::blit_alpha(screen.surface, image, 100, 80);
    benchmark::DoNotOptimize(screen.pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AlphaBlitOrb)->ComputeStatistics("min", fastest);

// A full-screen background, and what it is measured against: one memcpy of
// the frame.
void BM_PairCopyFullScreen(benchmark::State& state) {
  Screen screen;
  const orbrand::Image background = picture(kWidth, kHeight);
  for (auto _ : state) {
    orbrand::blit_pairs(screen.surface, background, 0, 0);
    benchmark::DoNotOptimize(screen.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_PairCopyFullScreen)->ComputeStatistics("min", fastest);

void BM_MemcpyFrame(benchmark::State& state) {
  Screen screen;
  const orbrand::Image background = picture(kWidth, kHeight);
  for (auto _ : state) {
    std::memcpy(screen.pixels.data(), background.pixels.data(), kFrameBytes);
    benchmark::DoNotOptimize(screen.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_MemcpyFrame)->ComputeStatistics("min", fastest);

// The processor time a screen takes while it waits for a button in a real
// window, as a share of one core ("core_percent"). A replayed A press ends
// the wait after a few seconds. Needs a display: run it under `xvfb-run -a`.
void BM_IdleWhileWaitingForAButton(benchmark::State& state) {
  auto created = [] {
    const testing_support::TemporaryFolder folder("orbrand_idle");
    const auto replay = folder / "replay.log";
    std::ofstream(replay) << "3000 0x1000\n";
    host::Options options;
    options.replay_path = replay.string();
    return host::Host::create(options, host::GameInfo{"orbrand", "0", ""});
  }();
  if (!created.host || created.host->headless()) {
    state.SkipWithError("needs a display: run under xvfb-run -a");
    return;
  }
  const auto handheld = orbrand::platform::create_handheld(std::move(created.host));
  orbrand::attach_handheld(*handheld);
  double processor_seconds = 0, wall_seconds = 0;
  for (auto _ : state) {
    const std::clock_t processor_start = std::clock();
    const auto wall_start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(orbrand::wait_for_button());
    processor_seconds += static_cast<double>(std::clock() - processor_start) / CLOCKS_PER_SEC;
    wall_seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  }
  state.counters["core_percent"] = 100 * processor_seconds / wall_seconds;
}
BENCHMARK(BM_IdleWhileWaitingForAButton)
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
