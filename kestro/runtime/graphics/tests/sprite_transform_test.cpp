/*
 * Tests the sprite transforms: stretched drawing, the polynomial sine, rotation into a new
 * SpriteImage, pixel collision between two sprites, and grabbing part of the back buffer into a
 * sprite. Source pictures use traced colours, so a screen or target pixel decodes back to its
 * source column and row. The fixture clears the back buffer to kBackground, and its helpers read
 * the sampled source columns along a row, the source rows down a column, and the count of
 * non-background pixels.
 */
#include "kestro/runtime/graphics/sprite_transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <utility>
#include <vector>

#include "kestro/runtime/graphics/tests/test_pictures.h"

namespace kestro {
namespace {

// The stretch tests use 10 x 4 pictures, and no traced pixel of such a picture can equal this
// value, so it marks undrawn pixels without confusion.
constexpr Rgb565 kBackground = 0x1234;

// Pixel (x, y) holds x + 1 in its low byte and y + 1 above it: never the key
// colour 0, and easy to trace back.
Rgb565 traced(int x, int y) {
  // x + 1 fits the low byte only while x < 255. The grab test therefore fills the screen with x %
  // 200.
  return static_cast<Rgb565>((y + 1) << 8 | (x + 1));
}
int source_x(Rgb565 pixel) {
  return (pixel & 0xFF) - 1;
}
int source_y(Rgb565 pixel) {
  return (pixel >> 8) - 1;
}

class TransformTest : public ::testing::Test {
 protected:
  TransformTest() {
    surface.start(kDisplayWidth, kDisplayHeight);
    surface.fill_back_buffer(kBackground);
  }

  Rgb565 at(int x, int y) { return surface.back_row(y)[static_cast<std::size_t>(x)]; }

  // The source columns drawn along screen row y, or the source rows drawn
  // down screen column x, from `first` up to the first background pixel.
  std::vector<int> columns_along(int y, int first = 0) {
    std::vector<int> columns;
    // The walk stops at the first background pixel, so a skipped key pixel ends the list.
    for (int x = first; x < surface.width() && at(x, y) != kBackground; ++x) {
      columns.push_back(source_x(at(x, y)));
    }
    return columns;
  }
  std::vector<int> rows_down(int x, int first = 0) {
    std::vector<int> rows;
    for (int y = first; y < surface.height() && at(x, y) != kBackground; ++y) {
      rows.push_back(source_y(at(x, y)));
    }
    return rows;
  }
  int count_drawn() {
    int drawn = 0;
    for (const Rgb565 pixel : surface.back_buffer()) drawn += pixel != kBackground ? 1 : 0;
    return drawn;
  }

  ScreenSurface surface;
  SpriteImage sprite;
};

// The steps are whole 1/65536ths, rounded down, so a source position can
// fall just short of a column: drawing at the picture's own size repeats
// column 0 and never reaches the last one.
TEST_F(TransformTest, StretchingSamplesTheSourceAtOrBeforeEachPosition) {
  testing::make_picture(sprite, 10, 4, traced);
  struct Case {
    int x0, y0, x1, y1;
    std::vector<int> columns;  // along the first drawn row
    std::vector<int> rows;     // down the first drawn column
  };
  // x1 and y1 are exclusive: {0, 0, 3, 2} draws 3 columns and 2 rows. In {315, 0, 325, 1}, the
  // columns cut off at the screen edge do not shift the sampling: the 5 visible columns match the
  // first five of an uncut 10-wide row.
  const Case cases[] = {
      {0, 0, 3, 2, {0, 3, 6}, {0, 2}},
      {3, 2, 0, 0, {0, 3, 6}, {0, 2}},  // corners swapped: not mirrored
      {0, 0, 10, 4, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3}},
      {0,
       0,
       20,
       8,
       {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9},
       {0, 0, 1, 1, 2, 2, 3, 3}},
      {-5, -2, 5, 2, {4, 5, 6, 7, 8}, {2, 3}},  // cut at the clip area's corner
      {315, 0, 325, 1, {0, 0, 1, 2, 3}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
    surface.fill_back_buffer(kBackground);
    draw_sprite_stretched(surface, sprite, c.x0, c.y0, c.x1, c.y1);
    // The first drawn pixel is the rectangle's top-left corner after the corners are ordered and
    // clamped to the screen.
    const int left = std::max(std::min(c.x0, c.x1), 0);
    const int top = std::max(std::min(c.y0, c.y1), 0);
    EXPECT_EQ(columns_along(top, left), c.columns);
    EXPECT_EQ(rows_down(left, top), c.rows);
    // The count equals the product of the two lists, so the rectangle is fully filled and nothing
    // outside it is drawn.
    EXPECT_EQ(count_drawn(), static_cast<int>(c.columns.size() * c.rows.size()));
  }
}

TEST_F(TransformTest, StretchingToNothingOrOutsideDrawsNothing) {
  testing::make_picture(sprite, 10, 4, traced);
  struct Case {
    int x0, y0, x1, y1;
  };
  // A rectangle with x0 == x1 or y0 == y1 is empty. {0, -9, 10, 0} draws nothing on row 0, because
  // y1 is exclusive.
  for (const Case& c : {Case{5, 5, 5, 20}, Case{5, 5, 20, 5}, Case{-20, 0, -1, 10},
                        Case{320, 0, 400, 10}, Case{0, 240, 10, 300}, Case{0, -9, 10, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
    draw_sprite_stretched(surface, sprite, c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(count_drawn(), 0);
  }
  draw_sprite_stretched(surface, SpriteImage{}, 0, 0, 10, 10);
  EXPECT_EQ(count_drawn(), 0);
}

TEST_F(TransformTest, StretchingHugeRectanglesStaysInsideTheSource) {
  testing::make_picture(sprite, 10, 4, traced);
  // The full int range as the width must not overflow the step arithmetic. Every screen pixel is
  // drawn, and each sample stays within the 10 x 4 source.
  draw_sprite_stretched(surface, sprite, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(count_drawn(), kDisplayPixels);
  // Steps below 1/65536th are 0: every pixel shows the first source pixel.
  EXPECT_EQ(at(319, 239), traced(0, 0));
}

TEST_F(TransformTest, StretchingFollowsViewportKeyAndWriteMode) {
  testing::make_picture(sprite, 2, 1,
                        [](int x, int) { return x == 0 ? Rgb565{0} : Rgb565{0xF800}; });
  sprite.has_transparency = true;
  surface.set_viewport(100, 50, 4, 4);
  // The destination is 2 rows tall, so 2 of the 4 columns at screen 102 and 103 become 4 red
  // pixels.
  draw_sprite_stretched(surface, sprite, -2, 0, 6, 2);
  // Destination columns -2 ... 3 of the clip area show source columns
  // 0 0 0 0 1 1 1 1 from -2: the key half is skipped.
  EXPECT_EQ(at(99, 50), kBackground);
  EXPECT_EQ(at(101, 50), kBackground);
  EXPECT_EQ(at(102, 51), 0xF800);
  EXPECT_EQ(at(103, 50), 0xF800);
  EXPECT_EQ(at(104, 50), kBackground) << "cut at the clip width";
  EXPECT_EQ(count_drawn(), 4);

  // Alpha 255 with has_transparency false draws source columns 0 and 1 on screen columns 100 and
  // 101 of row 52.
  surface.set_alpha_value(255);
  sprite.has_transparency = false;
  draw_sprite_stretched(surface, sprite, 0, 2, 2, 3);
  EXPECT_EQ(at(100, 52), kBackground) << "key skipped in additive mode";
  // The expected value keeps the background's bits below the top five and sets the top five from
  // the sprite.
  EXPECT_EQ(at(101, 52), 0xF800 | (kBackground & 0x07FF));
}

TEST(PolynomialSineTest, FollowsTheSineOverWholeTurns) {
  struct Case {
    float degrees, sine;
  };
  for (const Case& c : {Case{0, 0}, Case{30, 0.5f}, Case{45, 0.7071f}, Case{90, 1},
                        Case{135, 0.7071f}, Case{180, 0}, Case{210, -0.5f}, Case{270, -1},
                        Case{-90, -1}, Case{450, 1}, Case{-330, 0.5f}, Case{36030, 0.5f}}) {
    // Angles are in degrees and reduced by whole turns. -330 and 36030 both land on 30.
    EXPECT_NEAR(polynomial_sine(c.degrees), c.sine, 0.001f) << c.degrees;
  }
  // The fixed-point factors of the right angles are exact.
  EXPECT_EQ(static_cast<int>(polynomial_sine(90) * 65536), 65536);
  EXPECT_EQ(static_cast<int>(polynomial_sine(180) * 65536), 0);
  EXPECT_EQ(polynomial_sine(270), -polynomial_sine(90));
  // 1e30 is too large for exact reduction, so only the bound of magnitude 1 is checked.
  EXPECT_LE(std::fabs(polynomial_sine(1e30f)), 1.0f) << "huge angles are reduced too";
}

class RotateTest : public TransformTest {
 protected:
  // Source pixel behind target pixel (j, i), or (-1, -1) for the key.
  std::pair<int, int> source_of(int j, int i) {
    // Any target pixel equal to the target's key colour maps to (-1, -1). Traced pixels of these
    // pictures never equal the key.
    const Rgb565 pixel = rotated.row(i)[static_cast<std::size_t>(j)];
    if (pixel == rotated.key_colour) return {-1, -1};
    return {source_x(pixel), source_y(pixel)};
  }

  SpriteImage rotated;
};

TEST_F(RotateTest, TurnsAboutTheCentreIntoAWiderSquare) {
  // The target side, 14, matches the longer side times 142 / 100: 10 x 142 / 100 = 14.
  testing::make_picture(sprite, 10, 4, traced);  // 14 x 14, centre (7, 7) on (5, 2)
  struct Case {
    float degrees;
    int j, i;
    std::pair<int, int> source;
  };
  // At 0 degrees, target (j, i) reads source (j - 7 + 5, i - 7 + 2): (2, 5) gives (0, 0), and (1,
  // 7) gives column -1, which lies outside, so it gets the key. At 90 degrees a step down the
  // target moves one column left in the source, and a step right moves one row down. NaN gives the
  // same pixels as 0 and 360.
  const Case cases[] = {
      {0, 7, 7, {5, 2}},    {0, 2, 5, {0, 0}},    {0, 11, 8, {9, 3}},  {0, 1, 7, {-1, -1}},
      {0, 7, 4, {-1, -1}},  {90, 7, 7, {5, 2}},   {90, 7, 8, {4, 2}},  {90, 8, 7, {5, 3}},
      {90, 6, 7, {5, 1}},   {180, 8, 7, {4, 2}},  {180, 7, 6, {5, 3}}, {-90, 7, 8, {6, 2}},
      {360, 11, 8, {9, 3}}, {NAN, 11, 8, {9, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.degrees << " degrees, " << c.j << "," << c.i);
    rotate(sprite, c.degrees, rotated);
    ASSERT_EQ(rotated.width, 14);
    ASSERT_EQ(rotated.height, 14);
    EXPECT_EQ(source_of(c.j, c.i), c.source);
  }
}

TEST_F(RotateTest, KeyFillsWhatLiesOutsideAndMarksItsRows) {
  testing::make_picture(sprite, 10, 10, traced);
  // The target copies the source's key colour, here 0xFFFF, which no traced pixel of a 10 x 10
  // picture equals.
  sprite.key_colour = 0xFFFF;
  rotate(sprite, 0, rotated);
  EXPECT_EQ(rotated.key_colour, 0xFFFF);
  EXPECT_TRUE(rotated.has_transparency);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(rotated.row_flags[i], 1) << i;  // side bands
  for (int i = 2; i < 12; ++i) {
    // The 10 x 10 picture sits unturned in the middle of the 14 x 14 square, with 2-pixel key
    // bands around it. That is why every row has key pixels and is flagged.
    for (int j = 2; j < 12; ++j) ASSERT_EQ(source_of(j, i), std::pair(j - 2, i - 2));
  }

  testing::make_picture(sprite, 1, 1, traced);
  rotate(sprite, 45, rotated);
  EXPECT_EQ(rotated.width, 1);  // 142 / 100
  // A 1 x 1 target filled by its one source pixel has no key pixels, so neither the flag nor its
  // row is set.
  EXPECT_FALSE(rotated.has_transparency);
  EXPECT_EQ(rotated.row_flags[0], 0);
}

TEST_F(RotateTest, EmptySourceGivesAnEmptyTarget) {
  // The target holds a 3 x 3 picture beforehand, so the empty result shows that rotate clears it
  // when the source is empty.
  testing::make_picture(rotated, 3, 3, traced);
  rotate(sprite, 30, rotated);
  EXPECT_TRUE(rotated.empty());
  EXPECT_EQ(rotated.width, 0);
}

TEST(SpriteCollisionTest, OnlyOpaquePixelsOnOpaquePixelsCollide) {
  // a: 4 x 4 with a key (0) column at x = 3; b: 2 x 2, all opaque.
  SpriteImage a;
  SpriteImage b;
  testing::make_picture(a, 4, 4, [](int x, int) { return x == 3 ? Rgb565{0} : Rgb565{1}; });
  testing::make_picture(b, 2, 2, [](int, int) { return Rgb565{1}; });
  struct Case {
    int xa, ya, xb, yb;
    bool collide;
  };
  // b covers 2 x 2 from its position. At (3, 1) it overlaps a only in a's key column x = 3, so
  // they do not collide. At (2, -1) it reaches a's opaque pixel (2, 0), so they do. At (8, 18)
  // against a at (10, 20), the two only touch corner to corner.
  const Case cases[] = {
      {0, 0, 0, 0, true},      {0, 0, 2, 2, true},     {10, 20, 8, 18, false},  // corners touch
      {0, 0, 4, 0, false},     {0, 0, 0, 4, false},    {0, 0, -2, 1, false},    // edges touch
      {0, 0, 3, 1, false},     {-5, -5, -3, -4, true}, {0, 0, 2, -1, true},     // key column only
      {0, 0, 100, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "a at " << c.xa << "," << c.ya << ", b at " << c.xb << "," << c.yb);
    EXPECT_EQ(sprites_collide(a, c.xa, c.ya, b, c.xb, c.yb), c.collide);
    // Swapping the two sprites must give the same answer.
    EXPECT_EQ(sprites_collide(b, c.xb, c.yb, a, c.xa, c.ya), c.collide);
  }
  a.has_transparency = false;  // key pixels stay empty whatever the flag says
  EXPECT_FALSE(sprites_collide(a, 0, 0, b, 3, 1));
  EXPECT_FALSE(sprites_collide(a, 0, 0, SpriteImage{}, 0, 0));
  // The position difference overflows int if computed directly. These sprites lie far apart and
  // must not collide.
  EXPECT_FALSE(sprites_collide(a, INT_MAX, INT_MAX, b, INT_MIN, INT_MIN));
}

TEST_F(TransformTest, GrabCopiesTheBackBufferAndKeysWhatLiesOutside) {
  // Screen x wraps every 200 columns so that x + 1 stays within the low byte of traced.
  for (int y = 0; y < kDisplayHeight; ++y) {
    for (int x = 0; x < kDisplayWidth; ++x)
      surface.back_row(y)[static_cast<std::size_t>(x)] = traced(x % 200, y);
  }
  constexpr Rgb565 kKey = 0xF810;
  struct Case {
    int viewport_x, viewport_y;
    int x, y, width, height;
    int left, top;  // screen position of the grabbed pixel (0, 0)
    bool cut;       // part of it lies outside the clip area
  };
  // A viewport at (50, 60) shifts a grab at (10, 20) to screen (60, 80). A negative width or
  // height grabs the same rectangle as its absolute value, from the same corner. A grab at (400,
  // 0) lies wholly off screen, so every pixel gets the key.
  const Case cases[] = {
      {0, 0, 10, 20, 3, 2, 10, 20, false},    {50, 60, 10, 20, 3, 2, 60, 80, false},
      {0, 0, 10, 20, -3, -2, 10, 20, false},  {0, 0, -1, 5, 3, 2, -1, 5, true},
      {0, 0, 318, 238, 3, 3, 318, 238, true}, {300, 0, 15, 0, 10, 1, 315, 0, true},
      {0, 0, 400, 0, 2, 2, 400, 0, true},     {0, 0, 5, -1, 2, 2, 5, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " at " << c.x << "," << c.y
                                      << ", viewport " << c.viewport_x << "," << c.viewport_y);
    surface.set_viewport(c.viewport_x, c.viewport_y, kDisplayWidth, kDisplayHeight);
    grab_sprite(sprite, surface, c.x, c.y, c.width, c.height, kKey);
    ASSERT_EQ(sprite.width, std::abs(c.width));
    ASSERT_EQ(sprite.height, std::abs(c.height));
    EXPECT_EQ(sprite.key_colour, kKey);
    EXPECT_EQ(sprite.has_transparency, c.cut);
    for (int y = 0; y < sprite.height; ++y) {
      // When any pixel falls outside, every row is flagged, including rows wholly inside. In the
      // (5, -1) case, row 1 is on screen and still flagged.
      EXPECT_EQ(sprite.row_flags[y], c.cut ? 1 : 0);
      for (int x = 0; x < sprite.width; ++x) {
        const int screen_x = c.left + x;
        const int screen_y = c.top + y;
        // The clip area's left edge is the viewport x, clamped at 0, and its top is the viewport
        // y. Its right and bottom edges are the screen's.
        const bool inside = screen_x >= std::max(c.viewport_x, 0) && screen_x < kDisplayWidth &&
                            screen_y >= c.viewport_y && screen_y < kDisplayHeight;
        ASSERT_EQ(sprite.row(y)[x], inside ? at(screen_x, screen_y) : kKey) << x << "," << y;
      }
    }
  }
  // A zero width gives an empty sprite whatever the height.
  grab_sprite(sprite, surface, 0, 0, 0, 5, kKey);
  EXPECT_TRUE(sprite.empty());
}

}  // namespace
}  // namespace kestro
