#include "kestro/runtime/graphics/sprite_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "kestro/runtime/graphics/tests/test_pictures.h"
#include "kestro/runtime/graphics/upper_malloc.h"

namespace kestro {
namespace {

// Every pixel names its source column and row, and none is the key colour.
Rgb565 position_colour(int x, int y) {
  return static_cast<Rgb565>(0x8000 | y << 8 | x);
}

class DrawSpriteTest : public ::testing::Test {
 protected:
  DrawSpriteTest() { surface.start(kDisplayWidth, kDisplayHeight); }

  Rgb565 at(int x, int y) { return surface.back_row(y)[static_cast<std::size_t>(x)]; }

  // The lit screen rectangle, each pixel checked against the source.
  void expect_drawn(int sprite_x, int sprite_y, int left, int top, int width, int height) {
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
    surface.fill_back_buffer(0);
    surface.set_viewport(c.viewport_x, c.viewport_y, c.viewport_width, c.viewport_height);
    draw_sprite(surface, sprite, c.x, c.y);
    expect_drawn(c.x, c.y, c.left, c.top, c.width, c.height);
  }
}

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
    EXPECT_EQ(std::vector<Rgb565>(surface.back_buffer().begin(), surface.back_buffer().begin() + 3),
              c.drawn);
  }
}

TEST_F(DrawSpriteTest, EmptyImageDrawsNothing) {
  surface.fill_back_buffer(0x1234);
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
    EXPECT_EQ(GetUpperSize(pixels), 1024);
  }
  EXPECT_EQ(GetUpperSize(pixels), 0);
}

}  // namespace
}  // namespace kestro
