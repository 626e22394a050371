/*
 * Measures the graphics runtime's sprite work: a 64 × 64 sprite with a key colour drawn onto a
 * screen surface, the same rows moved with plain memcpy as a baseline, and 25 PNG files, written
 * here with libpng, loaded into a renderer. Both drawing benchmarks count 64 rows of kRowBytes per
 * iteration, so their throughputs compare directly. The drawing and loading benchmarks report the
 * fastest repetition as the "min" statistic.
 */
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "benchmarks/fastest.h"
#include "kestro/runtime/graphics/renderer.h"
#include "kestro/runtime/graphics/screen_surface.h"
#include "kestro/runtime/graphics/sprite_image.h"
#include "kestro/runtime/graphics/tests/test_pictures.h"
#include "testing/temporary_folder.h"

namespace {

constexpr int kSide = 64;

// One sprite row in bytes, kSide pixels times the pixel size; the baseline copy and the byte
// counts of both drawing benchmarks use it.
constexpr std::size_t kRowBytes = kSide * sizeof(kestro::Rgb565);

// A sprite with transparency drawn in overwrite mode, a quarter of its
// pixels the key colour: the game's common case.
void BM_DrawSpriteWithTransparency(benchmark::State& state) {
  kestro::ScreenSurface surface;
  surface.start(kestro::kDisplayWidth, kestro::kDisplayHeight);
  kestro::SpriteImage sprite;
  kestro::testing::make_picture(sprite, kSide, kSide, [](int x, int y) {
    // Colour 0 marks the transparent pixels, where (x + y) % 4 == 0, one cell in four, such as
    // (0,0), (1,3) and (2,2); the + 1 keeps every other pixel at 1 or more (at most 63 * 64 + 63 +
    // 1 = 4096), so none of them turns transparent by chance.
    return (x + y) % 4 == 0 ? kestro::Rgb565{0} : static_cast<kestro::Rgb565>(x * 64 + y + 1);
  });
  sprite.has_transparency = true;
  for (auto _ : state) {
    kestro::draw_sprite(surface, sprite, 100, 80);
    benchmark::DoNotOptimize(surface.back_buffer().data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSide * kRowBytes));
}
BENCHMARK(BM_DrawSpriteWithTransparency)->ComputeStatistics("min", fastest);

// What the drawing above is measured against: the same rows copied whole.
void BM_MemcpySpriteRows(benchmark::State& state) {
  std::vector<kestro::Rgb565> sprite(kSide * kSide, 0x1234);
  std::vector<kestro::Rgb565> frame(kestro::kDisplayPixels);
  for (auto _ : state) {
    for (int row = 0; row < kSide; ++row) {
      // Rows go to the spot where the sprite is drawn, x 100 and y 80, one at a time because the
      // frame is kDisplayWidth pixels wide and the sprite only 64: row 0 starts at pixel 80 *
      // kDisplayWidth + 100.
      std::memcpy(frame.data() + (80 + row) * kestro::kDisplayWidth + 100,
                  sprite.data() + row * kSide, kRowBytes);
    }
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSide * kRowBytes));
}
BENCHMARK(BM_MemcpySpriteRows)->ComputeStatistics("min", fastest);

// An RGBA PNG in which every fifth pixel is transparent.
void write_png(const std::filesystem::path& path, int width, int height) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto i = static_cast<std::size_t>(x) * 4;
      row[i] = static_cast<png_byte>(x * 3);
      row[i + 1] = static_cast<png_byte>(y * 5);
      row[i + 2] = static_cast<png_byte>(x ^ y);
      // Alpha 0 wherever (x + y) % 5 == 0, for example (0,0), (1,4) and (2,3); the colour channels
      // wrap into one byte through the casts.
      row[i + 3] = (x + y) % 5 == 0 ? 0 : 255;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  // The file is closed only after libpng has finished the image and released its structures.
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

// Loading the shooter's pictures: 25 small PNG sprites of its sizes, from a
// directory written once before the timing starts.
void BM_LoadShooterSprites(benchmark::State& state) {
  struct Size {
    int width, height;
  };
  constexpr std::array<Size, 8> kSizes = {
      {{22, 16}, {16, 16}, {10, 10}, {4, 4}, {72, 30}, {200, 20}, {17, 25}, {320, 106}}};
  constexpr int kSpriteFiles = 25;
  const testing_support::TemporaryFolder directory("kestro_sprites");
  std::vector<std::filesystem::path> paths;
  for (int i = 0; i < kSpriteFiles; ++i) {
    // Sizes repeat in table order, so file 8 and file 24 (24 % 8 == 0) are both 22 × 16 like file
    // 0.
    const Size size = kSizes[static_cast<std::size_t>(i) % kSizes.size()];
    paths.push_back(directory / ("sprite" + std::to_string(i) + ".png"));
    write_png(paths.back(), size.width, size.height);
  }
  {
    kestro::OpenGLRainbows renderer;
    // Each iteration loads the same 25 files into slots 0 to 24; reading slot 0's pixels keeps the
    // loads from being dropped.
    for (auto _ : state) {
      for (int i = 0; i < kSpriteFiles; ++i)
        renderer.load_sprite(i, paths[static_cast<std::size_t>(i)]);
      benchmark::DoNotOptimize(renderer.sprite(0).pixels);
    }
  }
}
BENCHMARK(BM_LoadShooterSprites)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

}  // namespace
