/*
 * Tests the picture blits against per-pixel expectations built with the same blend() that the code
 * uses. Target and picture pixels follow different formulas of x and y, so a pixel read from or
 * written to the wrong place shows up. The cases cover the weight rules of the alpha, capped and
 * weighted blits, tiling compared with one blit per tile, colour keys, and how widths, heights and
 * source offsets are read.
 */
#include "orbrand/media/screen/blit.h"

#include <gtest/gtest.h>

#include "orbrand/media/screen/tests/screen_fixtures.h"

namespace orbrand {
namespace {

using testing::GuardedSurface;
using testing::make_picture;

// The picture and the default canvas are both kSide square, so a blit at (0,0) with default sizes
// covers the whole canvas.
constexpr int kSide = 6;

std::uint16_t target_pixel(int x, int y) {
  return static_cast<std::uint16_t>(0x8000 + x * 97 + y * 1543);
}
std::uint16_t picture_pixel(int x, int y) {
  return static_cast<std::uint16_t>(0x0400 + x * 2111 + y * 37);
}

// Every alpha entry has the same value, so each case can predict one weight for the whole picture.
Image picture_with_alpha(std::uint8_t entry) {
  return make_picture(kSide, kSide, picture_pixel, [entry](int, int) { return entry; });
}

// The target after a blit, compared with what each pixel should be.
void expect_target(const GuardedSurface& canvas,
                   const std::function<std::uint16_t(int x, int y)>& expected,
                   const std::string& what) {
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      ASSERT_EQ(canvas.at(x, y), expected(x, y)) << what << ": pixel " << x << "," << y;
    }
  }
}

std::uint16_t unchanged(int x, int y) {
  return target_pixel(x, y);
}
std::uint16_t copied(int x, int y) {
  return picture_pixel(x, y);
}
std::function<std::uint16_t(int, int)> blended(std::uint8_t weight) {
  return [weight](int x, int y) { return blend(target_pixel(x, y), picture_pixel(x, y), weight); };
}

TEST(Blits, WeightsFromAlphaPlaneCapAndConstant) {
  struct Case {
    std::string what;
    std::function<void(Surface&)> draw;
    std::function<std::uint16_t(int, int)> expected;
  };
  const Image none = make_picture(kSide, kSide, picture_pixel);
  const Image clear = picture_with_alpha(0);
  const Image opaque = picture_with_alpha(255);
  const Image half = picture_with_alpha(128);
  // Without an alpha plane, the capped blit falls back to one constant weight equal to the cap, so
  // it expects blended(90). The weighted blit never reads the plane, so a clear picture is still
  // blended. A cap and alpha of 255 copy because alpha_span raises 255 to mix's weight of 256.
  const Case cases[] = {
      {"alpha 0", [&](Surface& s) { blit_alpha(s, clear, 0, 0); }, unchanged},
      {"alpha 255", [&](Surface& s) { blit_alpha(s, opaque, 0, 0); }, copied},
      {"alpha 128", [&](Surface& s) { blit_alpha(s, half, 0, 0); }, blended(128)},
      {"no alpha plane", [&](Surface& s) { blit_alpha(s, none, 0, 0); }, copied},
      {"cap 0", [&](Surface& s) { blit_capped(s, opaque, 0, 0, 0); }, unchanged},
      {"cap below alpha", [&](Surface& s) { blit_capped(s, opaque, 64, 0, 0); }, blended(64)},
      {"alpha below cap", [&](Surface& s) { blit_capped(s, half, 200, 0, 0); }, blended(128)},
      {"cap 255 and alpha 255", [&](Surface& s) { blit_capped(s, opaque, 255, 0, 0); }, copied},
      {"cap without alpha plane", [&](Surface& s) { blit_capped(s, none, 90, 0, 0); }, blended(90)},
      {"weight 0", [&](Surface& s) { blit_weighted(s, none, 0, 0, 0); }, unchanged},
      {"weight 255", [&](Surface& s) { blit_weighted(s, none, 255, 0, 0); }, copied},
      {"weight 200", [&](Surface& s) { blit_weighted(s, none, 200, 0, 0); }, blended(200)},
      {"weight ignores alpha", [&](Surface& s) { blit_weighted(s, clear, 200, 0, 0); },
       blended(200)},
  };
  for (const auto& c : cases) {
    GuardedSurface canvas(kSide, kSide, target_pixel);
    c.draw(canvas.surface);
    expect_target(canvas, c.expected, c.what);
  }
}

TEST(Blits, AlphaEntriesWeighEachPixelOnItsOwn) {
  const Image picture = make_picture(kSide, kSide, picture_pixel, [](int x, int y) {
    // The diagonal is opaque, and off it the weight is 40 times the column. Column 0 therefore has
    // weight 0 and must keep the target, so copies, partial blends and untouched pixels are all
    // checked within one picture.
    return static_cast<std::uint8_t>(x == y ? 255 : x * 40);
  });
  GuardedSurface canvas(kSide, kSide, target_pixel);
  blit_alpha(canvas.surface, picture, 0, 0);
  expect_target(
      canvas,
      [](int x, int y) {
        return x == y ? picture_pixel(x, y)
                      : blend(target_pixel(x, y), picture_pixel(x, y),
                              static_cast<std::uint8_t>(x * 40));
      },
      "mixed alpha");
}

TEST(Blits, TilesAreTheSameAsOneBlitPerTile) {
  const Image half = picture_with_alpha(128);
  const Image none = make_picture(kSide, kSide, picture_pixel);
  // This picture is two rows shorter than kSide, so steps of kSide leave blank rows between tiles.
  // Its alpha also varies by column and row, so a tile placed wrong shows up.
  const Image varied = make_picture(kSide, kSide - 2, picture_pixel, [](int x, int y) {
    return static_cast<std::uint8_t>(x * 50 + y * 3);
  });
  // In "starting in a gap", x is -7 with a step of 8, so the visible part begins 7 columns into a
  // tile, past the 6-wide picture. This exercises the gap branch that builds the tiled row.
  const struct {
    const char* what;
    const Image* picture;
    int x, y, columns, rows, step_x, step_y;
  } cases[] = {
      {"side by side", &half, 3, 2, 4, 3, kSide, kSide},
      {"no alpha plane", &none, 0, 0, 3, 3, kSide, kSide},
      {"gaps between tiles", &varied, 1, 1, 3, 4, kSide + 3, kSide + 1},
      {"cut at every edge", &varied, -8, -5, 9, 8, kSide + 1, kSide},
      {"starting in a gap", &varied, -kSide - 1, 0, 5, 2, kSide + 2, kSide - 2},
  };
  constexpr int kWidth = 40;
  constexpr int kHeight = 30;
  for (const auto& c : cases) {
    GuardedSurface tiled(kWidth, kHeight, target_pixel);
    blit_alpha_tiles(tiled.surface, *c.picture, c.x, c.y, c.columns, c.rows, c.step_x, c.step_y);
    GuardedSurface one_by_one(kWidth, kHeight, target_pixel);
    // The reference is one blit_alpha per tile position. The tiled result must match every pixel,
    // including those that no tile covers.
    for (int row = 0; row < c.rows; ++row) {
      for (int column = 0; column < c.columns; ++column) {
        blit_alpha(one_by_one.surface, *c.picture, c.x + column * c.step_x, c.y + row * c.step_y);
      }
    }
    ASSERT_TRUE(tiled.guard_intact()) << c.what;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        ASSERT_EQ(tiled.at(x, y), one_by_one.at(x, y)) << c.what << ": " << x << "," << y;
      }
    }
  }
  // Steps that would make tiles overlap, or none at all, draw nothing.
  GuardedSurface canvas(kWidth, kHeight, target_pixel);
  // A step one less than the picture's width would overlap tiles and is rejected. Steps of 0 are
  // rejected before any of the picture is read.
  blit_alpha_tiles(canvas.surface, half, 0, 0, 3, 3, kSide - 1, kSide);
  blit_alpha_tiles(canvas.surface, Image{}, 0, 0, 3, 3, 0, 0);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(canvas.at(x, y), target_pixel(x, y));
  }
}

TEST(Blits, ColourKeysLeaveOrShadowTheTarget) {
  const Image picture = make_picture(3, 1, [](int x, int) {
    const std::uint16_t row[] = {kTransparentKey, kShadowKey, 0x1234};
    return row[x];
  });
  GuardedSurface canvas(3, 1, [](int, int) { return 0xAAAA; });
  blit_keyed(canvas.surface, picture, 0, 0);
  EXPECT_EQ(canvas.at(0, 0), 0xAAAA);
  // The shadow key's pixel is checked as a literal value, not through the constant.
  EXPECT_EQ(canvas.at(1, 0), 0x7B6E);
  EXPECT_EQ(canvas.at(2, 0), 0x1234);
}

// Columns of the first row that a blit of the 6 × 6 picture wrote: -1 where
// the target stayed, else the picture column that arrived.
std::vector<int> drawn_columns(const std::function<void(Surface&, const Image&)>& draw) {
  const Image picture = make_picture(kSide, kSide, picture_pixel);
  GuardedSurface canvas(10, 6, target_pixel);
  draw(canvas.surface, picture);
  std::vector<int> columns;
  for (int x = 0; x < 10; ++x) {
    // Row 0's picture pixels are all below 0x8000, and its target pixels are all at or above it,
    // so a match can only come from the picture.
    int column = -1;
    for (int source = 0; source < kSide; ++source) {
      if (canvas.at(x, 0) == picture_pixel(source, 0)) column = source;
    }
    columns.push_back(column);
  }
  return columns;
}

TEST(Blits, WidthsOfTheCopyAndThePairCopy) {
  using Columns = std::vector<int>;
  EXPECT_EQ(drawn_columns([](Surface& s, const Image& p) { blit_copy(s, p, 2, 0, 0); }),
            (Columns{-1, -1, 0, 1, 2, 3, 4, 5, -1, -1}))
      << "width 0 is the full width";
  EXPECT_EQ(drawn_columns([](Surface& s, const Image& p) { blit_copy(s, p, 2, 0, 9); }),
            (Columns{-1, -1, 0, 1, 2, 3, 4, 5, -1, -1}))
      << "a width beyond the picture is the full width";
  EXPECT_EQ(drawn_columns([](Surface& s, const Image& p) { blit_copy(s, p, 1, 0, 3, 1, 2, 0); }),
            (Columns{-1, 2, 3, 4, -1, -1, -1, -1, -1, -1}))
      << "a part from column 2";
  // Source column 4 leaves just 2 picture columns, so the full width of 6 that was asked for is
  // clipped to 2.
  EXPECT_EQ(drawn_columns([](Surface& s, const Image& p) { blit_copy(s, p, 0, 0, 0, 1, 4, 0); }),
            (Columns{4, 5, -1, -1, -1, -1, -1, -1, -1, -1}))
      << "no column past the picture's right edge";
  // x 5 is rounded down to 4, and the full width of 6 then fills columns 4 to 9.
  EXPECT_EQ(drawn_columns([](Surface& s, const Image& p) { blit_pairs(s, p, 5, 0); }),
            (Columns{-1, -1, -1, -1, 0, 1, 2, 3, 4, 5}))
      << "pair copy at x 5 starts at column 4";
  // A width of 5 becomes 4, so columns 2 to 5 receive picture columns 0 to 3.
  EXPECT_EQ(drawn_columns([](Surface& s, const Image& p) { blit_pairs(s, p, 2, 0, 5); }),
            (Columns{-1, -1, 0, 1, 2, 3, -1, -1, -1, -1}))
      << "an odd width leaves the last column undrawn";
}

TEST(Blits, SourceRowsFollowThePicturesWidth) {
  const Image picture = make_picture(kSide, kSide, picture_pixel);
  GuardedSurface canvas(4, 4, target_pixel);
  // Height 0 means the full 6. The canvas then limits the rows to 3 from y 1, and the picture
  // leaves only 2 rows from source row 4, so a 2 × 2 block at (1,1) is drawn from picture columns
  // 3 to 4 and rows 4 to 5.
  blit_copy(canvas.surface, picture, 1, 1, 2, 0, 3, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool drawn = x >= 1 && x < 3 && y >= 1 && y < 3;
      EXPECT_EQ(canvas.at(x, y), drawn ? picture_pixel(x + 2, y + 3) : target_pixel(x, y))
          << x << "," << y;
    }
  }
  EXPECT_TRUE(canvas.guard_intact());
}

}  // namespace
}  // namespace orbrand
