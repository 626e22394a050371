/*
 * Tests dialog frame tiling, titled dialogs and the message box, using a plain skin whose pieces
 * are each a solid, distinct colour, so every pixel read names the piece that drew it.
 * dialog_frame is checked for laying out whole tiles, for overlapping a header picture and for
 * strips of no size. dialog is checked for its title and footer rules. The message box is checked
 * for darkening only its own rectangle and for waiting on an exact X or B press. The Dialog and
 * MessageBox fixtures load the built-in artwork and game font once per suite through BuiltInText.
 */
#include "orbrand/media/text/dialog.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "orbrand/media/screen/input.h"
#include "orbrand/media/screen/tests/screen_fixtures.h"
#include "orbrand/media/text/tests/text_fixtures.h"

namespace orbrand {
namespace {

using platform::kA;
using platform::kB;
using platform::kX;
using testing::Canvas;
using testing::FakeHandheld;
using testing::make_picture;

// Every pixel is `colour` at full alpha, so each piece is opaque and reads back exactly as given.
Image solid(int width, int height, std::uint16_t colour) {
  return make_picture(
      width, height, [colour](int, int) { return colour; },
      [](int, int) { return std::uint8_t{255}; });
}

// A skin of opaque pieces, one colour each: 15-pixel corners, 5-pixel
// strips and a 5 × 5 background tile.
struct PlainSkin {
  // Values start at 1, so no piece shares its colour with Canvas::kPaper or with another piece.
  enum Colour : std::uint16_t {
    kTopLeft = 1,
    kTopRight,
    kBottomLeft,
    kBottomRight,
    kTop,
    kBottom,
    kLeft,
    kRight,
    kBackground,
  };

  // The skin points at this object's own images, so a PlainSkin has to be used where it was built;
  // a copy's skin would still point at the first object's members.
  PlainSkin()
      : background(solid(5, 5, kBackground)),
        top_left(solid(15, 15, kTopLeft)),
        top_right(solid(15, 15, kTopRight)),
        bottom_left(solid(15, 15, kBottomLeft)),
        bottom_right(solid(15, 15, kBottomRight)) {
    skin.background = &background;
    skin.top_left = &top_left;
    skin.top_right = &top_right;
    skin.bottom_left = &bottom_left;
    skin.bottom_right = &bottom_right;
    // Strips are held by value: top and bottom are 5 wide and 15 high, left and right 15 wide and
    // 5 high, so every run of strips steps 5 pixels along its edge.
    skin.top = solid(5, 15, kTop);
    skin.bottom = solid(5, 15, kBottom);
    skin.left = solid(15, 5, kLeft);
    skin.right = solid(15, 5, kRight);
  }

  Image background, top_left, top_right, bottom_left, bottom_right;
  DialogSkin skin;
};

int count_in_row(const Canvas& canvas, int y, std::uint16_t colour) {
  int count = 0;
  for (int x = 0; x < canvas.surface.width; ++x) count += canvas.at(x, y) == colour;
  return count;
}

TEST(DialogFrame, IsLaidOutOfWholeTiles) {
  const PlainSkin plain;
  // 100 - 30 = 70: fourteen strips and a frame exactly 100 wide; 102 gives
  // the same frame. Likewise 60 and 62 high give six rows.
  for (const int width : {100, 102}) {
    for (const int height : {60, 62}) {
      Canvas canvas;
      const ContentOrigin content = dialog_frame(canvas.surface, plain.skin, 10, 20, width, height);
      // Content starts inside the 15-pixel corners: 10 + 15 = 25 and 20 + 15 = 35.
      EXPECT_EQ(content.x, 25);
      EXPECT_EQ(content.y, 35);
      EXPECT_EQ(count_in_row(canvas, 20, PlainSkin::kTop), 70);
      EXPECT_EQ(canvas.at(10, 20), PlainSkin::kTopLeft);
      // The right corner follows the last whole strip at 10 + 15 + 70 = 95 and ends at 109; for
      // width 102 the 2 spare pixels are dropped, so x 110 stays paper.
      EXPECT_EQ(canvas.at(95, 20), PlainSkin::kTopRight);
      EXPECT_EQ(canvas.at(109, 34), PlainSkin::kTopRight);
      EXPECT_EQ(canvas.at(110, 20), Canvas::kPaper) << width;
      EXPECT_EQ(canvas.at(10, 35), PlainSkin::kLeft);
      EXPECT_EQ(canvas.at(95, 64), PlainSkin::kRight);
      EXPECT_EQ(canvas.at(25, 35), PlainSkin::kBackground);
      EXPECT_EQ(canvas.at(94, 64), PlainSkin::kBackground);
      EXPECT_EQ(count_in_row(canvas, 50, PlainSkin::kBackground), 70);
      // Six rows of 5 under the top corner put the bottom corners at 35 + 30 = 65, ending at row
      // 79.
      EXPECT_EQ(canvas.at(10, 65), PlainSkin::kBottomLeft);
      EXPECT_EQ(count_in_row(canvas, 79, PlainSkin::kBottom), 70);
      EXPECT_EQ(canvas.at(109, 79), PlainSkin::kBottomRight);
      EXPECT_EQ(canvas.at(10, 80), Canvas::kPaper) << height;
    }
  }
}

TEST(DialogFrame, TheTopOverlapsTheHeaderPicturesLowestTenRows) {
  const PlainSkin plain;
  const Image header = solid(40, 30, 0x0A0A);
  Canvas canvas;
  // The frame's top moves to the header's last ten rows, 20 + 30 - 10 = 40, where the top strip
  // lies over the header; content is then at 40 + 15 = 55.
  const ContentOrigin content = dialog_frame(canvas.surface, plain.skin, 10, 20, 100, 100, &header);
  EXPECT_EQ(canvas.at(49, 20), 0x0A0A);
  EXPECT_EQ(canvas.at(49, 39), 0x0A0A);
  EXPECT_EQ(canvas.at(49, 40), PlainSkin::kTop);
  EXPECT_EQ(canvas.at(10, 40), PlainSkin::kTopLeft);
  EXPECT_EQ(content.y, 55);
  // The frame is 20 rows shorter: (80 - 30) / 5 = 10 rows of tiles.
  EXPECT_EQ(canvas.at(10, 105), PlainSkin::kBottomLeft);
  EXPECT_EQ(canvas.at(10, 120), Canvas::kPaper);
}

TEST(DialogFrame, StripsOfNoSizeDrawOnlyTheCorners) {
  PlainSkin plain;
  plain.skin.top = Image{};
  plain.skin.left = Image{};
  Canvas canvas;
  // With a zero-width top and a zero-height left strip no tiles fit, so the corners meet at 15 and
  // nothing is drawn in the middle.
  const ContentOrigin content = dialog_frame(canvas.surface, plain.skin, 0, 0, 100, 100);
  EXPECT_EQ(content.x, 15);
  EXPECT_EQ(canvas.at(0, 0), PlainSkin::kTopLeft);
  EXPECT_EQ(canvas.at(15, 0), PlainSkin::kTopRight);
  EXPECT_EQ(canvas.at(0, 15), PlainSkin::kBottomLeft);
  EXPECT_TRUE(canvas.blank(30, 30, 70, 70));
}

class Dialog : public testing::BuiltInText {};

TEST_F(Dialog, TitleAndFooterAreSetOffByFaintLines) {
  const PlainSkin plain;
  const Image header = solid(40, 30, 0x0A0A);
  Canvas canvas;
  const ContentOrigin content =
      dialog(canvas.surface, plain.skin, &header, "Title", "Footer", 10, 20, 200, 200);
  // Frame from y 40 (under the header), inside from (25, 55).
  EXPECT_EQ(content.x, 25);
  // Content moves below the title by its 9-pixel line plus 4 rows.
  EXPECT_EQ(content.y, 55 + 9 + 4);
  // The rules are the background blended toward white by 64.
  const std::uint16_t rule = blend(PlainSkin::kBackground, 0xFFFF, 64);
  // The title's line two rows under the title, as wide as the frame less
  // its corners.
  EXPECT_EQ(canvas.at(25, 66), rule);
  EXPECT_EQ(canvas.at(25 + 169, 66), rule);
  // Past the 170 rule columns, 200 - 30, comes the right strip.
  EXPECT_EQ(canvas.at(25 + 170, 66), PlainSkin::kRight);
  EXPECT_FALSE(canvas.blank(25, 55, 40, 9, PlainSkin::kBackground)) << "the title";
  // The footer is placed from the y and height given, header or not:
  // text at 20 + 200 - 15 - 9 = 196, its line at 193.
  EXPECT_EQ(canvas.at(25, 193), rule);
  EXPECT_EQ(canvas.at(24, 193), PlainSkin::kLeft);
  EXPECT_FALSE(canvas.blank(25, 196, 40, 9, PlainSkin::kBackground)) << "the footer";
  // Between the two rules the content area is left as plain background.
  EXPECT_TRUE(canvas.blank(25, 100, 150, 80, PlainSkin::kBackground));
}

class MessageBox : public testing::BuiltInText {};

TEST_F(MessageBox, DarkensWhatLiesUnderItAndNothingElse) {
  // The pattern differs from pixel to pixel, so any change outside the box shows up.
  const auto pattern = [](int x, int y) { return static_cast<std::uint16_t>(x * 211 + y * 97); };
  Canvas canvas;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) canvas.surface.row(y)[x] = pattern(x, y);
  }
  draw_message_box(canvas.surface, "You have nothing to equip.", kContinuePrompt);
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      // The box covers x 10 to 309 and y 10 to 169; every pixel outside it must keep the pattern.
      const bool inside = x >= 10 && x < 310 && y >= 10 && y < 170;
      if (inside) continue;
      ASSERT_EQ(canvas.at(x, y), pattern(x, y)) << x << "," << y;
    }
  }
  // Away from the text and the lines, every pixel is at half brightness.
  for (int y = 60; y < 140; ++y) {
    for (int x = 20; x < 300; ++x) {
      // This is RGB565 halving: the shift halves each channel and 0x7BEF clears the bit each
      // channel takes from its neighbour, so 0xFFFF becomes 0x7BEF.
      ASSERT_EQ(canvas.at(x, y), (pattern(x, y) >> 1) & 0x7BEF) << x << "," << y;
    }
  }
  EXPECT_FALSE(canvas.blank(20, 27, 100, 9)) << "the text";
}

TEST_F(MessageBox, AMessageWaitsForExactlyXOrB) {
  FakeHandheld handheld;
  attach_handheld(handheld);
  Surfaces surfaces = create_surfaces();
  // Held buttons follow the fake clock: A alone and X with B come before the message ends and must
  // not end it; only B alone, let go of at 70, ends it.
  handheld.held = [](std::uint32_t now) -> std::uint32_t {
    if (now < 10) return kX;  // still held from before: let go of first
    if (now >= 20 && now < 30) return kA;
    if (now >= 40 && now < 50) return kX | kB;
    if (now >= 60 && now < 70) return kB;
    // The throw ends the test if the message loop never returns.
    if (now > 1000) throw std::runtime_error("the message never ended");
    return 0;
  };
  message(surfaces, "You cannot currently afford this item.");
  EXPECT_GE(handheld.now, 70u);
  EXPECT_LT(handheld.now, 80u);
  // The box is shown once and is not redrawn while the loop waits.
  EXPECT_EQ(handheld.frames_shown, 1);
  // Pixel (25, 27) lies in the message text, while (0, 0) is outside the box.
  EXPECT_NE(handheld.frame[27 * 320 + 25], handheld.frame[0]) << "the box reached the screen";
}

}  // namespace
}  // namespace orbrand
