/*
 * Tests for ScreenSurface and the RGB565 conversions it relies on: colour truncation and widening,
 * the write arithmetic chosen by the alpha value, and the rectangle, line, plot and read
 * primitives under a viewport origin. The fixture starts a surface at the display size. lit()
 * turns the back buffer into the set of non-black screen points, so each case compares exact pixel
 * sets. Coordinates are offset by the origin and clipped against the screen, not the clip size.
 */
#include "kestro/runtime/graphics/screen_surface.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "kestro/runtime/graphics/rgb565.h"

namespace kestro {
namespace {

using Points = std::set<std::pair<int, int>>;

constexpr Rgb565 kWhite = 0xFFFF;

// The set of every point in a width x height rectangle, with its top-left corner at (left, top).
Points rectangle(int left, int top, int width, int height) {
  Points points;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) points.emplace(x, y);
  }
  return points;
}

class SurfaceTest : public ::testing::Test {
 protected:
  SurfaceTest() { surface.start(kDisplayWidth, kDisplayHeight); }

  // Every back-buffer pixel that is no longer black, in screen coordinates.
  Points lit() const {
    Points points;
    const auto pixels = surface.back_buffer();
    for (int y = 0; y < surface.height(); ++y) {
      for (int x = 0; x < surface.width(); ++x) {
        // Pixels are stored row by row, so (x, y) sits at y * width + x.
        if (pixels[static_cast<std::size_t>(y * surface.width() + x)] != 0) points.emplace(x, y);
      }
    }
    return points;
  }

  ScreenSurface surface;
};

TEST(Rgb565Test, ConvertsRuntimeColoursByTruncation) {
  struct Case {
    RuntimeColour colour;
    Rgb565 pixel;
  };
  // The top byte is ignored and each channel keeps its high bits. In 0xFF123456, 0x56 >> 3 = 0x0A
  // gives red, 0x34 >> 2 = 0x0D gives green and 0x12 >> 3 = 2 gives blue, which is 0x51A2. In
  // 0x070307, every channel truncates to 0.
  for (const Case& c : {Case{0xFFFFFF, 0xFFFF}, Case{0x8000FF, 0xF810}, Case{0x0000FF, 0xF800},
                        Case{0x00FF00, 0x07E0}, Case{0xFF0000, 0x001F}, Case{0x070307, 0x0000},
                        Case{0xFF123456, 0x51A2}}) {
    SCOPED_TRACE(c.colour);
    EXPECT_EQ(to_rgb565(c.colour), c.pixel);
  }
}

TEST(Rgb565Test, WidensPixelsWithZeroLowBits) {
  // Each channel is shifted back into its byte with zeros below, so the largest red is 0xF8, not
  // 0xFF.
  EXPECT_EQ(to_runtime_colour(0xFFFF), 0xF8FCF8u);
  EXPECT_EQ(to_runtime_colour(0xF810), 0x8000F8u);
  EXPECT_EQ(to_runtime_colour(0x0000), 0u);
}

TEST(WriteModeTest, AlphaValueSelectsTheWriteArithmetic) {
  struct Case {
    int alpha;
    Rgb565 destination;
    Rgb565 source;
    Rgb565 result;
  };
  // Zero overwrites, negative values blend the source over the destination, and positive values
  // add a share of the source with saturation per channel. Out-of-range values clamp: 300 acts as
  // 255, adding 255/256 of white to black, which is 30, 62 and 30, or 0xF7DE.
  const Case cases[] = {
      {0, 0x1234, 0xABCD, 0xABCD},     // overwrite
      {-128, 0x0000, 0xFFFF, 0x7BEF},  // translucent: half of white, per channel
      {-1, 0xFFFF, 0xFFFF, 0xFFDE},    // both products truncate before the sum
      {-255, 0xFFFF, 0x0000, 0x0000},  // the destination's 1/256 share is lost
      {128, 0x0000, 0xFFFF, 0x7BEF},   // additive: stray low bits stay in their channel
      {255, 0xFFFF, 0xFFFF, 0xFFFF},   // saturates at every channel's maximum
      {128, 0xF000, 0xF800, 0xF800},   // red saturates without touching green
      {255, 0x001F, 0x001F, 0x001F},   // blue saturates without a carry into green
      {100, 0x0841, 0x0000, 0x0841},   // adding black changes nothing
      {300, 0x0000, 0xFFFF, 0xF7DE},   // clamped to 255
      {-300, 0xFFFF, 0x0000, 0x0000},  // clamped to -255
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    ScreenSurface surface;
    surface.set_alpha_value(c.alpha);
    Rgb565 pixel = c.destination;
    surface.write(pixel, c.source);
    EXPECT_EQ(pixel, c.result);
  }
}

TEST_F(SurfaceTest, FillRectangleClipsToTheScreenThenOffsetsByTheOrigin) {
  struct Case {
    int origin_x, origin_y;
    int x, y, width, height;
    Points expected;
  };
  // A negative width or height extends left or up from (x, y): (10, 10) by -3 x -2 covers columns
  // 7 ... 9 and rows 8 ... 9. With origin (10, 20), the parts left of or above the origin are
  // dropped, and a full-screen request is cut to 310 x 220.
  const Case cases[] = {
      {0, 0, 5, 6, 1, 1, rectangle(5, 6, 1, 1)},
      {0, 0, 0, 0, 320, 240, rectangle(0, 0, 320, 240)},
      {0, 0, -10, -5, 20, 10, rectangle(0, 0, 10, 5)},
      {0, 0, 315, 235, 10, 10, rectangle(315, 235, 5, 5)},
      {0, 0, -10, 3, 400, 1, rectangle(0, 3, 320, 1)},
      {0, 0, 10, 10, -3, -2, rectangle(7, 8, 3, 2)},
      {0, 0, 320, 0, 5, 5, {}},
      {0, 0, -5, 0, 5, 1, {}},
      {0, 0, 4, 4, 0, 3, {}},
      {10, 20, 0, 0, 320, 240, rectangle(10, 20, 310, 220)},
      {10, 20, -5, -5, 10, 10, rectangle(10, 20, 5, 5)},
      {10, 20, 300, 0, 5, 1, rectangle(310, 20, 5, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height
                                      << " origin " << c.origin_x << "," << c.origin_y);
    surface.fill_back_buffer(0);
    surface.set_viewport(c.origin_x, c.origin_y, kDisplayWidth, kDisplayHeight);
    surface.fill_rectangle(c.x, c.y, c.width, c.height, kWhite);
    EXPECT_EQ(lit(), c.expected);
  }
}

TEST_F(SurfaceTest, FillRectangleWithAlphaBlendsEachPixelOnce) {
  surface.set_alpha_value(-128);
  // The rectangle is clipped to columns 0 ... 1 before blending. If a pixel were blended twice it
  // would end up brighter than half white (0x7BEF).
  surface.fill_rectangle(-2, 1, 4, 2, kWhite);
  EXPECT_EQ(lit(), rectangle(0, 1, 2, 2));
  EXPECT_EQ(surface.read(1, 2), 0x7BEF);
}

TEST(SurfaceLifecycleTest, DrawsNothingBeforeStartAndCutsToTheDisplay) {
  ScreenSurface surface;
  // Before start the surface has no drawable area, so none of these calls write a pixel.
  surface.fill_rectangle(0, 0, 320, 240, kWhite);
  surface.plot(0, 0, kWhite);
  surface.draw_line(0, 0, 10, 10, kWhite);
  for (const Rgb565 pixel : surface.back_buffer()) ASSERT_EQ(pixel, 0);

  // A larger start size is cut to the display size.
  surface.start(400, 300);
  EXPECT_EQ(surface.width(), kDisplayWidth);
  EXPECT_EQ(surface.height(), kDisplayHeight);
  EXPECT_EQ(surface.clip_width(), kDisplayWidth);
  EXPECT_EQ(surface.clip_height(), kDisplayHeight);
}

TEST_F(SurfaceTest, LinesLightTheBresenhamPointsOnTheScreen) {
  struct Case {
    int origin_x, origin_y;
    int x1, y1, x2, y2;
    Points expected;
  };
  // The same points are lit whichever end the line starts from. Points off the screen are dropped
  // one by one, so (-2, 0) - (2, 0) lights only 0 ... 2.
  const Case cases[] = {
      {0, 0, 0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {0, 0, 3, 1, 0, 0, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {0, 0, 0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {0, 0, 0, 0, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
      {0, 0, 5, 5, 5, 5, {{5, 5}}},
      {0, 0, -2, 0, 2, 0, {{0, 0}, {1, 0}, {2, 0}}},
      {0, 0, 318, 239, 321, 240, {{318, 239}, {319, 239}}},
      {10, 20, 0, 0, 3, 1, {{10, 20}, {11, 20}, {12, 21}, {13, 21}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    surface.fill_back_buffer(0);
    surface.set_viewport(c.origin_x, c.origin_y, kDisplayWidth, kDisplayHeight);
    surface.draw_line(c.x1, c.y1, c.x2, c.y2, kWhite);
    EXPECT_EQ(lit(), c.expected);
  }
}

TEST_F(SurfaceTest, PixelsAreClippedToTheScreenNotTheClipSize) {
  // The clip size 10 x 10 does not limit plots. (100, 100) lands at screen (105, 105), 314 reaches
  // the last column and 315 falls off; -6 becomes column -1, which is off the screen.
  surface.set_viewport(5, 5, 10, 10);
  surface.plot(100, 100, kWhite);
  surface.plot(314, 0, kWhite);
  surface.plot(315, 0, kWhite);
  surface.plot(-6, 0, kWhite);
  surface.draw_line(-6, 10, -5, 10, kWhite);
  EXPECT_EQ(lit(), (Points{{105, 105}, {319, 5}, {0, 15}}));
}

TEST_F(SurfaceTest, ReadIsOriginRelativeAndZeroOffTheScreen) {
  surface.set_viewport(10, 20, kDisplayWidth, kDisplayHeight);
  // read takes viewport coordinates like plot does, so (1, 2) reads back the pixel at screen (11,
  // 22).
  surface.plot(1, 2, 0xF810);
  EXPECT_EQ(surface.read(1, 2), 0xF810);
  EXPECT_EQ(surface.read(-10, -20), 0);
  surface.set_viewport(0, 0, kDisplayWidth, kDisplayHeight);
  EXPECT_EQ(surface.read(11, 22), 0xF810);
  EXPECT_EQ(surface.read(320, 0), 0);
  EXPECT_EQ(surface.read(0, -1), 0);
}

}  // namespace
}  // namespace kestro
