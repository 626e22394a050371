// Whole screens (battle backgrounds, main menu, splash, title) and the
// portraits.
#include <array>
#include <cmath>

#include "art.h"
#include "canvas.h"

namespace orbrand::art {
namespace {

// The board is 8 cells of 28 pixels, 224 square, spanning x 48 to 272 and y 2 to 226; the hint
// band below starts at y 228.
constexpr double kBoardLeft = 48;
constexpr double kBoardTop = 2;
constexpr double kCell = 28;
constexpr double kBoardSize = 8 * kCell;

// What sets the two battle backgrounds apart.
struct Theme {
  std::uint32_t cell_light;
  std::uint32_t cell_dark;
  std::uint32_t frame_light;
  std::uint32_t frame_mid;
};

// Index 0 themes the torchlit hall, index 1 the forest; draw_battle_background picks one by
// variant.
constexpr std::array<Theme, 2> kThemes = {{
    {0x2A2540, 0x1E1A30, palette::kGoldLight, palette::kGold},
    {0x1E3430, 0x152622, 0xD8F0D0, 0x78B890},
}};

// Wall of the torchlit hall: rows of stones with dark mortar.
void stone_wall(cairo_t* cr, double width, double height) {
  use_colour(cr, {0x0E0A14});
  cairo_paint(cr);
  // A fixed seed gives every stone the same shade on every run.
  Dice dice(3);
  for (int row = 0; row * 12 < height; ++row) {
    // Stones are 24 pixels apart in rows 12 apart, odd rows starting half a stone to the left so
    // the joints alternate; each stone is inset one pixel, 22 by 10, letting the dark paint show
    // as mortar.
    for (double x = row % 2 ? -12 : 0; x < width; x += 24) {
      const double shade = dice.roll(0.8, 1.15);
      // Scales each channel of the base colour by shade, 0.8 to 1.15, capped at 1.
      auto tone = [&](double value) { return std::min(1.0, value * shade); };
      add_rounded_box(cr, x + 1, row * 12 + 1, 22, 10, 2);
      cairo_set_source_rgb(cr, tone(0.17), tone(0.14), tone(0.22));
      cairo_fill_preserve(cr);
      use_colour(cr, {0x4A4262, 0.5});
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  }
  cairo_rectangle(cr, 0, 0, width, height);
  fill_linear(cr, {0, 0}, {0, height}, {{0, {0x000000, 0.1}}, {1, {0x000000, 0.45}}});
  cairo_new_path(cr);
}

// A wall torch with its light on the stones.
void torch(cairo_t* cr, Point flame) {
  // The glow goes down first so the bracket and flame are drawn over their own light.
  glow(cr, flame, 46, {0xFF9A30, 0.42});
  // The bracket narrows from 10 pixels wide just under the flame to 4 at its foot, 20 below the
  // flame point.
  add_polygon(cr, {{flame.x - 5, flame.y + 5},
                   {flame.x + 5, flame.y + 5},
                   {flame.x + 2, flame.y + 20},
                   {flame.x - 2, flame.y + 20}});
  outline(cr, {palette::kInk}, 1.5);
  fill_linear(cr, {flame.x - 5, 0}, {flame.x + 5, 0}, {{0, {0x8A6A4A}}, {1, {0x3A2A1A}}});
  cairo_new_path(cr);
  // Two mirrored curves from the tip, 12 above the flame point, down to its base 5 below.
  cairo_move_to(cr, flame.x, flame.y - 12);
  cairo_curve_to(cr, flame.x + 7, flame.y - 3, flame.x + 6, flame.y + 5, flame.x, flame.y + 5);
  cairo_curve_to(cr, flame.x - 6, flame.y + 5, flame.x - 7, flame.y - 3, flame.x, flame.y - 12);
  fill_linear(cr, {0, flame.y - 12}, {0, flame.y + 5},
              {{0, {0xFFF0A0}}, {0.5, {0xFFA020}}, {1, {0xC03008}}});
  cairo_new_path(cr);
}

// Single-pixel stars of random brightness above the given height.
void stars(cairo_t* cr, Dice& dice, int count, double width, double bottom) {
  for (int i = 0; i < count; ++i) {
    use_colour(cr, {0xFFFFFF, dice.roll(0.2, 0.9)});
    const Point star = dice.roll_point({0, 0}, {width, bottom});
    // Floored to whole pixels so each star lights exactly one pixel instead of being spread over
    // up to four.
    cairo_rectangle(cr, std::floor(star.x), std::floor(star.y), 1, 1);
    cairo_fill(cr);
  }
}

// The moon in its halo.
void full_moon(cairo_t* cr, Point centre, double radius) {
  // The halo reaches three times the moon's radius; the body is brightest a third of the radius up
  // and left of centre.
  glow(cr, centre, radius * 3, {0xF0F4FF, 0.35});
  add_circle(cr, centre, radius);
  fill_radial(cr, {centre.x - radius / 3, centre.y - radius / 3}, centre, radius,
              {{0, {0xFFFFF4}}, {1, {0xD0D4C8}}});
  cairo_new_path(cr);
}

// Night sky over a forest glade: moon, stars, trees and fireflies.
void forest(cairo_t* cr, double width, double height) {
  cairo_rectangle(cr, 0, 0, width, height);
  fill_linear(cr, {0, 0}, {0, height}, {{0, {0x0A1630}}, {0.5, {0x0E2A30}}, {1, {0x06140E}}});
  cairo_new_path(cr);
  Dice dice(11);
  stars(cr, dice, 70, width, 90);
  full_moon(cr, {298, 36}, 13);
  // Trees at both sides, darker nearer the front.
  for (int layer = 0; layer < 2; ++layer) {
    const std::uint32_t colour = layer == 0 ? 0x12302A : 0x081812;
    // Two trunks at each side, outside the board's x 48 to 272; the second layer is darker, moved
    // 8 right, its leaves start 40 lower, and being drawn later it stands in front.
    for (double x : {-6.0, 22.0, 300.0, 326.0}) {
      const double trunk_x = x + dice.roll(-6, 6) + layer * 8;
      use_colour(cr, {colour});
      cairo_rectangle(cr, trunk_x - 3, 60, 6, height);
      cairo_fill(cr);
      for (int blob = 0; blob < 6; ++blob) {
        // Six leaf circles per tree, radius 10 to 18, gathered in one path and filled with the
        // trunk's colour.
        const Point leaves =
            dice.roll_point({trunk_x - 16, 10.0 + layer * 40}, {trunk_x + 16, 200});
        add_circle(cr, leaves, dice.roll(10, 18));
      }
      cairo_fill(cr);
    }
  }
  for (int i = 0; i < 24; ++i) {
    // Odd i puts a firefly in the left strip x 2 to 44, even i in the right strip x 276 to 318,
    // both beside the board.
    const Point fly{i % 2 ? dice.roll(2, 44) : dice.roll(276, 318), dice.roll(40, 236)};
    glow(cr, fly, 3, {0xE8FF80, 0.9});
  }
}

void board(cairo_t* cr, const Theme& theme) {
  // Frame: a dark shadow at the sides, then a moulding of two lines that
  // stays clear of the hint line under the board.
  cairo_rectangle(cr, kBoardLeft - 5, kBoardTop - 2, kBoardSize + 10, kBoardSize + 4);
  use_colour(cr, {0x000000, 0.6});
  cairo_fill(cr);
  const std::array<std::uint32_t, 2> moulding = {theme.frame_mid, theme.frame_light};
  for (std::size_t ring = 0; ring < moulding.size(); ++ring) {
    // Ring 0 is inset 2 in frame_mid, ring 1 inset 1 in frame_light; the half-pixel offset puts
    // each one-pixel line on whole pixels. Ring 0's rectangle runs from y 0.5 to 227.5, so its
    // bottom line fills row 227, just above the hint band at 228.
    const double inset = 2 - static_cast<double>(ring);
    cairo_rectangle(cr, kBoardLeft - inset + 0.5, kBoardTop - inset + 0.5,
                    kBoardSize + 2 * inset - 1, kBoardSize + 2 * inset - 1);
    use_colour(cr, {moulding[ring]});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // Engraved cells in a checker pattern.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const double left = kBoardLeft + x * kCell;
      const double top = kBoardTop + y * kCell;
      use_colour(cr, {(x + y) % 2 ? theme.cell_dark : theme.cell_light});
      cairo_rectangle(cr, left, top, kCell, kCell);
      cairo_fill(cr);
      // A faint light line on each cell's top and left, a darker one on its bottom and right.
      use_colour(cr, {0xFFFFFF, 0.06});
      cairo_rectangle(cr, left, top, kCell, 1);
      cairo_rectangle(cr, left, top, 1, kCell);
      cairo_fill(cr);
      use_colour(cr, {0x000000, 0.3});
      cairo_rectangle(cr, left, top + kCell - 1, kCell, 1);
      cairo_rectangle(cr, left + kCell - 1, top, 1, kCell);
      cairo_fill(cr);
    }
  }
}

// A hill rising from the bottom edge at start_x along two curves (control
// points, end point, twice) and down to the bottom-right corner.
void hill(cairo_t* cr, double start_x, const std::array<Point, 6>& curves, Point bottom_right,
          std::uint32_t colour) {
  cairo_move_to(cr, start_x, bottom_right.y);
  // The six points are read three at a time as two control points and an end point, each curve
  // continuing from where the last ended.
  for (std::size_t i = 0; i < curves.size(); i += 3) {
    cairo_curve_to(cr, curves[i].x, curves[i].y, curves[i + 1].x, curves[i + 1].y, curves[i + 2].x,
                   curves[i + 2].y);
  }
  cairo_line_to(cr, bottom_right.x, bottom_right.y);
  cairo_close_path(cr);
  use_colour(cr, {colour});
  cairo_fill(cr);
}

// Dusk over the hills with a castle on the right.
void dusk_landscape(cairo_t* cr, double width, double height) {
  cairo_rectangle(cr, 0, 0, width, height);
  fill_linear(cr, {0, 0}, {0, 170},
              {{0, {0x0A0820}}, {0.45, {0x2A1840}}, {0.8, {0x8A3848}}, {1, {0xE08040}}});
  cairo_new_path(cr);
  Dice dice(23);
  stars(cr, dice, 90, width, 100);
  const Point moon{296, 28};
  full_moon(cr, moon, 11);
  // A dark disc moved 5 right and 3 up covers most of the moon, leaving a crescent on its lower
  // left.
  add_circle(cr, {moon.x + 5, moon.y - 3}, 9.5);
  use_colour(cr, {0x1C1236});
  cairo_fill(cr);
  // Far mountains, the castle's hill, near hills.
  cairo_move_to(cr, 0, 170);
  // Each 20-pixel step adds a peak at x + 10, height 135 ± 12, and a valley at x + 20, 158 ± 6;
  // the path then returns along the bottom edge.
  for (double x = 0; x <= width; x += 20) {
    cairo_line_to(cr, x + 10, 135 + dice.roll(-12, 12));
    cairo_line_to(cr, x + 20, 158 + dice.roll(-6, 6));
  }
  cairo_line_to(cr, width, height);
  cairo_line_to(cr, 0, height);
  cairo_close_path(cr);
  fill_linear(cr, {0, 120}, {0, 180}, {{0, {0x4A2A50}}, {1, {0x24142E}}});
  cairo_new_path(cr);
  hill(cr, 150, {{{190, 170}, {220, 150}, {262, 150}, {290, 150}, {310, 160}, {width, 168}}},
       {width, height}, 0x140C1C);
  // Castle: keep, towers with pointed roofs, lit windows.
  use_colour(cr, {0x140C1C});
  cairo_rectangle(cr, 232, 112, 48, 40);
  cairo_rectangle(cr, 222, 100, 12, 52);
  cairo_rectangle(cr, 278, 104, 12, 48);
  cairo_rectangle(cr, 248, 88, 16, 30);
  cairo_fill(cr);
  add_polygon(cr, {{220, 100}, {228, 82}, {236, 100}});
  add_polygon(cr, {{276, 104}, {284, 86}, {292, 104}});
  add_polygon(cr, {{246, 88}, {256, 64}, {266, 88}});
  cairo_fill(cr);
  use_colour(cr, {0xFFD060});
  for (const Point& window : {Point{226, 108}, Point{282, 112}, Point{254, 96}, Point{240, 124},
                              Point{262, 124}, Point{250, 134}, Point{270, 134}}) {
    cairo_rectangle(cr, window.x, window.y, 2, 3);
  }
  cairo_fill(cr);
  // The near hill starts at the left edge, lower and darker, and is drawn after the castle.
  hill(cr, 0, {{{60, 190}, {120, 200}, {200, 215}, {250, 224}, {290, 215}, {width, 205}}},
       {width, height}, 0x08060C);
  // Mist in the valley.
  cairo_rectangle(cr, 0, 150, width, 40);
  // The mist is clear at y 150 and 190 and thickest, 18%, at 170.
  fill_linear(cr, {0, 150}, {0, 190},
              {{0, {0xC0A0D0, 0}}, {0.5, {0xC0A0D0, 0.18}}, {1, {0xC0A0D0, 0}}});
  cairo_new_path(cr);
}

// The left wing of the title's dragon, its root at x 0 (the middle of the
// title): a leading edge out to the tip, scalloped skin between the
// fingers, gold bones.
void dragon_wing(cairo_t* cr) {
  // The wing is drawn with x running negative from its root; draw_title mirrors it for the right
  // side.
  constexpr Point wrist{-62, 12};
  constexpr std::array<Point, 5> fingers = {
      {{-124, 4}, {-104, 40}, {-80, 34}, {-56, 44}, {-30, 40}}};
  cairo_move_to(cr, 0, 24);
  // The leading edge curves from the root at y 24 out to the first finger at (−124, 4).
  cairo_curve_to(cr, -30, 8, -80, -2, fingers[0].x, fingers[0].y);
  for (std::size_t i = 1; i < fingers.size(); ++i) {
    const Point& from = fingers[i - 1];
    const Point& to = fingers[i];
    // Between each pair of finger tips the control points sit 10 pixels above both, so the skin
    // between them bows upward into a scallop.
    cairo_curve_to(cr, from.x + 6, from.y - 10, to.x - 6, to.y - 10, to.x, to.y);
  }
  cairo_curve_to(cr, -24, 34, -10, 40, 0, 46);
  cairo_close_path(cr);
  outline(cr, {palette::kInk}, 2);
  fill_linear(cr, {0, 0}, {0, 46}, {{0, {0x9A1C1C}}, {1, {0x3A0608}}});
  cairo_new_path(cr);
  // Bones: root to wrist, then a separate subpath from the wrist to each finger tip, all stroked
  // at once.
  cairo_move_to(cr, 0, 24);
  cairo_line_to(cr, wrist.x, wrist.y);
  for (const Point& finger : fingers) {
    cairo_move_to(cr, wrist.x, wrist.y);
    cairo_line_to(cr, finger.x, finger.y);
  }
  use_colour(cr, {palette::kGoldDark});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// Portrait backdrop and frame, with the top rows kept dark for the name
// the battle screen writes over them.
void portrait_backdrop(cairo_t* cr, double width, double height, std::uint32_t tint) {
  cairo_rectangle(cr, 0, 0, width, height);
  // The gradient is centred a little below the middle, at 55% of the height, and reaches 70% of
  // the width.
  fill_radial(cr, {width / 2, height * 0.55}, {width / 2, height * 0.55}, width * 0.7,
              {{0, {tint}}, {1, {0x06040A}}});
  cairo_new_path(cr);
}

void portrait_frame(cairo_t* cr, double width, double height) {
  // Two one-pixel rings on half-pixel coordinates so each covers whole pixels: ink at the edge,
  // gold one pixel in.
  cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
  use_colour(cr, {palette::kInk});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_rectangle(cr, 1.5, 1.5, width - 3, height - 3);
  use_colour(cr, {palette::kGold});
  cairo_stroke(cr);
}

void shoulders(cairo_t* cr, std::uint32_t light, std::uint32_t dark) {
  add_ellipse(cr, {22.5, 50}, 21, 13);
  outline(cr, {palette::kInk}, 1.5);
  fill_linear(cr, {0, 37}, {0, 50}, {{0, {light}}, {1, {dark}}});
  cairo_new_path(cr);
}

// Two small eyes, 2 x 1.5 pixels, their left edges at left and right.
void eyes(cairo_t* cr, double left, double right, double top, std::uint32_t colour) {
  use_colour(cr, {colour});
  cairo_rectangle(cr, left, top, 2, 1.5);
  cairo_rectangle(cr, right, top, 2, 1.5);
  cairo_fill(cr);
}

void gladiator(cairo_t* cr) {
  shoulders(cr, 0x7A5A3A, 0x2A1A0E);
  cairo_rectangle(cr, 18.5, 30, 8, 8);
  use_colour(cr, {0x9A6040});
  cairo_fill(cr);
  for (const double x : {8.0, 37.0}) {
    add_ellipse(cr, {x, 41}, 8, 5.5);
    outline(cr, {palette::kInk}, 1.5);
    fill_radial(cr, {x - 2, 38}, {x, 41}, 7, {{0, {0xF0C070}}, {0.5, {0xB07A30}}, {1, {0x5A3A10}}});
    cairo_new_path(cr);
  }
  // A fan of red bristles across the top of the helmet.
  cairo_move_to(cr, 7, 18);
  // The crest is the area between a curve arching up from (7, 18) to (38, 18) and the straight
  // line that closes it.
  cairo_curve_to(cr, 8, 1, 37, 1, 38, 18);
  cairo_close_path(cr);
  outline(cr, {palette::kInk}, 1.5);
  fill_linear(cr, {0, 4}, {0, 18}, {{0, {0xF85040}}, {1, {0x8A1010}}});
  cairo_new_path(cr);
  for (int i = 1; i < 10; ++i) {
    // Nine bristles fan over the upper half at π + iπ/10 for i = 1 to 9, from radius 5 to 14 about
    // (22.5, 20); i = 5 points straight up, from y 15 to 6.
    const double angle = kPi + i * kPi / 10;
    cairo_move_to(cr, 22.5 + 5 * std::cos(angle), 20 + 5 * std::sin(angle));
    cairo_line_to(cr, 22.5 + 14 * std::cos(angle), 20 + 14 * std::sin(angle));
  }
  use_colour(cr, {0x4A0606, 0.9});
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // The helmet is drawn after the bristles, hiding their inner ends.
  add_rounded_box(cr, 12.5, 15, 20, 21, 8);
  outline(cr, {palette::kInk}, 1.5);
  fill_radial(cr, {17, 19}, {22.5, 25}, 14, {{0, {0xFFE0A0}}, {0.4, {0xC89040}}, {1, {0x5A3A10}}});
  cairo_new_path(cr);
  // A brow band, the T of the visor, the eyes in its shadow, rivets.
  use_colour(cr, {0xFFE8A8, 0.6});
  cairo_rectangle(cr, 13.5, 19, 18, 1);
  cairo_fill(cr);
  use_colour(cr, {0x2A140A});
  // The visor's T: a bar across the eyes, y 22 to 25.5, and a strip down the nose to y 34; the
  // eyes are then drawn inside the bar.
  cairo_rectangle(cr, 15, 22, 15, 3.5);
  cairo_rectangle(cr, 20.5, 22, 4, 12);
  cairo_fill(cr);
  eyes(cr, 17.5, 25.5, 23, 0xFFE8C0);
  use_colour(cr, {0xFFF0C0});
  for (const double x : {15.0, 19.0, 26.0, 30.0}) {
    cairo_rectangle(cr, x, 19.5, 1, 1);
  }
  cairo_fill(cr);
}

void rogue(cairo_t* cr) {
  shoulders(cr, 0x3A3424, 0x120E08);
  // A strap across the chest and the hilt over the shoulder.
  cairo_move_to(cr, 10, 38);
  cairo_line_to(cr, 34, 46);
  use_colour(cr, {0x6A4A2A});
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // Strap and hilt are drawn before the hood, which then overlaps them.
  cairo_rectangle(cr, 35, 28, 2.5, 9);
  use_colour(cr, {0x8A8A9A});
  cairo_fill(cr);
  // The hood, its shadowed opening, a cloth mask and glinting eyes.
  cairo_move_to(cr, 22.5, 11);
  cairo_curve_to(cr, 35, 16, 36, 30, 35, 41);
  cairo_line_to(cr, 10, 41);
  cairo_curve_to(cr, 9, 30, 10, 16, 22.5, 11);
  cairo_close_path(cr);
  outline(cr, {palette::kInk}, 1.5);
  fill_radial(cr, {18, 16}, {22.5, 26}, 18, {{0, {0x5A6A52}}, {0.6, {0x2A3426}}, {1, {0x0E140C}}});
  cairo_new_path(cr);
  add_ellipse(cr, {22.5, 27}, 7.5, 9);
  use_colour(cr, {0x080606});
  cairo_fill(cr);
  cairo_save(cr);
  // The mask is clipped to the same opening and covers it from y 27.5 down, leaving the eyes above
  // it in shadow.
  add_ellipse(cr, {22.5, 27}, 7.5, 9);
  cairo_clip(cr);
  cairo_rectangle(cr, 14, 27.5, 17, 10);
  fill_linear(cr, {0, 27}, {0, 36}, {{0, {0x3A3A44}}, {1, {0x1A1A22}}});
  cairo_new_path(cr);
  cairo_restore(cr);
  for (const double x : {19.5, 25.5}) {
    add_ellipse(cr, {x, 24.5}, 2.2, 1.2);
    use_colour(cr, {0xFFC830, 0.35});
    cairo_fill(cr);
    add_ellipse(cr, {x, 24.5}, 1.2, 0.7);
    use_colour(cr, {0xFFF0A0});
    cairo_fill(cr);
  }
}

void mage(cairo_t* cr) {
  // Long hair behind, the robe with a gold hem, the face.
  add_ellipse(cr, {22.5, 31}, 11.5, 13);
  // The hair comes first so the shoulders and face cover all but its sides.
  fill_linear(cr, {0, 18}, {0, 44}, {{0, {0xC0502A}}, {1, {0x5A1A0A}}});
  cairo_new_path(cr);
  shoulders(cr, 0x7A48B0, 0x24103A);
  add_polygon(cr, {{16, 37}, {22.5, 44}, {29, 37}});
  use_colour(cr, {palette::kGold});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  add_ellipse(cr, {22.5, 28}, 6.5, 7.8);
  outline(cr, {0x5A2A10}, 1);
  fill_radial(cr, {21, 26}, {22.5, 28}, 8.5, {{0, {0xFFE0C0}}, {1, {0xD0905A}}});
  cairo_new_path(cr);
  eyes(cr, 19, 24, 27.5, 0x2A1020);
  use_colour(cr, {0xC83040});
  cairo_rectangle(cr, 21.5, 32, 2, 1);
  cairo_fill(cr);
  // Fringe, then the pointed hat with its brim and a star.
  cairo_move_to(cr, 15.5, 27);
  // The fringe is the crescent between a high arch and a flatter one across the forehead.
  cairo_curve_to(cr, 16, 20, 29, 20, 29.5, 27);
  cairo_curve_to(cr, 26, 23, 20, 23, 15.5, 27);
  fill_linear(cr, {0, 20}, {0, 27}, {{0, {0xD8602E}}, {1, {0x8A2A10}}});
  cairo_new_path(cr);
  // The cone leans right from its base at y 21 to a tip at (31, 5); the brim ellipse drawn next
  // covers its foot.
  cairo_move_to(cr, 13, 21);
  cairo_curve_to(cr, 18, 16, 22, 10, 31, 5);
  cairo_curve_to(cr, 28, 11, 29, 16, 32, 21);
  cairo_close_path(cr);
  outline(cr, {palette::kInk}, 1.5);
  fill_linear(cr, {14, 0}, {32, 0}, {{0, {0x9A60D8}}, {1, {0x3A1860}}});
  cairo_new_path(cr);
  add_ellipse(cr, {22.5, 21.5}, 14, 3);
  outline(cr, {palette::kInk}, 1.5);
  fill_linear(cr, {0, 18}, {0, 25}, {{0, {0x8A50C8}}, {1, {0x2A1048}}});
  cairo_new_path(cr);
  add_star(cr, {24, 14}, 3, 1.3);
  use_colour(cr, {palette::kGoldLight});
  cairo_fill(cr);
}

}  // namespace

void draw_battle_background(cairo_t* cr, const Sketch& sketch) {
  // variant 0 draws the hall with its torches; any other value the forest.
  const Theme& theme = kThemes[static_cast<std::size_t>(sketch.variant)];
  if (sketch.variant == 0) {
    stone_wall(cr, sketch.width, sketch.height);
    // Torches sit left and right of the board, at x 24 and 296; the board drawn later covers any
    // of their glow that reaches it.
    torch(cr, {24, 176});
    torch(cr, {296, 52});
  } else {
    forest(cr, sketch.width, sketch.height);
  }
  board(cr, theme);
  // A dark band under the board for the hint line.
  cairo_rectangle(cr, 0, kBoardTop + kBoardSize + 2, sketch.width, 20);
  fill_linear(cr, {0, kBoardTop + kBoardSize + 2}, {0, kBoardTop + kBoardSize + 23},
              {{0, {0x000000, 0.4}}, {1, {0x000000, 0.8}}});
  cairo_new_path(cr);
}

void draw_menu_background(cairo_t* cr, const Sketch& sketch) {
  dusk_landscape(cr, sketch.width, sketch.height);
}

void draw_menu_overlay(cairo_t* cr, const Sketch& sketch) {
  letter(cr, "ORBRAND", sketch.width / 2.0, 62, 42, sketch.width - 80, Face::serif,
         palette::kGoldLight, palette::kGoldDark, 4);
  use_colour(cr, {palette::kGold});
  // A gold rule under the title, 70 pixels in from each side, with a red diamond at x 160.
  cairo_rectangle(cr, 70, 74, sketch.width - 140, 1);
  cairo_fill(cr);
  add_polygon(cr, {{160, 70}, {164, 74.5}, {160, 79}, {156, 74.5}});
  outline(cr, {palette::kInk}, 1);
  use_colour(cr, {0xD02030});
  cairo_fill(cr);
  letter(cr, "A Battle of Orbs and Spells", sketch.width / 2.0, 92, 11, sketch.width - 40,
         Face::serif, 0xFFFFFF, 0xC8C0D8, 2);
  // The panel behind the menu list.
  add_rounded_box(cr, -10, 102, 200, 150, 10);
  // The panel starts at x −10, so its left edge and corners lie off the picture; gold stroked 2
  // wide over ink 4 wide leaves one pixel of ink each side.
  use_colour(cr, {palette::kNight, 0.82});
  cairo_fill_preserve(cr);
  use_colour(cr, {palette::kInk});
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  use_colour(cr, {palette::kGold});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  use_colour(cr, {palette::kGoldDark});
  cairo_rectangle(cr, 8, 124, 170, 1);
  cairo_rectangle(cr, 8, 214, 170, 1);
  cairo_fill(cr);
}

void draw_splash(cairo_t* cr, const Sketch& sketch) {
  const Point centre{sketch.width / 2.0, 100};
  cairo_rectangle(cr, 0, 0, sketch.width, sketch.height);
  fill_radial(cr, centre, centre, 200, {{0, {0x3A2458}}, {0.6, {0x140C24}}, {1, {0x040208}}});
  cairo_new_path(cr);
  glow(cr, centre, 40, {0xFFC060, 0.5});
  // The seven pieces in a ring round a glowing star.
  constexpr std::array pieces = {Piece::red,   Piece::ring, Piece::green, Piece::skull,
                                 Piece::white, Piece::blue, Piece::black};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Seven pieces a seventh of a turn apart, the first straight above the centre.
    const double angle = -kPi / 2 + static_cast<double>(i) * 2 * kPi / pieces.size();
    cairo_save(cr);
    // The 28-pixel pieces are scaled to 36, so moving 18 up and left centres each on its ring
    // point: the first lands with its top-left at (centre.x − 18, 16).
    cairo_translate(cr, centre.x + 66 * std::cos(angle) - 18, centre.y + 66 * std::sin(angle) - 18);
    cairo_scale(cr, 36 / 28.0, 36 / 28.0);
    // draw_piece still sees its own 28-by-28 sketch; the orbs among these pass through its default
    // case.
    draw_piece(cr, {28, 28, static_cast<int>(pieces[i]), {}});
    cairo_restore(cr);
  }
  add_star(cr, centre, 24, 10);
  outline(cr, {palette::kInk}, 2);
  fill_linear(cr, {0, centre.y - 24}, {0, centre.y + 24},
              {{0, {palette::kGoldLight}}, {1, {palette::kGoldDark}}});
  cairo_new_path(cr);
  letter(cr, "ORBRAND", centre.x, 210, 34, sketch.width - 40, Face::serif, palette::kGoldLight,
         palette::kGoldDark, 3);
  letter(cr, "Match three. Cast spells. Win gold.", centre.x, 230, 10, sketch.width - 40,
         Face::sans, 0xFFFFFF, 0xC0B8D0, 1.5);
}

void draw_title(cairo_t* cr, const Sketch& sketch) {
  const double middle = sketch.width / 2.0;
  // A dragon's wings spread behind the name, its horned head above it.
  for (const double side : {-1.0, 1.0}) {
    // side −1 flips x about the middle, turning the left wing into the right one.
    cairo_save(cr);
    cairo_translate(cr, middle, 0);
    cairo_scale(cr, side, 1);
    dragon_wing(cr);
    cairo_restore(cr);
  }
  // Horns and head go into one path, so one outline and one gradient cover both.
  add_polygon(cr, {{middle - 6, 10},
                   {middle - 11, 0},
                   {middle - 2, 7},
                   {middle + 2, 7},
                   {middle + 11, 0},
                   {middle + 6, 10}});
  add_ellipse(cr, {middle, 13}, 7, 6);
  outline(cr, {palette::kInk}, 2);
  fill_linear(cr, {0, 0}, {0, 19}, {{0, {0xC83028}}, {1, {0x5A0C0C}}});
  cairo_new_path(cr);
  eyes(cr, middle - 4, middle + 2, 12, 0xFFD040);
  letter(cr, "ORBRAND", middle, sketch.height / 2.0 + 17, 50, sketch.width - 60, Face::serif,
         palette::kGoldLight, palette::kGoldDark, 4);
}

void draw_portrait(cairo_t* cr, const Sketch& sketch) {
  constexpr std::array<std::uint32_t, 3> tints = {0x5A3A30, 0x2A3A2A, 0x3A2A5A};
  // variant picks both the tint and the figure: 0 gladiator, 1 rogue, 2 mage.
  portrait_backdrop(cr, sketch.width, sketch.height,
                    tints[static_cast<std::size_t>(sketch.variant)]);
  switch (sketch.variant) {
    case 0:
      gladiator(cr);
      break;
    case 1:
      rogue(cr);
      break;
    default:
      mage(cr);
      break;
  }
  // The frame goes on last, over the edges of the figure.
  portrait_frame(cr, sketch.width, sketch.height);
}

}  // namespace orbrand::art
