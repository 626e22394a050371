/*
 * Tests sprite drawing, release and conversion from RGBA pictures, using a ScreenSurface back
 * buffer and the display pool. Pictures come from make_picture, and each pixel encodes its own
 * source position, so a test can trace any screen pixel back to the source pixel behind it.
 * Drawing tests clear the buffer, set the viewport or alpha for each case, call draw_sprite and
 * check the result. Conversion tests check size, key colour, packed colours, row flags and
 * has_transparency, and that a failed conversion leaves an empty record. Memory tests call
 * GetUpperSize on the old buffer addresses to show the buffers went back to the pool.
 */
#include "kestro/runtime/graphics/sprite_image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kestro/runtime/graphics/tests/test_pictures.h"
#include "kestro/runtime/graphics/upper_malloc.h"

namespace kestro {
namespace {

// Every pixel names its source column and row, and none is the key colour.
Rgb565 position_colour(int x, int y) {
  // The 0x8000 bit keeps every value nonzero, so no pixel matches make_picture's key colour 0. x
  // sits in the low byte and y above it, so the values stay distinct while x < 256 and y < 128.
  return static_cast<Rgb565>(0x8000 | y << 8 | x);
}

class DrawSpriteTest : public ::testing::Test {
 protected:
  DrawSpriteTest() { surface.start(kDisplayWidth, kDisplayHeight); }

  Rgb565 at(int x, int y) { return surface.back_row(y)[static_cast<std::size_t>(x)]; }

  // The lit screen rectangle, each pixel checked against the source.
  void expect_drawn(int sprite_x, int sprite_y, int left, int top, int width, int height) {
    // Any nonzero pixel counts as lit, which works because each case first clears the buffer to 0
    // and position_colour is never 0. Subtracting the surface origin and the sprite position turns
    // a screen position back into a sprite coordinate. The final count shows the rectangle has no
    // holes.
    int lit = 0;
    for (int y = 0; y < surface.height(); ++y) {
      for (int x = 0; x < surface.width(); ++x) {
        if (at(x, y) == 0) continue;
        ++lit;
        ASSERT_TRUE(x >= left && x < left + width && y >= top && y < top + height) << x << "," << y;
        ASSERT_EQ(at(x, y), position_colour(x - surface.origin_x() - sprite_x,
                                            y - surface.origin_y() - sprite_y));
      }
    }
    EXPECT_EQ(lit, width * height);
  }

  ScreenSurface surface;
  SpriteImage sprite;
};

// Cases with the sprite at x = -5 show only source columns 5 to 9, on screen 0 to 4. At y = 238
// only 2 of the 4 rows fit. With the viewport at (100, 50) and 20 x 20, a sprite at (15, 18) lands
// at (115, 68) and keeps 20 - 15 = 5 columns and 20 - 18 = 2 rows. With the viewport at 400, a
// sprite at -100 would fall on screen columns 300 to 309, but it lies left of the clip area, so
// nothing is lit.
TEST_F(DrawSpriteTest, CutsTheImageToTheClipArea) {
  testing::make_picture(sprite, 10, 4, position_colour);
  struct Case {
    int viewport_x, viewport_y, viewport_width, viewport_height;
    int x, y;
    int left, top, width, height;  // what is lit on the screen
  };
  const Case cases[] = {
      {0, 0, 320, 240, 0, 0, 0, 0, 10, 4},      {0, 0, 320, 240, -5, 0, 0, 0, 5, 4},
      {0, 0, 320, 240, 315, 0, 315, 0, 5, 4},   {0, 0, 320, 240, 7, 238, 7, 238, 10, 2},
      {0, 0, 320, 240, 320, 0, 0, 0, 0, 0},     {0, 0, 320, 240, -10, 0, 0, 0, 0, 0},
      {0, 0, 320, 240, 0, -4, 0, 0, 0, 0},      {100, 50, 20, 20, 15, 18, 115, 68, 5, 2},
      {100, 50, 20, 20, -3, -1, 100, 50, 7, 3}, {310, 0, 320, 240, 0, 0, 310, 0, 10, 4},
      {400, 0, 320, 240, -100, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "at " << c.x << "," << c.y << " viewport " << c.viewport_x
                                      << "," << c.viewport_y);
    // Clearing to 0 for each case keeps one case's pixels from counting as lit in the next.
    surface.fill_back_buffer(0);
    surface.set_viewport(c.viewport_x, c.viewport_y, c.viewport_width, c.viewport_height);
    draw_sprite(surface, sprite, c.x, c.y);
    expect_drawn(c.x, c.y, c.left, c.top, c.width, c.height);
  }
}

// The row is key, red, key. With alpha 0, has_transparency alone decides whether the key pixels
// are skipped. With a nonzero alpha, key pixels are skipped even when the flag is false, and the
// middle pixel is mixed with the blue background according to the mode.
TEST_F(DrawSpriteTest, KeyPixelsAreSkippedByTransparencyOrAnyAlpha) {
  const Rgb565 row[] = {0x0000, 0xF800, 0x0000};
  testing::make_picture(sprite, 3, 1, [&](int x, int) { return row[x]; });
  struct Case {
    int alpha;
    bool has_transparency;
    std::vector<Rgb565> drawn;  // over a blue background
  };
  const Case cases[] = {
      {0, true, {0x001F, 0xF800, 0x001F}},
      {0, false, {0x0000, 0xF800, 0x0000}},
      {255, false, {0x001F, 0xF01F, 0x001F}},
      {-255, true, {0x001F, 0xF000, 0x001F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "alpha " << c.alpha << " transparency " << c.has_transparency);
    surface.fill_back_buffer(0x001F);
    surface.set_alpha_value(c.alpha);
    sprite.has_transparency = c.has_transparency;
    draw_sprite(surface, sprite, 0, 0);
    // The picture is 3 x 1 drawn at (0, 0), so only the first three pixels of row 0 can change.
    EXPECT_EQ(std::vector<Rgb565>(surface.back_buffer().begin(), surface.back_buffer().begin() + 3),
              c.drawn);
  }
}

TEST_F(DrawSpriteTest, LongRowsSkipEveryKeyPixelInBlocksAndTail) {
  // 45 columns: two whole blocks of 16 and a tail of 13, each with key pixels.
  const auto colour = [](int x, int y) {
    return (x * 7 + y) % 3 == 0 ? Rgb565{0} : position_colour(x, y);
  };
  testing::make_picture(sprite, 45, 3, colour);
  sprite.has_transparency = true;
  surface.fill_back_buffer(0x1234);
  draw_sprite(surface, sprite, -2, 1);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 50; ++x) {
      // At x = -2 the 45 source columns cover screen columns 0 to 42, and rows 0 to 2 land on
      // screen rows 1 to 3.
      const bool covered = x < 43 && y >= 1 && y < 4;
      const Rgb565 source = covered ? colour(x + 2, y - 1) : Rgb565{0};
      // Key pixels must leave the 0x1234 background showing, both inside the 16-pixel blocks and
      // in the tail.
      ASSERT_EQ(at(x, y), source != 0 ? source : 0x1234) << x << "," << y;
    }
  }
}

TEST_F(DrawSpriteTest, EmptyImageDrawsNothing) {
  surface.fill_back_buffer(0x1234);
  // A default SpriteImage has no buffers, and drawing it must touch no pixel.
  draw_sprite(surface, sprite, 0, 0);
  for (const Rgb565 pixel : surface.back_buffer()) ASSERT_EQ(pixel, 0x1234);
}

TEST(SpriteImageTest, ReleaseHandsBothBuffersBackAndKeepsTheKey) {
  SpriteImage sprite;
  testing::make_picture(sprite, 40, 30, position_colour);
  sprite.has_transparency = true;
  void* pixels = sprite.pixels;
  void* row_flags = sprite.row_flags;
  sprite.release();
  EXPECT_TRUE(sprite.empty());
  EXPECT_EQ(sprite.width, 0);
  EXPECT_EQ(sprite.height, 0);
  EXPECT_EQ(sprite.row_flags, nullptr);
  EXPECT_FALSE(sprite.has_transparency);
  EXPECT_EQ(sprite.key_colour, 0);
  // The old addresses still lie inside the pool, so GetUpperSize returns 0, meaning their start
  // blocks are free, rather than -1.
  EXPECT_EQ(GetUpperSize(pixels), 0);
  EXPECT_EQ(GetUpperSize(row_flags), 0);
  sprite.release();  // releasing an empty record is harmless
}

TEST(SpriteImageTest, DestroyingTheRecordFreesItsBuffers) {
  void* pixels = nullptr;
  {
    SpriteImage sprite;
    testing::make_picture(sprite, 2, 2, position_colour);
    pixels = sprite.pixels;
    // The 2 x 2 picture needs 8 bytes, which rounds up to one whole 1024-byte block.
    EXPECT_EQ(GetUpperSize(pixels), 1024);
  }
  EXPECT_EQ(GetUpperSize(pixels), 0);
}

using Rgba = std::array<std::uint8_t, 4>;

TEST(ConvertTest, AlphaZeroGivesTheKeyAndAnyOtherAlphaIsOpaque) {
  // Every nonzero alpha is opaque, including alpha 1 at (2, 0) and alpha 4 at (3, 1). Only (3, 0),
  // with alpha 0, becomes the key, so row 0 is flagged and row 1 is not, even though row 1 has
  // black pixels.
  const Rgba pixels[2][4] = {
      {{255, 0, 128, 255}, {10, 20, 30, 128}, {7, 3, 7, 1}, {255, 255, 255, 0}},
      {{255, 255, 255, 255}, {0, 0, 0, 255}, {8, 4, 8, 200}, {1, 2, 3, 4}},
  };
  SpriteImage sprite;
  convert(sprite, testing::make_rgba(4, 2, [&](int x, int y) { return pixels[y][x]; }), 0x00FF00);
  ASSERT_EQ(sprite.width, 4);
  ASSERT_EQ(sprite.height, 2);
  EXPECT_EQ(sprite.key_colour, 0x07E0);
  // For example, {8, 4, 8} keeps the top 5, 6 and 5 bits: 1 << 11 | 1 << 5 | 1 = 0x0821. {7, 3, 7}
  // has no bit left and gives 0x0000.
  const std::vector<Rgb565> expected = {
      0xF810, rgb565(10, 20, 30), 0x0000, 0x07E0, 0xFFFF, 0x0000, 0x0821, 0x0000};
  EXPECT_EQ(std::vector<Rgb565>(sprite.pixels, sprite.pixels + 8), expected);
  EXPECT_EQ(sprite.row_flags[0], 1);
  EXPECT_EQ(sprite.row_flags[1], 0);
  EXPECT_TRUE(sprite.has_transparency);

  // Converting again into the same record replaces its contents. Opaque black equals the key value
  // 0 here, but transparency follows alpha, not colour equality.
  convert(sprite, testing::make_rgba(2, 2, [](int, int) { return Rgba{0, 0, 0, 255}; }), 0);
  EXPECT_FALSE(sprite.has_transparency) << "black opaque pixels are not transparent ones";
}

TEST(ConvertTest, RectangleIsCutToThePicture) {
  // Pixel (x, y) of the 6 x 5 picture converts to x << 11 | y << 5.
  const RgbaImage picture = testing::make_rgba(6, 5, [](int x, int y) {
    return Rgba{static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 4), 0, 255};
  });
  struct Case {
    std::optional<PictureRect> rect;
    int x0, y0, width, height;  // the part converted; 0 x 0 for none
  };
  // The rectangle's corners are inclusive: {1, 2, 3, 3} gives columns 1 to 3 and rows 2 to 3, so 3
  // x 2. The rectangle is cut to the 6 x 5 picture, so {-3, -1, 1, 0} gives 2 x 1 from (0, 0).
  // Reversed corners ({3, 0, 2, 4}) or a start past the picture's edge give nothing.
  const Case cases[] = {
      {std::nullopt, 0, 0, 6, 5},
      {PictureRect{1, 2, 3, 3}, 1, 2, 3, 2},
      {PictureRect{4, 3, 100, 100}, 4, 3, 2, 2},
      {PictureRect{-3, -1, 1, 0}, 0, 0, 2, 1},
      {PictureRect{3, 0, 2, 4}, 0, 0, 0, 0},
      {PictureRect{6, 0, 9, 4}, 0, 0, 0, 0},
      {PictureRect{0, 5, 5, 5}, 0, 0, 0, 0},
      {PictureRect{0, 0, -1, 4}, 0, 0, 0, 0},
  };
  SpriteImage sprite;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rect ? ::testing::Message() << c.rect->x0 << "," << c.rect->y0 << " - "
                                               << c.rect->x1 << "," << c.rect->y1
                        : ::testing::Message() << "whole picture");
    // Refilling the record before each case shows that an empty result comes from convert clearing
    // it, not from a leftover empty state.
    testing::make_picture(sprite, 1, 1, [](int, int) { return Rgb565{1}; });
    convert(sprite, picture, 0xFFFFFF, c.rect);
    // The key colour is set even when the converted part is empty.
    EXPECT_EQ(sprite.key_colour, 0xFFFF);
    ASSERT_EQ(sprite.width, c.width);
    ASSERT_EQ(sprite.height, c.height);
    EXPECT_EQ(sprite.empty(), c.width == 0);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        ASSERT_EQ(sprite.row(y)[x], (c.x0 + x) << 11 | (c.y0 + y) << 5) << x << "," << y;
      }
    }
  }
}

TEST(ConvertTest, PictureWithoutItsPixelsGivesAnEmptyImage) {
  SpriteImage sprite;
  convert(sprite, RgbaImage{}, 0);
  EXPECT_TRUE(sprite.empty());
  RgbaImage short_of_data = testing::make_rgba(4, 4, [](int, int) { return Rgba{1, 1, 1, 1}; });
  // The data falls one byte short of width x height x 4, which is enough for convert to refuse the
  // picture.
  short_of_data.data.resize(4 * 4 * 4 - 1);
  convert(sprite, short_of_data, 0);
  EXPECT_TRUE(sprite.empty());
}

TEST(ConvertTest, FullPoolLeavesTheImageEmptyAndFreesWhatItGot) {
  // The one block left can hold the 30 row flags but not the 2400 pixel bytes of a 40 x 30
  // picture. So exactly one UpperMalloc fails, and convert prints its own message after it.
  void* hog = UpperMalloc(kUpperPoolSize - kUpperBlockSize);  // one block left
  ASSERT_NE(hog, nullptr);
  SpriteImage sprite;
  ::testing::internal::CaptureStdout();
  convert(sprite, testing::make_rgba(40, 30, [](int, int) { return Rgba{9, 9, 9, 255}; }), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "UpperMalloc out of mem!Out of memory\n");
  EXPECT_TRUE(sprite.empty());
  EXPECT_EQ(sprite.width, 0);
  EXPECT_EQ(sprite.row_flags, nullptr);
  UpperFree(hog);
  // Only a pool with every block free can hand out its whole size. This succeeds only if convert
  // returned the block it did get.
  void* whole_pool = UpperMalloc(kUpperPoolSize);
  EXPECT_NE(whole_pool, nullptr) << "the row flags were not freed";
  UpperFree(whole_pool);
}

}  // namespace
}  // namespace kestro
