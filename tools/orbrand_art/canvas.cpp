/*
 * Implements the shared drawing helpers on top of cairo. Colours given as 0xRRGGBB plus an opacity
 * are split into channels for cairo. The gradient fills and shape builders add to or paint the
 * current path, and lettering shrinks text to fit before outlining and filling it. The fill and
 * outline helpers keep the path, so callers clear it with cairo_new_path when done, and each shape
 * builder starts a new sub-path so several shapes can share one fill. Dice is a small repeatable
 * generator, and PixelAccess and the two alpha passes edit image pixels directly between a flush
 * and a dirty mark.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace orbrand::art {
namespace {

// Picks one 8-bit channel out of 0xRRGGBB by its shift (16 red, 8 green, 0 blue) and scales it to
// 0..1, so 0x80 gives about 0.502.
double channel(std::uint32_t rgb, int shift) {
  return ((rgb >> shift) & 0xFFu) / 255.0;
}

// Adds every stop to the pattern, sets it as the source and fills while keeping the path.
// Destroying the pattern here only drops this function's reference, since cairo holds its own
// while the pattern is the source, so callers never free it.
void fill_with(cairo_t* cr, cairo_pattern_t* pattern, std::initializer_list<Stop> stops) {
  for (const Stop& stop : stops) {
    cairo_pattern_add_color_stop_rgba(pattern, stop.offset, channel(stop.colour.rgb, 16),
                                      channel(stop.colour.rgb, 8), channel(stop.colour.rgb, 0),
                                      stop.colour.alpha);
  }
  cairo_set_source(cr, pattern);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pattern);
}

}  // namespace

void use_colour(cairo_t* cr, Colour colour) {
  cairo_set_source_rgba(cr, channel(colour.rgb, 16), channel(colour.rgb, 8), channel(colour.rgb, 0),
                        colour.alpha);
}

void fill_linear(cairo_t* cr, Point from, Point to, std::initializer_list<Stop> stops) {
  fill_with(cr, cairo_pattern_create_linear(from.x, from.y, to.x, to.y), stops);
}

void fill_radial(cairo_t* cr, Point focus, Point centre, double radius,
                 std::initializer_list<Stop> stops) {
  fill_with(cr, cairo_pattern_create_radial(focus.x, focus.y, 0, centre.x, centre.y, radius),
            stops);
}

void glow(cairo_t* cr, Point centre, double radius, Colour colour) {
  add_circle(cr, centre, radius);
  fill_radial(cr, centre, centre, radius, {{0, colour}, {1, {colour.rgb, 0}}});
  cairo_new_path(cr);
}

void outline(cairo_t* cr, Colour colour, double width) {
  use_colour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
}

void add_circle(cairo_t* cr, Point centre, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * kPi);
}

// The scale turns the unit circle into the ellipse while the arc is added. The path stays in
// device space, so restoring only the matrix (not the whole state) leaves the shape elliptical,
// and later line widths are not stretched.
void add_ellipse(cairo_t* cr, Point centre, double radius_x, double radius_y) {
  cairo_matrix_t saved;
  cairo_get_matrix(cr, &saved);
  cairo_translate(cr, centre.x, centre.y);
  cairo_scale(cr, radius_x, radius_y);
  add_circle(cr, {0, 0}, 1);
  cairo_set_matrix(cr, &saved);
}

void add_polygon(cairo_t* cr, std::initializer_list<Point> points) {
  cairo_new_sub_path(cr);
  for (const Point& point : points) {
    cairo_line_to(cr, point.x, point.y);
  }
  cairo_close_path(cr);
}

// The four corner arcs run clockwise from the left end of the top-left corner. Cairo joins each
// arc to the one before it with a straight line, and those lines form the straight edges.
void add_rounded_box(cairo_t* cr, double x, double y, double width, double height, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + radius, y + radius, radius, kPi, 1.5 * kPi);
  cairo_arc(cr, x + width - radius, y + radius, radius, 1.5 * kPi, 2 * kPi);
  cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, 0.5 * kPi);
  cairo_arc(cr, x + radius, y + height - radius, radius, 0.5 * kPi, kPi);
  cairo_close_path(cr);
}

void add_star(cairo_t* cr, Point centre, double outer, double inner, int points) {
  cairo_new_sub_path(cr);
  // Alternates outer and inner vertices, 2 * points of them, pi / points apart. For 5 points that
  // is ten vertices 36 degrees apart, the first at -90 degrees, which is straight up because y
  // grows downwards.
  for (int i = 0; i < 2 * points; ++i) {
    const double angle = -kPi / 2 + i * kPi / points;
    const double radius = i % 2 == 0 ? outer : inner;
    cairo_line_to(cr, centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
  }
  cairo_close_path(cr);
}

double letter(cairo_t* cr, const char* text, double x, double baseline, double size,
              double max_width, Face face, std::uint32_t top, std::uint32_t bottom,
              double outline_width) {
  // The save and restore keep the font choice and size local to this call.
  cairo_save(cr);
  cairo_select_font_face(cr, face == Face::serif ? "DejaVu Serif" : "DejaVu Sans",
                         CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_text_extents_t extents;
  // Shrinks in half-point steps until the text plus its outline fits max_width. It gives up once
  // the size drops below 6, so very long text may still overflow at 5.5.
  for (;;) {
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text, &extents);
    if (extents.width + outline_width <= max_width || size < 6) break;
    size -= 0.5;
  }
  // Centres the ink box, not the advance, on x; x_bearing corrects for the gap left of the first
  // glyph.
  cairo_move_to(cr, x - extents.width / 2 - extents.x_bearing, baseline);
  cairo_text_path(cr, text);
  outline(cr, {palette::kInk}, outline_width);
  // The gradient runs from about the top of the capitals (0.75 of the final size above the
  // baseline) down to the baseline.
  fill_linear(cr, {0, baseline - size * 0.75}, {0, baseline}, {{0, {top}}, {1, {bottom}}});
  cairo_new_path(cr);
  cairo_restore(cr);
  // The returned width is that of the glyphs alone, without the outline.
  return extents.width;
}

double Dice::roll(double low, double high) {
  // One linear congruential step modulo 2^32, taken from unsigned overflow. The top 24 bits
  // divided by 2^24 give a fraction in [0, 1), so the result lies in [low, high) and never reaches
  // high.
  state_ = state_ * 1103515245u + 12345u;
  return low + (high - low) * static_cast<double>(state_ >> 8) / 16777216.0;
}

Point Dice::roll_point(Point low, Point high) {
  // Two separate statements fix x before y; as call arguments their order would be unspecified.
  const double x = roll(low.x, high.x);
  const double y = roll(low.y, high.y);
  return {x, y};
}

PixelAccess::PixelAccess(cairo_surface_t* surface)
    : surface_(surface),
      width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface)) {
  // Cairo requires a flush before pixel data is read or written directly. The destructor's dirty
  // mark tells cairo the data changed.
  cairo_surface_flush(surface_);
}

PixelAccess::~PixelAccess() {
  cairo_surface_mark_dirty(surface_);
}

std::uint32_t* PixelAccess::row(int y) const {
  unsigned char* data = cairo_image_surface_get_data(surface_);
  // Rows are stride bytes apart, which may be more than four times the width. Each ARGB32 pixel is
  // one native 32-bit word with alpha in the top byte and premultiplied colour below it.
  return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) *
                                                     cairo_image_surface_get_stride(surface_));
}

Rgba PixelAccess::get(int x, int y) const {
  const std::uint32_t pixel = row(y)[x];
  const std::uint32_t alpha = pixel >> 24;
  // A fully transparent pixel reads as all zero, which also avoids dividing by zero.
  if (alpha == 0) return {};
  // Undoes the premultiplication with rounding and clamps to 255. For example, a stored 128 at
  // alpha 128 gives (128*255 + 64) / 128 = 255.
  auto straight = [&](int shift) {
    return static_cast<std::uint8_t>(
        std::min<std::uint32_t>(255, (((pixel >> shift) & 0xFFu) * 255 + alpha / 2) / alpha));
  };
  return {straight(16), straight(8), straight(0), static_cast<std::uint8_t>(alpha)};
}

void PixelAccess::set(int x, int y, Rgba colour) {
  auto premultiplied = [&](std::uint8_t value) {
    // Premultiplies with rounding, so 255 at alpha 128 stores (255*128 + 127) / 255 = 128.
    return static_cast<std::uint32_t>((value * colour.a + 127) / 255);
  };
  row(y)[x] = static_cast<std::uint32_t>(colour.a) << 24 | premultiplied(colour.r) << 16 |
              premultiplied(colour.g) << 8 | premultiplied(colour.b);
}

void clear_faint_pixels(cairo_surface_t* surface) {
  PixelAccess pixels(surface);
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      // The threshold compares the straight alpha, so 7 is cleared and 8 is kept.
      if (pixels.get(x, y).a < 8) pixels.set(x, y, {});
    }
  }
}

void harden_alpha(cairo_surface_t* surface) {
  PixelAccess pixels(surface);
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      Rgba colour = pixels.get(x, y);
      // Alpha 127 becomes 0 and 128 becomes 255. Kept pixels store their straight colour at full
      // opacity, and cleared pixels lose their colour as well.
      colour.a = colour.a < 128 ? 0 : 255;
      pixels.set(x, y, colour.a == 0 ? Rgba{} : colour);
    }
  }
}

}  // namespace orbrand::art
