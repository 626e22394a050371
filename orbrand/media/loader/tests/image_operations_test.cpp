/*
 * Tests the picture operations: transforms, centre cropping, cutting out part of a picture,
 * setting the alpha plane, replacing a colour, and wrapping a screen surface. Pictures made by
 * counting number their pixels in reading order, so each expected row shows where every source
 * pixel ended up. Their alpha entries sit 100 above the pixels, so expect_alpha_in_step catches
 * any operation that moves pixels without moving alpha the same way.
 */
#include "orbrand/media/loader/image_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orbrand/media/screen/tests/screen_fixtures.h"

namespace orbrand {
namespace {

using testing::GuardedSurface;
using testing::make_picture;
using Rows = std::vector<std::vector<std::uint16_t>>;

// A picture whose pixels count up from 1 in reading order, with alpha
// entries 100 above their pixels so that a plane out of step shows.
Image counting(int width, int height, bool with_alpha = true) {
  // A 3×2 picture gives rows 1 2 3 and 4 5 6.
  const auto pixel = [width](int x, int y) {
    return static_cast<std::uint16_t>(y * width + x + 1);
  };
  if (!with_alpha) return make_picture(width, height, pixel);
  return make_picture(width, height, pixel,
                      [&](int x, int y) { return static_cast<std::uint8_t>(pixel(x, y) + 100); });
}

// Splits the pixels into rows of the picture's width. A height of 0 gives no rows, which the empty
// sub_picture case expects.
Rows rows_of(const Image& image) {
  Rows rows(image.height);
  for (int y = 0; y < image.height; ++y) {
    rows[y].assign(image.pixels.begin() + y * image.width,
                   image.pixels.begin() + (y + 1) * image.width);
  }
  return rows;
}

void expect_alpha_in_step(const Image& image) {
  // The alpha plane must be present and the same size as the pixels.
  ASSERT_EQ(image.alpha.size(), image.pixels.size());
  for (std::size_t i = 0; i < image.pixels.size(); ++i)
    EXPECT_EQ(image.alpha[i], image.pixels[i] + 100) << i;
}

// Rotating a quarter turn counter-clockwise makes the 3×2 picture 2 wide and 3 tall, with the old
// right column 3 6 on top. Every transform keeps the name, and on a picture without alpha it adds
// none.
TEST(ImageOperationsTest, TransformsMovePixelsAndAlphaTogether) {
  // 1 2 3
  // 4 5 6
  const struct {
    const char* name;
    void (*transform)(Image&);
    Rows expected;
  } cases[] = {
      {"mirror", mirror_left_right, {{3, 2, 1}, {6, 5, 4}}},
      {"flip", flip_top_bottom, {{4, 5, 6}, {1, 2, 3}}},
      {"half turn", rotate_half_turn, {{6, 5, 4}, {3, 2, 1}}},
      {"quarter turn", rotate_quarter_counter_clockwise, {{3, 6}, {2, 5}, {1, 4}}},
      {"anti-diagonal", reflect_anti_diagonal, {{6, 3}, {5, 2}, {4, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Image image = counting(3, 2);
    c.transform(image);
    EXPECT_EQ(image.width, c.expected[0].size());
    EXPECT_EQ(image.height, c.expected.size());
    EXPECT_EQ(rows_of(image), c.expected);
    expect_alpha_in_step(image);
    EXPECT_EQ(image.name, "test");

    Image opaque = counting(3, 2, false);
    c.transform(opaque);
    EXPECT_EQ(rows_of(opaque), c.expected);
    EXPECT_FALSE(opaque.has_alpha());
  }
}

// The offsets are (7 − 4)/2 and (5 − 2)/2, both 1.5, rounded down to (1, 1). The kept area starts
// at pixel 1*7 + 1 + 1 = 9. For 4×3 cropped to 3×2, both offsets are 0.5, which rounds down to (0,
// 0).
TEST(ImageOperationsTest, CropToCentreKeepsTheMiddleRoundingTheOffsetsDown) {
  Image image = counting(7, 5);
  ASSERT_TRUE(crop_to_centre(image, 4, 2));  // offsets (1, 1)
  EXPECT_EQ(rows_of(image), (Rows{{9, 10, 11, 12}, {16, 17, 18, 19}}));
  expect_alpha_in_step(image);

  image = counting(4, 3);
  ASSERT_TRUE(crop_to_centre(image, 3, 2));  // offsets (0, 0)
  EXPECT_EQ(rows_of(image), (Rows{{1, 2, 3}, {5, 6, 7}}));

  // A crop wider than the picture, taller than it, or of negative size returns false and leaves
  // the picture unchanged.
  for (const auto& [width, height] : {std::pair{8, 5}, std::pair{7, 6}, std::pair{-1, 2}}) {
    image = counting(7, 5);
    EXPECT_FALSE(crop_to_centre(image, width, height));
    EXPECT_EQ(rows_of(image), rows_of(counting(7, 5)));
  }
}

// The rectangle is clipped to the picture. (2, 1, 5, 5) keeps only pixel 6, and (-1, -1, 2, 2)
// keeps only pixel 1. A rectangle starting at x = 3 lies past the right edge of this 3-wide
// picture and gives no rows.
TEST(ImageOperationsTest, SubPictureTakesOnlyWhatLiesInsideThePicture) {
  const Image image = counting(3, 2);
  const struct {
    int x, y, width, height;
    Rows expected;
  } cases[] = {
      {1, 0, 2, 2, {{2, 3}, {5, 6}}},
      {2, 1, 5, 5, {{6}}},
      {-1, -1, 2, 2, {{1}}},
      {3, 0, 2, 2, {}},
  };
  for (const auto& c : cases) {
    const Image part = sub_picture(image, c.x, c.y, c.width, c.height);
    EXPECT_EQ(rows_of(part), c.expected) << c.x << "," << c.y;
    expect_alpha_in_step(part);
  }
}

// Each call fills an alpha entry for every pixel, even on a picture that had no alpha plane.
// kRemoveAlpha drops the plane.
TEST(ImageOperationsTest, AlphaPlaneIsSetWholeOrRemoved) {
  Image image = counting(3, 2, false);
  set_alpha_plane(image, 255);
  EXPECT_EQ(image.alpha, std::vector<std::uint8_t>(6, 255));
  set_alpha_plane(image, 40);
  EXPECT_EQ(image.alpha, std::vector<std::uint8_t>(6, 40));
  set_alpha_plane(image, kRemoveAlpha);
  EXPECT_FALSE(image.has_alpha());
}

TEST(ImageOperationsTest, ReplaceColourChangesOnlyThatColour) {
  Image image = make_picture(3, 1, [](int x, int) { return x == 1 ? 0x1234 : 0xFEDC; });
  replace_colour(image, 0xFEDC, 0x0000);
  EXPECT_EQ(image.pixels, (std::vector<std::uint16_t>{0x0000, 0x1234, 0x0000}));
}

// The result holds exactly the surface's 12 visible pixels, row by row, with no alpha plane.
TEST(ImageOperationsTest, WrappingASurfaceTakesItsRowsWithoutThePadding) {
  GuardedSurface guarded(4, 3, [](int x, int y) { return static_cast<std::uint16_t>(y * 4 + x); });
  const Image image = wrap_surface(guarded.surface);
  EXPECT_EQ(image.width, 4);
  EXPECT_EQ(image.height, 3);
  EXPECT_EQ(rows_of(image), (Rows{{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}}));
  EXPECT_FALSE(image.has_alpha());
}

}  // namespace
}  // namespace orbrand
