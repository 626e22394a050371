// Every drawing operation clips: drawn across any edge of a small surface, it
// writes exactly the part of what it draws on a large surface that falls
// inside the small one, and nothing outside it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "orbrand/media/screen/blit.h"
#include "orbrand/media/screen/surface.h"
#include "orbrand/media/screen/tests/screen_fixtures.h"

namespace orbrand {
namespace {

using testing::GuardedSurface;
using testing::make_picture;

constexpr int kWidth = 10;
constexpr int kHeight = 8;
// Room around the small surface on the large one: more than any operation
// below reaches. Even, so that pair copies round the same way on both.
constexpr int kMargin = 32;

std::uint16_t background(int x, int y) {
  return static_cast<std::uint16_t>(x * 1031 + y * 4099 + 7);
}

// A 12 × 9 picture with every kind of alpha entry and both colour keys.
const Image& picture() {
  static const Image instance = make_picture(
      12, 9,
      [](int x, int y) {
        if ((x + y) % 7 == 0) return kTransparentKey;
        if ((x + y) % 7 == 1) return kShadowKey;
        return static_cast<std::uint16_t>(x * 3001 + y * 211);
      },
      [](int x, int y) { return static_cast<std::uint8_t>((x * 5 + y * 3) % 4 * 85); });
  return instance;
}

// A surface to copy from, larger than anything copied out of it.
const Surface& source_surface() {
  static const GuardedSurface instance(
      16, 16, [](int x, int y) { return static_cast<std::uint16_t>(x * 151 + y * 2999); });
  return instance.surface;
}

struct Operation {
  std::string name;
  std::function<void(Surface& target, int x, int y)> draw;
};

std::vector<Operation> operations() {
  return {
      {"fill", [](Surface& s, int x, int y) { fill_rectangle(s, 0x1234, x, y, 12, 5); }},
      {"shade", [](Surface& s, int x, int y) { shade_rectangle(s, x, y, 12, 5); }},
      {"horizontal line", [](Surface& s, int x, int y) { horizontal_line(s, 0x4321, x, y, 12); }},
      {"vertical line", [](Surface& s, int x, int y) { vertical_line(s, 0x4321, x, y, 9); }},
      {"blended line",
       [](Surface& s, int x, int y) { blended_horizontal_line(s, 0xFFFF, 100, x, y, 12); }},
      {"shallow line", [](Surface& s, int x, int y) { draw_line(s, 0xF00F, x, y, x + 11, y + 6); }},
      {"steep line", [](Surface& s, int x, int y) { draw_line(s, 0xF00F, x + 3, y + 9, x, y); }},
      {"surface copy",
       [](Surface& s, int x, int y) { copy_surface(source_surface(), 2, 3, 12, 9, s, x, y); }},
      {"copy", [](Surface& s, int x, int y) { blit_copy(s, picture(), x, y); }},
      {"copy of a part",
       [](Surface& s, int x, int y) { blit_copy(s, picture(), x, y, 5, 4, 3, 2); }},
      {"pair copy", [](Surface& s, int x, int y) { blit_pairs(s, picture(), x, y); }},
      {"constant weight", [](Surface& s, int x, int y) { blit_weighted(s, picture(), 100, x, y); }},
      {"alpha plane", [](Surface& s, int x, int y) { blit_alpha(s, picture(), x, y); }},
      {"capped", [](Surface& s, int x, int y) { blit_capped(s, picture(), 128, x, y); }},
      {"colour keyed", [](Surface& s, int x, int y) { blit_keyed(s, picture(), x, y); }},
  };
}

TEST(Clipping, EveryOperationAcrossEveryEdgeDrawsOnlyItsPartInside) {
  // Fully outside, across, touching and inside each edge, and every
  // combination of the two axes (the corners).
  const int xs[] = {-40, -13, -7, -1, 0, 3, kWidth - 5, kWidth - 1, kWidth, kWidth + 5};
  const int ys[] = {-40, -10, -4, -1, 0, 2, kHeight - 3, kHeight - 1, kHeight, kHeight + 4};
  for (const auto& operation : operations()) {
    for (const int x : xs) {
      for (const int y : ys) {
        GuardedSurface small(kWidth, kHeight, background);
        GuardedSurface large(kWidth + 2 * kMargin, kHeight + 2 * kMargin,
                             [](int lx, int ly) { return background(lx - kMargin, ly - kMargin); });
        operation.draw(small.surface, x, y);
        operation.draw(large.surface, x + kMargin, y + kMargin);

        ASSERT_TRUE(small.guard_intact()) << operation.name << " at " << x << "," << y;
        for (int py = 0; py < kHeight; ++py) {
          for (int px = 0; px < kWidth; ++px) {
            ASSERT_EQ(small.at(px, py), large.at(px + kMargin, py + kMargin))
                << operation.name << " at " << x << "," << y << ", pixel " << px << "," << py;
          }
        }
      }
    }
  }
}

TEST(Clipping, FarAwayOrNegativeSizesDrawNothing) {
  GuardedSurface canvas(kWidth, kHeight, background);
  constexpr int kFar = 2'000'000'000;
  for (const auto& operation : operations()) {
    operation.draw(canvas.surface, kFar, kFar);
    operation.draw(canvas.surface, -kFar, -kFar);
  }
  fill_rectangle(canvas.surface, 0, 2, 2, -3, 4);
  horizontal_line(canvas.surface, 0, 2, 2, -5);
  blit_copy(canvas.surface, picture(), 0, 0, -2, -2);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(canvas.at(x, y), background(x, y)) << x << "," << y;
  }
  EXPECT_TRUE(canvas.guard_intact());
}

}  // namespace
}  // namespace orbrand
