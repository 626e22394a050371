#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "host/host.h"
#include "kestro/runtime/core/program_frame.h"
#include "kestro/runtime/graphics/renderer.h"
#include "kestro/runtime/graphics/screen_surface.h"
#include "kestro/runtime/graphics/tests/test_pictures.h"
#include "kestro/runtime/platform/platform.h"
#include "testing/temporary_folder.h"

namespace {

using kestro::kDisplayPixels;
constexpr std::size_t kFrameBytes = kDisplayPixels * sizeof(kestro::Rgb565);

// A full-screen picture file, written once, for the background copies; its
// folder goes at exit.
std::filesystem::path background_file() {
  static const testing_support::TemporaryFolder folder("screen_benchmark");
  static const std::filesystem::path path = [] {
    auto file = folder / "background.bmp";
    kestro::testing::write_bmp(file, kestro::kDisplayWidth, kestro::kDisplayHeight,
                               [](int x, int y) { return std::uint32_t(x * 7 + y * 977); });
    return file;
  }();
  return path;
}

// The solid whole-screen fill against the plain memset it should match.
void BM_FillRectangleWholeScreen(benchmark::State& state) {
  kestro::ScreenSurface surface;
  surface.start(kestro::kDisplayWidth, kestro::kDisplayHeight);
  kestro::Rgb565 colour = 0;
  for (auto _ : state) {
    surface.fill_rectangle(0, 0, kestro::kDisplayWidth, kestro::kDisplayHeight, ++colour);
    benchmark::DoNotOptimize(surface.back_buffer().data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_FillRectangleWholeScreen);

void BM_MemsetFrame(benchmark::State& state) {
  std::vector<kestro::Rgb565> frame(kDisplayPixels);
  int value = 0;
  for (auto _ : state) {
    std::memset(frame.data(), ++value & 0xFF, kFrameBytes);
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_MemsetFrame);

// The show-screen step with a full-screen background: hand the frame to a
// headless host, copy the background into the new back buffer, pace.
void BM_PresentWithBackground(benchmark::State& state) {
  host::Options options;
  options.headless = true;
  const auto created = host::Host::create(options, host::GameInfo{"benchmark", "0", ""});
  kestro::platform::attach_host(created.host.get());
  {
    auto renderer = std::make_unique<kestro::OpenGLRainbows>();
    renderer->start_video(kestro::kDisplayWidth, kestro::kDisplayHeight, 0, 200, 4);
    renderer->load_background(background_file());
    for (auto _ : state) benchmark::DoNotOptimize(renderer->present());
  }
  kestro::platform::attach_host(nullptr);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_PresentWithBackground);

// The whole show-screen step of a running runtime on a headless host: poll,
// present with the background copy, and the resets, which draw the
// background again.
void BM_ShowScreenStep(benchmark::State& state) {
  static const bool started = [] {
    host::Options options;
    options.headless = true;
    auto created = host::Host::create(options, host::GameInfo{"benchmark", "0", ""});
    kestro::start_runtime(std::move(created.host), {"benchmark"});
    kestro::renderer()->load_background(background_file());
    return true;
  }();
  benchmark::DoNotOptimize(started);
  for (auto _ : state) {
    kestro::show_screen();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_ShowScreenStep);

void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<kestro::Rgb565> from(kDisplayPixels, 0x1234);
  std::vector<kestro::Rgb565> to(kDisplayPixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFrameBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_MemcpyFrame);

}  // namespace
