// Board pieces and the small pictures around the board.
#include <algorithm>
#include <array>
#include <cmath>

#include "art.h"
#include "canvas.h"
#include "pixel_font.h"
#include "symbols.h"

namespace orbrand::art {
namespace {

// A glass orb: soft shadow, shaded body, rim light and a highlight.
void sphere(cairo_t* cr, Point centre, double radius, const Shades& shades) {
  // The shadow is the same circle moved 0.8 right and 1.2 down, filled before the body so only a
  // sliver shows past its lower-right edge.
  add_circle(cr, {centre.x + 0.8, centre.y + 1.2}, radius);
  use_colour(cr, {palette::kInk, 0.45});
  cairo_fill(cr);
  add_circle(cr, centre, radius);
  // The gradient's focus sits up and left of centre by 0.35 and 0.45 of the radius, so the light
  // shade lands top-left and the dark one at the lower-right rim.
  fill_radial(cr, {centre.x - radius * 0.35, centre.y - radius * 0.45}, centre, radius * 1.05,
              {{0, {shades.light}}, {0.55, {shades.mid}}, {1, {shades.dark}}});
  outline(cr, {palette::kInk}, 1);
  // Cleared so the arc starts a fresh path; cairo_arc joins any current point to the arc's start
  // with a straight line.
  cairo_new_path(cr);
  // Cairo angles grow clockwise on screen, so 0.15π to 0.85π runs along the bottom of the orb, two
  // pixels inside its edge, as a rim light.
  cairo_arc(cr, centre.x, centre.y, radius - 2, 0.15 * kPi, 0.85 * kPi);
  use_colour(cr, {shades.light, 0.45});
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // For a radius of 12.5 the highlight is about 3.8 by 2.3 pixels, up and left of centre.
  add_ellipse(cr, {centre.x - radius * 0.36, centre.y - radius * 0.5}, radius * 0.3, radius * 0.18);
  use_colour(cr, {0xFFFFFF, 0.8});
  cairo_fill(cr);
}

void mana_orb(cairo_t* cr, Mana colour, Point centre, double radius) {
  const Shades& shades = mana_shades(colour);
  sphere(cr, centre, radius, shades);
  draw_mana_symbol(cr, colour, centre, radius * 0.62);
}

void skull(cairo_t* cr) {
  const Point centre{14, 14};
  add_circle(cr, centre, 13.5);
  fill_radial(cr, centre, centre, 13.5,
              {{0, {0xC01818, 0.75}}, {0.6, {0x801010, 0.45}}, {1, {0x400808, 0}}});
  cairo_new_path(cr);
  // The dome and jaw are given in units of 11.5 pixels about (14, 14): the dome is centred near
  // (14, 11.7) with a radius of about 9, and the jaw spans x 8.7 to 19.3 and y 16.9 to 24.7.
  cairo_save(cr);
  cairo_translate(cr, 14, 14);
  cairo_scale(cr, 11.5, 11.5);
  add_circle(cr, {0, -0.2}, 0.78);
  add_rounded_box(cr, -0.46, 0.25, 0.92, 0.68, 0.16);
  // Restored before outlining, because cairo reads the line width in the user space current at
  // stroke time; stroking inside the scale would make the outline 11.5 times wider.
  cairo_restore(cr);
  outline(cr, {palette::kInk}, 2);
  fill_linear(cr, {0, 4}, {0, 25}, {{0, {0xFFFBEA}}, {0.6, {0xE6DCC0}}, {1, {0xA89C7C}}});
  cairo_new_path(cr);
  use_colour(cr, {0x1A0808});
  add_ellipse(cr, {10.3, 13}, 2.7, 3);
  add_ellipse(cr, {17.7, 13}, 2.7, 3);
  add_polygon(cr, {{14, 16.2}, {12.6, 19}, {15.4, 19}});
  cairo_fill(cr);
  use_colour(cr, {0xFF3020, 0.9});
  add_circle(cr, {10.6, 13.4}, 0.9);
  add_circle(cr, {17.4, 13.4}, 0.9);
  cairo_fill(cr);
  use_colour(cr, {0x3A2C1C});
  cairo_set_line_width(cr, 1);
  for (double x : {11.5, 14.0, 16.5}) {
    cairo_move_to(cr, x, 21.5);
    cairo_line_to(cr, x, 24.5);
  }
  cairo_stroke(cr);
}

void ring(cairo_t* cr) {
  // The shadow copy of the band, half a pixel right and 0.8 down, is stroked first so the band
  // covers most of it.
  add_ellipse(cr, {14.5, 17.3}, 9.2, 8.2);
  use_colour(cr, {palette::kInk, 0.4});
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  add_ellipse(cr, {14, 16.5}, 9.2, 8.2);
  use_colour(cr, {palette::kInk});
  cairo_set_line_width(cr, 6);
  // Ink 6 wide, then gold 4 wide on the preserved path, leaves a one-pixel ink edge on each side
  // of the band.
  cairo_stroke_preserve(cr);
  cairo_pattern_t* gold = cairo_pattern_create_linear(5, 8, 23, 25);
  cairo_pattern_add_color_stop_rgb(gold, 0, 1, 0.96, 0.7);
  cairo_pattern_add_color_stop_rgb(gold, 0.45, 0.93, 0.72, 0.2);
  cairo_pattern_add_color_stop_rgb(gold, 1, 0.5, 0.3, 0.05);
  cairo_set_source(cr, gold);
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  cairo_pattern_destroy(gold);
  use_colour(cr, {0xFFF6C8, 0.8});
  cairo_set_line_width(cr, 1);
  cairo_new_path(cr);
  // A thin light arc from 1.05π to 1.45π catches the band's upper-left.
  cairo_arc(cr, 14, 16.5, 9.2, 1.05 * kPi, 1.45 * kPi);
  cairo_stroke(cr);
  // The set stone on top of the band.
  add_polygon(cr, {{14, 2.5}, {18.5, 7}, {14, 11.5}, {9.5, 7}});
  outline(cr, {palette::kInk}, 1.5);
  fill_linear(cr, {10, 3}, {18, 11}, {{0, {0xE0FFFF}}, {0.5, {0x40C8E8}}, {1, {0x10507A}}});
  cairo_new_path(cr);
  add_star(cr, {20.5, 4}, 3, 0.8, 4);
  use_colour(cr, {0xFFFFFF});
  cairo_fill(cr);
}

void chest(cairo_t* cr, bool open) {
  add_rounded_box(cr, 3.5, 13.5, 22, 12, 1.5);
  use_colour(cr, {palette::kInk, 0.4});
  cairo_fill(cr);
  if (open) {
    // The lid stands open behind the box, then the heap of gold.
    add_polygon(cr, {{4, 12}, {6, 4}, {22, 4}, {24, 12}});
    outline(cr, {palette::kInk}, 2);
    fill_linear(cr, {0, 4}, {0, 12}, {{0, {0x5A3014}}, {1, {0x2E160A}}});
    cairo_new_path(cr);
    // The glow and coins come before the box front, which starts at y 13 and so hides the lower
    // parts of the lowest coins.
    glow(cr, {14, 12}, 9.5, {0xFFF0A0, 0.9});
    for (const Point& coin : {Point{9, 12}, Point{13, 10.5}, Point{17.5, 11.5}, Point{11, 13},
                              Point{15.5, 13}, Point{19.5, 13.5}, Point{7, 14}}) {
      add_ellipse(cr, coin, 2.6, 1.8);
      outline(cr, {0x6A4008}, 1);
      fill_linear(cr, {0, coin.y - 2}, {0, coin.y + 2}, {{0, {0xFFF4A0}}, {1, {0xE0A020}}});
      cairo_new_path(cr);
    }
  } else {
    add_rounded_box(cr, 3, 4, 22, 10, 4);
    outline(cr, {palette::kInk}, 2);
    fill_linear(cr, {0, 4}, {0, 14}, {{0, {0xB0703A}}, {1, {0x6A3A18}}});
    cairo_new_path(cr);
  }
  cairo_rectangle(cr, 3, 13, 22, 12);
  outline(cr, {palette::kInk}, 2);
  fill_linear(cr, {0, 13}, {0, 25}, {{0, {0x9A5A28}}, {1, {0x4E2A10}}});
  cairo_new_path(cr);
  // Gold bands and the lock.
  use_colour(cr, {palette::kGold});
  // Closed, the bands run 20 pixels from y 4.5 over lid and box; open, they cover only the box
  // front from y 13.
  cairo_rectangle(cr, 6, open ? 13 : 4.5, 2, open ? 11.5 : 20);
  cairo_rectangle(cr, 20, open ? 13 : 4.5, 2, open ? 11.5 : 20);
  cairo_rectangle(cr, 3.5, 13, 21, 1.5);
  cairo_fill(cr);
  // The lock sits at y 14.5 when open, on the box front alone, and at 11 when closed, across the
  // lid's lower edge; the keyhole is 2.5 pixels below the lock's top in both cases.
  add_rounded_box(cr, 11.5, open ? 14.5 : 11, 5, 6, 1);
  outline(cr, {palette::kInk}, 1);
  fill_linear(cr, {0, 11}, {0, 20}, {{0, {palette::kGoldLight}}, {1, {palette::kGoldDark}}});
  cairo_new_path(cr);
  use_colour(cr, {palette::kInk});
  cairo_rectangle(cr, 13.5, open ? 17 : 13.5, 1, 2);
  cairo_fill(cr);
  if (open) {
    use_colour(cr, {0xFFFFFF});
    add_star(cr, {23, 4}, 3.5, 0.8, 4);
    add_star(cr, {5, 7}, 2.5, 0.6, 4);
    cairo_fill(cr);
  }
}

// The outline of a potion flask: round body, neck.
void add_flask(cairo_t* cr, double inset) {
  // The body circle has centre (9, 19.5) and radius 7.5, so it runs from y 12 to 27; inset shrinks
  // the circle and narrows the neck alike, which draw_mana_flask uses to clip the liquid one pixel
  // inside the glass.
  add_circle(cr, {9, 19.5}, 7.5 - inset);
  cairo_rectangle(cr, 6 + inset, 6 + inset, 6 - 2 * inset, 8);
}

}  // namespace

void draw_piece(cairo_t* cr, const Sketch& sketch) {
  // Skull, ring and both chests have their own drawings; every other variant number is passed on
  // unchanged as a Mana value and drawn as an orb.
  const auto piece = static_cast<Piece>(sketch.variant);
  switch (piece) {
    case Piece::skull:
      skull(cr);
      return;
    case Piece::ring:
      ring(cr);
      return;
    case Piece::chest:
    case Piece::open_chest:
      chest(cr, piece == Piece::open_chest);
      return;
    default:
      // Centre 13.5 plus radius 12.5 plus the 1.2-pixel shadow offset reaches 27.2, inside a
      // 28-pixel square.
      mana_orb(cr, static_cast<Mana>(sketch.variant), {13.5, 13.5}, 12.5);
  }
}

void draw_mana_flask(cairo_t* cr, const Sketch& sketch) {
  // The variant packs colour times 8 plus a fill value: 0 to 4 give the liquid level, 5 to 7 a
  // full flask with a sparkle. For example 21 is colour 2, fill value 5, so level 4 and the star.
  const auto colour = static_cast<Mana>(sketch.variant / 8);
  const int level = std::min(sketch.variant % 8, 4);
  const Shades& shades = mana_shades(colour);
  add_flask(cr, 0);
  outline(cr, {palette::kInk}, 2);
  use_colour(cr, {0x8A98B8, 0.35});
  cairo_fill(cr);
  if (level > 0) {
    // Where the liquid stands per level: each step shows clearly in the
    // round body, the last one fills the neck.
    constexpr std::array<double, 5> kSurface = {27, 23.5, 19.5, 14.5, 7};
    cairo_save(cr);
    add_flask(cr, 1);
    // The clip keeps the oversized liquid rectangle inside the glass; cairo_restore lifts it again
    // before the cork.
    cairo_clip(cr);
    // Level 0 never reaches here, so entry 0 (27, the body's bottom) goes unread; level 2 puts the
    // surface at y 19.5, the body's middle.
    const double surface = kSurface[static_cast<std::size_t>(level)];
    cairo_rectangle(cr, 0, surface, 25, 28);
    fill_linear(cr, {3, 0}, {16, 0},
                {{0, {shades.light}}, {0.55, {shades.mid}}, {1, {shades.dark}}});
    cairo_new_path(cr);
    use_colour(cr, {0xFFFFFF, 0.6});
    cairo_rectangle(cr, 0, surface, 25, 1);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Cork and the glint on the glass.
  add_rounded_box(cr, 5, 2, 8, 4.5, 1);
  outline(cr, {palette::kInk}, 1);
  fill_linear(cr, {0, 2}, {0, 6.5}, {{0, {0xC89060}}, {1, {0x6A4020}}});
  cairo_new_path(cr);
  cairo_arc(cr, 9, 19.5, 5.3, 1.05 * kPi, 1.4 * kPi);
  use_colour(cr, {0xFFFFFF, 0.75});
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  draw_mana_symbol(cr, colour, {9, 20.5}, 3.6);
  if (sketch.variant % 8 > 4) {
    use_colour(cr, {0xFFFFFF});
    add_star(cr, {19, 12}, 4, 1, 4);
    cairo_fill(cr);
  }
}

void draw_mana_badge(cairo_t* cr, const Sketch& sketch) {
  const auto colour = static_cast<Mana>(sketch.variant);
  // The orb fills the left of the badge; the text is then written straight into the target
  // surface's pixels.
  mana_orb(cr, colour, {7, 10.5}, 6.5);
  PixelAccess pixels(cairo_get_target(cr));
  // The light shade is unpacked as 0xRRGGBB into opaque 8-bit channels, so 0x40C8E8 becomes (64,
  // 200, 232).
  const std::uint32_t tint = mana_shades(colour).light;
  const Rgba ink{static_cast<std::uint8_t>(tint >> 16), static_cast<std::uint8_t>(tint >> 8),
                 static_cast<std::uint8_t>(tint), 255};
  // A dark copy one pixel right and down, then the tinted text over it, gives a drop shadow.
  draw_pixel_text(pixels, 15, 7, sketch.text, {16, 10, 6, 255});
  draw_pixel_text(pixels, 14, 6, sketch.text, ink);
}

void draw_hit_point_bar(cairo_t* cr, const Sketch& sketch) {
  add_rounded_box(cr, 0, 0, sketch.width, sketch.height, 2);
  use_colour(cr, {palette::kInk});
  cairo_fill(cr);
  cairo_rectangle(cr, 1, 1, sketch.width - 2, sketch.height - 2);
  use_colour(cr, {0x3A0E0E});
  cairo_fill(cr);
  // Full health is green, the last tenth red.
  const double health = (sketch.variant - 1) / 9.0;
  const double red = health < 0.5 ? 1.0 : 1.0 - (health - 0.5) * 1.6;
  const double green = health < 0.5 ? 0.25 + health * 1.3 : 0.9;
  // The bar is variant tenths of the inner width: with 50 inner pixels, variant 3 fills 15.
  const double fill = (sketch.width - 2) * sketch.variant / 10.0;
  cairo_rectangle(cr, 1, 1, fill, sketch.height - 2);
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 1, 0, sketch.height - 1);
  cairo_pattern_add_color_stop_rgb(pattern, 0, std::min(1.0, red + 0.35),
                                   std::min(1.0, green + 0.35), 0.5);
  cairo_pattern_add_color_stop_rgb(pattern, 1, red * 0.6, green * 0.6, 0.05);
  cairo_set_source(cr, pattern);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

void draw_board_cursor(cairo_t* cr, const Sketch& sketch) {
  // variant 1 draws the enemy cursor in red with triangular corners; any other value the player's
  // gold one with diamond corners.
  const bool enemy = sketch.variant == 1;
  const std::uint32_t light = enemy ? 0xFF8A70 : palette::kGoldLight;
  const std::uint32_t mid = enemy ? 0xD02020 : palette::kGold;
  // The cell under the cursor spans x 9-37 and y 8-36.
  add_rounded_box(cr, 6.5, 5.5, 33, 33, 5);
  use_colour(cr, {mid, 0.3});
  cairo_set_line_width(cr, 7);
  cairo_stroke_preserve(cr);
  outline(cr, {palette::kInk}, 4);
  use_colour(cr, {mid});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (const Point& corner :
       {Point{6.5, 5.5}, Point{39.5, 5.5}, Point{6.5, 38.5}, Point{39.5, 38.5}}) {
    if (enemy) {
      // The box's middle is (23, 22), so dx and dy point from each corner inward; the triangle's
      // first point lies 3 pixels outward on the diagonal and the other two 7 pixels inward along
      // the edges.
      const double dx = corner.x < 23 ? 1 : -1;
      const double dy = corner.y < 22 ? 1 : -1;
      add_polygon(cr, {{corner.x - dx * 3, corner.y - dy * 3},
                       {corner.x + dx * 7, corner.y},
                       {corner.x, corner.y + dy * 7}});
    } else {
      add_polygon(cr, {{corner.x, corner.y - 4.5},
                       {corner.x + 4.5, corner.y},
                       {corner.x, corner.y + 4.5},
                       {corner.x - 4.5, corner.y}});
    }
    outline(cr, {palette::kInk}, 1.5);
    fill_linear(cr, {corner.x - 4, corner.y - 4}, {corner.x + 4, corner.y + 4},
                {{0, {light}}, {1, {mid}}});
    cairo_new_path(cr);
  }
}

void draw_dagger(cairo_t* cr, const Sketch&) {
  add_polygon(cr, {{1, 8.5}, {5, 6}, {13, 6}, {13, 11}, {5, 11}});
  outline(cr, {palette::kInk}, 1.5);
  fill_linear(cr, {0, 6}, {0, 11}, {{0, {0xFFFFFF}}, {0.45, {0xC8D0E0}}, {1, {0x5A6478}}});
  cairo_new_path(cr);
  use_colour(cr, {0x7A849A});
  cairo_rectangle(cr, 5, 8, 8, 1);
  cairo_fill(cr);
  add_rounded_box(cr, 12.5, 2.5, 3, 12, 1.2);
  outline(cr, {palette::kInk}, 1.5);
  fill_linear(cr, {12, 0}, {16, 0}, {{0, {palette::kGoldLight}}, {1, {palette::kGoldDark}}});
  cairo_new_path(cr);
  cairo_rectangle(cr, 15.5, 6.5, 4.5, 4);
  outline(cr, {palette::kInk}, 1.5);
  fill_linear(cr, {0, 6}, {0, 11}, {{0, {0xA04830}}, {1, {0x4A1A10}}});
  cairo_new_path(cr);
  add_circle(cr, {21, 8.5}, 1.8);
  outline(cr, {palette::kInk}, 1.2);
  use_colour(cr, {palette::kGold});
  cairo_fill(cr);
}

void draw_brown_tile(cairo_t* cr, const Sketch& sketch) {
  cairo_rectangle(cr, 0, 0, sketch.width, sketch.height);
  fill_linear(cr, {0, 0}, {28, 28}, {{0, {0x8A6038}}, {1, {0x4E3218}}});
  cairo_new_path(cr);
  // A fixed seed gives the same 40 specks on every run.
  Dice dice(29);
  for (int i = 0; i < 40; ++i) {
    // Each speck is dark or light with even odds, and is floored to whole pixels so it fills
    // exactly one pixel.
    use_colour(cr, {dice.roll(0, 1) < 0.5 ? 0x3A2410u : 0xA07848u, 0.6});
    const Point speck = dice.roll_point({2, 2}, {sketch.width - 2.0, sketch.height - 2.0});
    cairo_rectangle(cr, std::floor(speck.x), std::floor(speck.y), 1, 1);
    cairo_fill(cr);
  }
  // The dark bottom and right edges are filled after the light ones, so they win at the top-right
  // and bottom-left corners.
  use_colour(cr, {0xC09060});
  cairo_rectangle(cr, 0, 0, sketch.width, 1);
  cairo_rectangle(cr, 0, 0, 1, sketch.height);
  cairo_fill(cr);
  use_colour(cr, {0x2A180A});
  cairo_rectangle(cr, 0, sketch.height - 1, sketch.width, 1);
  cairo_rectangle(cr, sketch.width - 1, 0, 1, sketch.height);
  cairo_fill(cr);
}

}  // namespace orbrand::art
