/*
 * Draws one mana symbol per colour with cairo. Each colour's outline is first built as a path in a
 * unit box around the origin, under a transform that moves it to the centre and scales it by size.
 * The transform is then restored, and the path is outlined and filled with a vertical gradient
 * taken from the colour's row in kShades. Green then gets a vein line and white an inner disc on
 * top.
 */
#include "symbols.h"

#include <array>
#include <cmath>

namespace orbrand::art {
namespace {

// Symbol outlines in a unit box around the origin.
void add_flame(cairo_t* cr) {
  cairo_move_to(cr, 0, 0.9);
  cairo_curve_to(cr, -0.7, 0.9, -0.8, 0.2, -0.42, -0.28);
  cairo_curve_to(cr, -0.36, 0.0, -0.22, 0.12, -0.14, 0.12);
  cairo_curve_to(cr, -0.28, -0.38, 0.0, -0.72, 0.18, -1.0);
  cairo_curve_to(cr, 0.22, -0.56, 0.74, -0.3, 0.7, 0.3);
  cairo_curve_to(cr, 0.66, 0.68, 0.36, 0.9, 0, 0.9);
  cairo_close_path(cr);
}

void add_leaf(cairo_t* cr) {
  cairo_move_to(cr, -0.72, 0.78);
  cairo_curve_to(cr, -0.86, -0.2, -0.12, -0.86, 0.8, -0.82);
  cairo_curve_to(cr, 0.76, 0.08, 0.22, 0.84, -0.72, 0.78);
  cairo_close_path(cr);
}

void add_drop(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.98);
  cairo_curve_to(cr, 0.18, -0.5, 0.7, -0.08, 0.7, 0.32);
  cairo_curve_to(cr, 0.7, 0.72, 0.38, 0.92, 0, 0.92);
  cairo_curve_to(cr, -0.38, 0.92, -0.7, 0.72, -0.7, 0.32);
  cairo_curve_to(cr, -0.7, -0.08, -0.18, -0.5, 0, -0.98);
  cairo_close_path(cr);
}

// A crescent: the outer disc less a disc shifted to the upper right.
void add_moon(cairo_t* cr) {
  // The crescent's outline is made from where the two circles cross.
  constexpr double outer = 0.82;
  constexpr double inner = 0.68;
  constexpr Point shift{0.36, -0.26};
  const double distance = std::hypot(shift.x, shift.y);
  // This is the distance from the origin, along the axis, to the chord through both crossings,
  // found by the law of cosines. With shift (0.36, -0.26), distance ≈ 0.444, so along ≈ (0.197 +
  // 0.672 - 0.462) / 0.888 ≈ 0.459 and half_chord ≈ 0.680.
  const double along = (distance * distance + outer * outer - inner * inner) / (2 * distance);
  const double half_chord = std::sqrt(outer * outer - along * along);
  const double axis = std::atan2(shift.y, shift.x);
  const double outer_span = std::atan2(half_chord, along);
  const double inner_span = std::atan2(half_chord, along - distance);
  // Starts a new sub-path so the arc is not joined by a line from any earlier current point.
  cairo_new_sub_path(cr);
  // Adding 2π makes the outer arc go the long way round, away from the shifted disc.
  cairo_arc(cr, 0, 0, outer, axis + outer_span, axis - outer_span + 2 * kPi);
  // This runs back against the turn along the inner circle, across the side nearer the origin,
  // which cuts out the bite.
  cairo_arc_negative(cr, shift.x, shift.y, inner, axis - inner_span, axis + inner_span);
  cairo_close_path(cr);
}

constexpr std::array<Shades, 5> kShades = {{
    {0xB89AD8, 0x40305A, 0x0C0816, 0xF0E4FF, 0x7A60A0},  // black
    {0x9AD8FF, 0x2262D8, 0x081A5E, 0xF0FAFF, 0x80B8F0},  // blue
    {0xFFFFFF, 0xE2DAC4, 0x8A806A, 0xFFD040, 0xE07810},  // white
    {0xFFA080, 0xD82818, 0x5A0808, 0xFFF080, 0xFF8020},  // red
    {0xB0F088, 0x2E9A30, 0x0A3A10, 0xF0FFC0, 0x98D860},  // green
}};

}  // namespace

const Shades& mana_shades(Mana colour) {
  // The table is indexed by the enum's numeric value, so kShades' rows must follow Mana's order.
  return kShades[static_cast<std::size_t>(colour)];
}

void draw_mana_symbol(cairo_t* cr, Mana colour, Point centre, double size) {
  const Shades& shades = mana_shades(colour);
  cairo_save(cr);
  cairo_translate(cr, centre.x, centre.y);
  cairo_scale(cr, size, size);
  switch (colour) {
    case Mana::red:
      add_flame(cr);
      break;
    case Mana::green:
      add_leaf(cr);
      break;
    case Mana::blue:
      add_drop(cr);
      break;
    case Mana::black:
      add_moon(cr);
      break;
    case Mana::white:
      add_star(cr, {0, 0}, 1.0, 0.52, 8);
      break;
  }
  // The path keeps its placement after the restore. Line widths and gradient points after this
  // line are in the caller's units, not scaled by size.
  cairo_restore(cr);
  const double line = size > 5 ? 1.4 : 1.0;
  outline(cr, {palette::kInk}, line);
  fill_linear(cr, {0, centre.y - size}, {0, centre.y + size},
              {{0, {shades.symbol_light}}, {1, {shades.symbol_dark}}});
  // Clears what is left of the symbol's path so the vein or disc below does not join it.
  cairo_new_path(cr);
  if (colour == Mana::green) {
    // The leaf's middle vein.
    cairo_move_to(cr, centre.x - 0.6 * size, centre.y + 0.66 * size);
    cairo_line_to(cr, centre.x + 0.45 * size, centre.y - 0.45 * size);
    use_colour(cr, {0x2A6A18});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  if (colour == Mana::white) {
    add_circle(cr, centre, 0.42 * size);
    outline(cr, {0xB05008}, 1);
    use_colour(cr, {0xFFF4B0});
    cairo_fill(cr);
  }
}

}  // namespace orbrand::art
