/*
 * Checks how surfaces are created and presented on a FakeHandheld, then the per-pixel arithmetic
 * of shading and blending on 5-6-5 pixels, rectangles and lines, Bresenham lines and clipped or
 * overlapping surface copies. Most tests draw on a GuardedSurface that starts all zero, so any
 * pixel expected to be nonzero proves a write and any stray write shows as a wrong pixel or a
 * broken guard. Expected values are computed by hand from the channel formulas and traced in the
 * cases.
 */
#include "orbrand/media/screen/surface.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "orbrand/media/screen/input.h"
#include "orbrand/media/screen/tests/screen_fixtures.h"

namespace orbrand {
namespace {

using testing::FakeHandheld;
using testing::GuardedSurface;

// The +1 makes pixel (0, 0) nonzero, so a copied pattern pixel never looks like an untouched zero.
std::uint16_t pattern(int x, int y) {
  return static_cast<std::uint16_t>(x * 2477 + y * 769 + 1);
}

TEST(Surfaces, BackBufferAndScreenAreFullScreensAndPresentShowsTheBackBuffer) {
  FakeHandheld handheld;
  attach_handheld(handheld);
  // create_surfaces runs after attach_handheld: the screen surface points into the fake's frame
  // buffer, while the back buffer is a separate full-screen surface.
  Surfaces surfaces = create_surfaces();
  for (const Surface* surface : {&surfaces.back_buffer, &surfaces.screen}) {
    EXPECT_EQ(surface->width, 320);
    EXPECT_EQ(surface->height, 240);
    EXPECT_EQ(surface->pitch, 320);
    EXPECT_EQ(surface->bits_per_pixel, 16);
    EXPECT_EQ(surface->orientation, 0);
  }
  EXPECT_EQ(surfaces.screen.pixels, handheld.frame.data());
  EXPECT_EQ(surfaces.back_buffer.pixels[0], 0);

  for (int i = 0; i < 320 * 240; ++i) {
    surfaces.back_buffer.pixels[i] = pattern(i % 320, i / 320);
  }
  // Only present moves the back buffer into the frame; the checks then sample every 997th pixel
  // and the very last one.
  present(surfaces.back_buffer, surfaces.screen);
  EXPECT_EQ(handheld.frames_shown, 1);
  for (int i = 0; i < 320 * 240; i += 997) {
    ASSERT_EQ(handheld.frame[i], pattern(i % 320, i / 320)) << "pixel " << i;
  }
  EXPECT_EQ(handheld.frame.back(), pattern(319, 239));
}

TEST(Shading, HalvesEachChannel) {
  // Halving per channel: 0xFFFF has 31, 63 and 31, halved to 15, 31 and 15, which packs to 0x7BEF;
  // 0x0821 loses each channel's only bit.
  GuardedSurface canvas(3, 1);
  canvas.at(0, 0) = 0xFFFF;
  canvas.at(1, 0) = 0x0821;  // the lowest bit of every channel
  canvas.at(2, 0) = 0xF800;
  shade_rectangle(canvas.surface, 0, 0, 3, 1);
  EXPECT_EQ(canvas.at(0, 0), 0x7BEF);
  EXPECT_EQ(canvas.at(1, 0), 0x0000);
  EXPECT_EQ(canvas.at(2, 0), 0x7800);
}

TEST(Blending, MovesEachChannelTowardTheSourceRoundingDown) {
  struct Case {
    std::uint16_t destination, source;
    std::uint8_t weight;
    std::uint16_t expected;
  };
  // The down case traced: 31 + (-31 * 128 >> 8) = 31 + (-3968 >> 8) = 31 - 16 = 15. With weight 1
  // going down, -31 >> 8 is -1, so 31 becomes 30 (0x001E).
  const Case cases[] = {
      {0x0000, 0xFFFF, 128, 0x7BEF},  // up: 31 * 128 >> 8 = 15, 63 * 128 >> 8 = 31
      {0xFFFF, 0x0000, 128, 0x7BEF},  // down: 31 - 15.5 rounds to 15
      {0x001F, 0x0000, 1, 0x001E},    // a tiny step down still takes one
      {0x0000, 0x001F, 1, 0x0000},    // a tiny step up takes none
      {0x1234, 0xFFFF, 0, 0x1234},
      {0x0000, 0xF800, 255, 0xF000},  // 255 falls just short of the source
  };
  for (const auto& c : cases) {
    EXPECT_EQ(blend(c.destination, c.source, c.weight), c.expected)
        << std::hex << c.destination << " toward " << c.source << " by " << std::dec
        << int{c.weight};
  }
}

TEST(Blending, EveryWeightFollowsTheChannelFormula) {
  // d + ((s - d) * w >> 8) per channel; >> of a negative int rounds down.
  const auto reference = [](int d, int s, int w) {
    const auto channel = [&](int shift, int mask) {
      const int to = (d >> shift) & mask;
      const int from = (s >> shift) & mask;
      return (to + ((from - to) * w >> 8)) << shift;
    };
    return channel(11, 0x1F) | channel(5, 0x3F) | channel(0, 0x1F);
  };
  // Steps of 251 and 509 sample the 16-bit space, and every one of the 256 weights is checked for
  // each pair.
  for (int d = 0; d < 0x10000; d += 251) {
    for (int s = 0; s < 0x10000; s += 509) {
      for (int w = 0; w <= 255; ++w) {
        ASSERT_EQ(blend(static_cast<std::uint16_t>(d), static_cast<std::uint16_t>(s),
                        static_cast<std::uint8_t>(w)),
                  reference(d, s, w))
            << std::hex << d << " toward " << s << " by " << std::dec << w;
      }
      // With a weight of 256, mix lands exactly on the source, which blend's largest weight, 255,
      // falls short of.
      ASSERT_EQ(mix(static_cast<std::uint16_t>(d), static_cast<std::uint16_t>(s), 256), s);
    }
  }
}

TEST(Lines, FillsLinesAndBlendedLinesCoverTheirPixels) {
  GuardedSurface canvas(8, 6);
  fill_rectangle(canvas.surface, 0x1111, 1, 1, 3, 2);
  horizontal_line(canvas.surface, 0x2222, 2, 4, 5);
  vertical_line(canvas.surface, 0x3333, 7, 0, 3);
  blended_horizontal_line(canvas.surface, 0xFFFF, 64, 0, 5, 2);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      std::uint16_t expected = 0;
      if (x >= 1 && x < 4 && y >= 1 && y < 3) expected = 0x1111;
      if (y == 4 && x >= 2 && x < 7) expected = 0x2222;
      if (x == 7 && y < 3) expected = 0x3333;
      // White at weight 64 over black: 31 * 64 >> 8 = 7 and 63 * 64 >> 8 = 15.
      if (y == 5 && x < 2) expected = (7 << 11) | (15 << 5) | 7;
      EXPECT_EQ(canvas.at(x, y), expected) << x << "," << y;
    }
  }
}

TEST(Lines, BresenhamDrawsTheNearestPixelsAndBothEnds) {
  using Points = std::set<std::pair<int, int>>;
  struct Case {
    int x0, y0, x1, y1;
    Points expected;
  };
  // The same pixel set is expected whichever end the line starts from, for both shallow and steep
  // slopes.
  const Points shallow = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}};
  const Points steep = {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}};
  const Case cases[] = {
      {0, 0, 6, 2, shallow},
      {6, 2, 0, 0, shallow},
      {0, 0, 2, 6, steep},
      {2, 6, 0, 0, steep},
      {0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
      {4, 4, 4, 4, {{4, 4}}},
  };
  for (const auto& c : cases) {
    GuardedSurface canvas(8, 8);
    draw_line(canvas.surface, 0xFFFF, c.x0, c.y0, c.x1, c.y1);
    Points drawn;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (canvas.at(x, y) == 0xFFFF) drawn.emplace(x, y);
      }
    }
    EXPECT_EQ(drawn, c.expected) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
  }
}

TEST(SurfaceCopy, CopiesARectangleAndOnlyTheSourcePartThatExists) {
  GuardedSurface from(6, 5, pattern);
  GuardedSurface to(8, 8);
  // Source (1, 1) lands at (4, 5), so destination (x, y) holds pattern(x - 3, y - 4).
  copy_surface(from.surface, 1, 1, 3, 2, to.surface, 4, 5);
  // Reaching 2 columns and 3 rows before the source's corner: only its
  // existing part arrives, where it would have landed.
  copy_surface(from.surface, -2, -3, 4, 4, to.surface, 0, 0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      std::uint16_t expected = 0;
      if (x >= 4 && x < 7 && y >= 5 && y < 7) expected = pattern(x - 3, y - 4);
      if (x >= 2 && x < 4 && y == 3) expected = pattern(x - 2, 0);
      EXPECT_EQ(to.at(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_TRUE(to.guard_intact());
}

TEST(SurfaceCopy, ACopyWithinOneRowMayOverlap) {
  GuardedSurface canvas(8, 1, pattern);
  // Shifting right within one row: a plain left-to-right copy would repeat the first two pixels,
  // so this checks that every pixel arrives as it was before the copy.
  copy_surface(canvas.surface, 0, 0, 6, 1, canvas.surface, 2, 0);
  for (int x = 2; x < 8; ++x) EXPECT_EQ(canvas.at(x, 0), pattern(x - 2, 0)) << x;
}

}  // namespace
}  // namespace orbrand
