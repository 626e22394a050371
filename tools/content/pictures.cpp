/*
 * Draws each of the game's pictures with cairo paths in pixel coordinates from the picture's
 * top-left corner. Small helpers add sub-paths such as circles, ellipses, polygons and rounded
 * rectangles, fill them with solid colours or vertical gradients and set outlined text. Many
 * drawing functions ignore width and height and use fixed coordinates that fit their table sizes.
 * Larger pictures reuse the sprite drawers through place, which translates and scales inside save
 * and restore. Random gives fixed pseudo-random sequences, so grass, pebbles and explosion jitter
 * come out the same on every run, as long as the order of calls is unchanged.
 */
#include "pictures.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>

namespace kestro::content {
namespace {

constexpr double pi = std::numbers::pi;

struct Point {
  double x;
  double y;
};

struct Circle {
  double x;
  double y;
  double radius;
};

struct Line {
  Point from;
  Point to;
};

// Splits 0xRRGGBB into three bytes scaled to 0 to 1; 0xFF8020 gives red 1, green about 0.502 and
// blue about 0.125.
void set_colour(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFFu) / 255.0, ((rgb >> 8) & 0xFFu) / 255.0,
                       (rgb & 0xFFu) / 255.0);
}

// Decodes the colour the same way as set_colour.
void add_stop(cairo_pattern_t* pattern, double offset, std::uint32_t rgb) {
  cairo_pattern_add_color_stop_rgb(pattern, offset, ((rgb >> 16) & 0xFFu) / 255.0,
                                   ((rgb >> 8) & 0xFFu) / 255.0, (rgb & 0xFFu) / 255.0);
}

// Fills the current path (keeping it) with a vertical gradient.
void fill_vertical(cairo_t* cr, double top, double bottom, std::uint32_t top_colour,
                   std::uint32_t bottom_colour) {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, top, 0, bottom);
  add_stop(pattern, 0, top_colour);
  add_stop(pattern, 1, bottom_colour);
  cairo_set_source(cr, pattern);
  // The path is kept, so callers can stroke an outline over the fill, as draw_pause does, or must
  // clear it with cairo_new_path before building the next shape.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pattern);
}

// Starting a new sub-path stops cairo joining the arc to the previous current point with a line,
// so several circles in one path fill together as their union.
void circle(cairo_t* cr, double x, double y, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, radius, 0, 2 * pi);
}

// An ellipse centred on (x, y) as a closed sub-path.
void ellipse(cairo_t* cr, double x, double y, double radius_x, double radius_y) {
  // The unit circle is added under the scaled transform; restoring afterwards resets the transform
  // but keeps the path in device space, so it stays an ellipse and later line widths are
  // unaffected.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, radius_x, radius_y);
  circle(cr, 0, 0, 1);
  cairo_restore(cr);
}

// A closed outline through the points, as a sub-path.
void polygon(cairo_t* cr, std::initializer_list<Point> points) {
  // The first point starts the outline and each later one extends it; an empty list adds only a
  // close_path.
  bool first = true;
  for (const Point& point : points) {
    if (first) {
      cairo_move_to(cr, point.x, point.y);
    } else {
      cairo_line_to(cr, point.x, point.y);
    }
    first = false;
  }
  cairo_close_path(cr);
}

void rounded_rectangle(cairo_t* cr, double x, double y, double width, double height,
                       double radius) {
  // Four quarter arcs, clockwise from the top-right corner, each centred radius in from two edges.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + width - radius, y + radius, radius, -pi / 2, 0);
  cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, pi / 2);
  cairo_arc(cr, x + radius, y + height - radius, radius, pi / 2, pi);
  cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

// A small deterministic generator so every build draws the same pictures.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed) {}
  // A 32-bit linear congruential step that wraps modulo 2 to the 32; the top 24 bits divided by 2
  // to the 24 give a fraction in [0, 1). Seed 7 gives 1025555898, whose top bits 4006077 make
  // about 0.2388, so next(0, 4) returns about 0.955.
  double next(double low, double high) {
    state_ = state_ * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<double>(state_ >> 8) / 16777216.0;
  }

 private:
  std::uint32_t state_;
};

// Bold text with a gradient fill and a dark outline; x is the centre.
void headline(cairo_t* cr, const char* text, double x, double baseline, double size,
              std::uint32_t top_colour, std::uint32_t bottom_colour, double outline) {
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text, &extents);
  // Moves left by half the advance width, so x is the text's centre.
  cairo_move_to(cr, x - extents.x_advance / 2, baseline);
  cairo_text_path(cr, text);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set_colour(cr, 0x101010);
  cairo_set_line_width(cr, outline);
  // The outline is stroked before the fill, so the fill covers its inner half and only half the
  // outline width shows outside the glyphs.
  cairo_stroke_preserve(cr);
  // The gradient runs from three quarters of the font size above the baseline down to it.
  fill_vertical(cr, baseline - size * 0.75, baseline, top_colour, bottom_colour);
  cairo_new_path(cr);
  cairo_restore(cr);
}

// An apple tree in a 17 x 25 box: damage 0 healthy, 1 damaged, 2 a stump.
void tree(cairo_t* cr, int damage) {
  // Damage 2 draws only the stump; any other non-zero value takes the damaged branch below.
  if (damage == 2) {
    cairo_move_to(cr, 5, 25);
    cairo_line_to(cr, 6, 18);
    cairo_line_to(cr, 7.5, 16.5);
    cairo_line_to(cr, 9, 18.5);
    cairo_line_to(cr, 10.5, 17);
    cairo_line_to(cr, 11, 25);
    cairo_close_path(cr);
    fill_vertical(cr, 16, 25, 0x2A2220, 0x6A4424);
    cairo_new_path(cr);
    // A one-pixel ember on the stump, then grey smoke circles above it.
    set_colour(cr, 0xFF8020);
    cairo_rectangle(cr, 7, 17, 1, 1);
    cairo_fill(cr);
    set_colour(cr, 0x707070);
    circle(cr, 9, 12, 1.6);
    circle(cr, 11, 8, 1.3);
    cairo_fill(cr);
    return;
  }
  cairo_rectangle(cr, 7, 13, 3.5, 12);
  set_colour(cr, 0x7A4A22);
  cairo_fill(cr);
  set_colour(cr, 0x5A3416);
  cairo_rectangle(cr, 9.5, 13, 1, 12);
  cairo_fill(cr);
  if (damage == 0) {
    // Three overlapping circles filled as one crown with a single gradient.
    circle(cr, 8.5, 8, 7.5);
    circle(cr, 4.5, 11, 4.5);
    circle(cr, 12.5, 11, 4.5);
    fill_vertical(cr, 0, 16, 0x4FC23E, 0x1F7A26);
    cairo_new_path(cr);
    set_colour(cr, 0x7EDC5A);
    circle(cr, 6, 5, 2.2);
    cairo_fill(cr);
    set_colour(cr, 0xE0201C);
    constexpr std::array apples{Point{5, 9}, Point{11.5, 6}, Point{9, 12}, Point{13, 12.5},
                                Point{3.5, 13}};
    for (const Point& apple : apples) {
      circle(cr, apple.x, apple.y, 1.3);
    }
    cairo_fill(cr);
  } else {
    circle(cr, 9, 8.5, 6);
    circle(cr, 4.5, 11.5, 3.5);
    fill_vertical(cr, 2, 15, 0x8AA83A, 0x4E6022);
    cairo_new_path(cr);
    set_colour(cr, 0x3A2A1A);
    circle(cr, 11.5, 6.5, 2.2);
    circle(cr, 6, 12.5, 1.6);
    cairo_fill(cr);
    set_colour(cr, 0xE0201C);
    circle(cr, 8, 10, 1.3);
    cairo_fill(cr);
  }
}

// An enemy airship in a 22 x 16 box, nose to the left, tail fins right.
void airship(cairo_t* cr) {
  // The tail fins are filled first so the envelope, painted next, covers their left ends.
  set_colour(cr, 0x5A1414);
  polygon(
      cr,
      {{14, 6.5}, {17, 2}, {21.5, 0}, {21.5, 5.5}, {19, 6.5}, {21.5, 7.5}, {21.5, 13}, {17, 11}});
  cairo_fill(cr);
  ellipse(cr, 10, 6.5, 9.5, 5.2);
  fill_vertical(cr, 1, 12, 0xF07060, 0x8A2020);
  cairo_new_path(cr);
  set_colour(cr, 0xFFFFFF);
  cairo_rectangle(cr, 5, 3, 7, 1);
  cairo_fill(cr);
  // Two rope strokes from the envelope to the gondola, then the gondola and its two lit windows.
  set_colour(cr, 0x2A2A30);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 8, 11);
  cairo_line_to(cr, 8, 13);
  cairo_move_to(cr, 12, 11);
  cairo_line_to(cr, 12, 13);
  cairo_stroke(cr);
  cairo_rectangle(cr, 6.5, 12, 7, 3.5);
  cairo_fill(cr);
  set_colour(cr, 0xFFE070);
  cairo_rectangle(cr, 8, 13, 1, 1);
  cairo_rectangle(cr, 10, 13, 1, 1);
  cairo_fill(cr);
}

void sky(cairo_t* cr, double width, double height, std::uint32_t top, std::uint32_t bottom) {
  cairo_rectangle(cr, 0, 0, width, height);
  fill_vertical(cr, 0, height, top, bottom);
  cairo_new_path(cr);
}

void meadow(cairo_t* cr, double top, double width, double height, std::uint32_t light,
            std::uint32_t dark, std::uint32_t seed) {
  // The grass blade count is the strip's area over 40; for the splash screen 320 × 64 / 40 gives
  // 512. Each x is floored and moved to the pixel centre so a 1-pixel stroke fills one column
  // exactly.
  cairo_rectangle(cr, 0, top, width, height - top);
  fill_vertical(cr, top, height, light, dark);
  cairo_new_path(cr);
  Random random(seed);
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < static_cast<int>(width * (height - top) / 40); ++i) {
    const double x = std::floor(random.next(0, width)) + 0.5;
    const double y = std::floor(random.next(top + 3, height));
    set_colour(cr, random.next(0, 1) < 0.5 ? 0x2A6A1E : 0x8ADB5A);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + random.next(-1.5, 1.5), y - random.next(2, 4));
    cairo_stroke(cr);
  }
}

// Translating before scaling puts the drawer's origin at (x, y) with its units scale pixels wide;
// a 17 × 25 tree at scale 1.4 covers about 23.8 × 35.
void place(cairo_t* cr, double x, double y, double scale, auto&& draw) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  draw();
  cairo_restore(cr);
}

}  // namespace

void draw_lawn(cairo_t* cr, int width, int height) {
  Random random(7);
  // The top edge zigzags every 3 pixels between peaks at y 0 to 4 and dips at y 5 to 7, then
  // closes down the right side and along the bottom.
  cairo_move_to(cr, 0, height);
  cairo_line_to(cr, 0, 6);
  for (int x = 0; x < width; x += 3) {
    cairo_line_to(cr, x + 1.5, random.next(0, 4));
    cairo_line_to(cr, x + 3, random.next(5, 7));
  }
  cairo_line_to(cr, width, height);
  cairo_close_path(cr);
  fill_vertical(cr, 0, height, 0x7ADB4A, 0x2E7A24);
  // The filled lawn outline, kept by fill_vertical, becomes the clip, so the texture, path, towers
  // and sundial stay inside it; clipping also clears the path.
  cairo_clip(cr);
  // A second generator, so changing the edge does not shift the texture.
  Random texture(11);
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < 900; ++i) {
    const double x = std::floor(texture.next(0, width)) + 0.5;
    const double y = std::floor(texture.next(8, height));
    set_colour(cr, texture.next(0, 1) < 0.6 ? 0x3E8E2A : 0x9CE86A);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + texture.next(-1, 1), y - texture.next(2, 3.5));
    cairo_stroke(cr);
  }
  // Every third flower is yellow: 14 of the 40, the rest white.
  for (int i = 0; i < 40; ++i) {
    set_colour(cr, i % 3 == 0 ? 0xFFE040 : 0xFFFFFF);
    cairo_rectangle(cr, std::floor(texture.next(0, width)), std::floor(texture.next(10, 60)), 1, 1);
    cairo_fill(cr);
  }
  // The path along the bottom, under the day and score lines.
  cairo_move_to(cr, 0, 70);
  // The path's top edge rises from y 70 towards 64 in the middle; its bottom edge sags from 98
  // towards 102.
  cairo_curve_to(cr, 100, 64, 220, 64, width, 70);
  cairo_line_to(cr, width, 98);
  cairo_curve_to(cr, 220, 102, 100, 102, 0, 98);
  cairo_close_path(cr);
  fill_vertical(cr, 64, 102, 0x8A6A44, 0x6A4E30);
  cairo_new_path(cr);
  set_colour(cr, 0xA8885E);
  // All 120 pebbles go into one path and are filled in a single call.
  for (int i = 0; i < 120; ++i) {
    cairo_rectangle(cr, std::floor(texture.next(0, width)), std::floor(texture.next(72, 96)), 1, 1);
  }
  cairo_fill(cr);
  // Stone towers under the two guns and the sundial under the clock hand.
  for (double x : {13.0, 289.0}) {
    // Towers 18 × 14 at x 13 and 289; the half-pixel offsets put the 1-pixel border and joints on
    // pixel centres.
    cairo_rectangle(cr, x, 9, 18, 14);
    fill_vertical(cr, 9, 23, 0xB8B8B0, 0x74746C);
    cairo_new_path(cr);
    set_colour(cr, 0x4A4A44);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, x + 0.5, 9.5, 17, 13);
    cairo_move_to(cr, x, 16.5);
    cairo_line_to(cr, x + 18, 16.5);
    cairo_move_to(cr, x + 9.5, 9);
    cairo_line_to(cr, x + 9.5, 16);
    cairo_stroke(cr);
  }
  // A dark disc of radius 10.5 under a face of 9.5 leaves a 1-pixel rim.
  circle(cr, 21, 33, 10.5);
  set_colour(cr, 0x4A4A44);
  cairo_fill(cr);
  circle(cr, 21, 33, 9.5);
  fill_vertical(cr, 23, 43, 0xEAE2CA, 0xBEB49A);
  cairo_new_path(cr);
  set_colour(cr, 0x4A4A44);
  // Twelve marks 30 degrees apart at radius 8; hour 0 lands on (29, 33) and hour 3 on (21, 41).
  for (int hour = 0; hour < 12; ++hour) {
    const double angle = hour * pi / 6;
    cairo_rectangle(cr, std::floor(21 + std::cos(angle) * 8), std::floor(33 + std::sin(angle) * 8),
                    1, 1);
  }
  cairo_fill(cr);
}

// Only height is used, for the gradient; the five puffs are fixed to a 72 × 30 box.
void draw_cloud(cairo_t* cr, int /*width*/, int height) {
  constexpr std::array puffs{Circle{13, 19, 9.5}, Circle{27, 13, 11.5}, Circle{44, 11, 10.5},
                             Circle{58, 18, 9.5}, Circle{36, 20, 9.5}};
  for (const Circle& puff : puffs) {
    circle(cr, puff.x, puff.y, puff.radius);
  }
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, 0, height);
  add_stop(pattern, 0, 0xFFFFFF);
  add_stop(pattern, 0.55, 0xF4F8FF);
  add_stop(pattern, 1, 0xB8C8DC);
  cairo_set_source(cr, pattern);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

void draw_dirigible(cairo_t* cr, int /*width*/, int /*height*/) {
  airship(cr);
}

void draw_cross_hair(cairo_t* cr, int /*width*/, int /*height*/) {
  // Stroking clears the path, so the shape is built twice: a dark 3-pixel stroke first, then a
  // white 1-pixel one on top as the outline.
  auto shape = [cr] {
    circle(cr, 8, 8, 5);
    constexpr std::array ticks{Line{{8, 0.5}, {8, 4.5}}, Line{{8, 11.5}, {8, 15.5}},
                               Line{{0.5, 8}, {4.5, 8}}, Line{{11.5, 8}, {15.5, 8}}};
    for (const Line& tick : ticks) {
      cairo_move_to(cr, tick.from.x, tick.from.y);
      cairo_line_to(cr, tick.to.x, tick.to.y);
    }
  };
  shape();
  set_colour(cr, 0x202020);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  shape();
  set_colour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  set_colour(cr, 0xFF2020);
  cairo_rectangle(cr, 7, 7, 2, 2);
  cairo_fill(cr);
}

void draw_healthy_tree(cairo_t* cr, int /*width*/, int /*height*/) {
  tree(cr, 0);
}
void draw_damaged_tree(cairo_t* cr, int /*width*/, int /*height*/) {
  tree(cr, 1);
}
void draw_destroyed_tree(cairo_t* cr, int /*width*/, int /*height*/) {
  tree(cr, 2);
}

void draw_archer(cairo_t* cr, int /*width*/, int /*height*/) {
  cairo_set_line_width(cr, 1.5);
  set_colour(cr, 0x8A5A2A);
  // The bow is an arc of radius 6.5 about (4, 8), reaching 75 degrees either side of the
  // horizontal.
  cairo_arc(cr, 4, 8, 6.5, -pi / 2.4, pi / 2.4);
  cairo_stroke(cr);
  set_colour(cr, 0xEEEEEE);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 5.5, 2);
  cairo_line_to(cr, 5.5, 14);
  cairo_stroke(cr);
  set_colour(cr, 0x404040);
  cairo_move_to(cr, 1, 8.5);
  cairo_line_to(cr, 14, 8.5);
  cairo_stroke(cr);
  // The arrowhead triangle, which the fill closes.
  cairo_move_to(cr, 15.5, 8.5);
  cairo_line_to(cr, 12, 6);
  cairo_line_to(cr, 12, 11);
  cairo_fill(cr);
}

void draw_bomb(cairo_t* cr, int width, int height, int frame) {
  // Rotates about the picture's centre; frames 0 to 3 swing by -0.15, 0, 0.15 and 0 radians. The
  // transform is not restored here, so callers inside other pictures wrap the call in place.
  cairo_translate(cr, width / 2.0, height / 2.0);
  cairo_rotate(cr, std::array{-0.15, 0.0, 0.15, 0.0}[frame]);
  cairo_translate(cr, -width / 2.0, -height / 2.0);
  set_colour(cr, 0x5A5A66);
  polygon(cr, {{1.5, 0}, {6.5, 0}, {5, 3.5}, {3, 3.5}});
  cairo_fill(cr);
  ellipse(cr, 4, 6.3, 2.9, 3.6);
  set_colour(cr, 0x26262E);
  cairo_fill(cr);
  set_colour(cr, 0x8A8A9A);
  cairo_rectangle(cr, 2.5, 5, 1, 2);
  cairo_fill(cr);
  // The fuse light alternates red on even frames and yellow on odd ones.
  set_colour(cr, frame % 2 == 0 ? 0xFF3020 : 0xFFD040);
  cairo_rectangle(cr, 4, 8, 1.5, 1.5);
  cairo_fill(cr);
}

void draw_explosion(cairo_t* cr, int width, int height, int frame) {
  const double cx = width / 2.0;
  const double cy = height / 2.0;
  // Per-frame radius and colours, indexed by frame 0 to 4.
  constexpr std::array radius{4.5, 7.0, 9.0, 9.5, 9.5};
  constexpr std::array outer{0xFFE040u, 0xFFA020u, 0xF05010u, 0xA03018u, 0x707070u};
  constexpr std::array inner{0xFFFFFFu, 0xFFF080u, 0xFFC030u, 0x606060u, 0x909090u};
  // A different seed per frame gives each frame its own jitter while keeping every run identical.
  Random random(static_cast<std::uint32_t>(frame) + 3);
  // Frames 3 and 4 draw scattered smoke puffs, alternating the two colours, at distances up to
  // radius less 3, which is 6.5 for both.
  if (frame >= 3) {
    // Smoke puffs thin out as the burst fades.
    for (int i = 0; i < (frame == 3 ? 7 : 5); ++i) {
      const double angle = random.next(0, 2 * pi);
      const double distance = random.next(2, radius[static_cast<std::size_t>(frame)] - 3);
      circle(cr, cx + std::cos(angle) * distance, cy + std::sin(angle) * distance,
             random.next(1.8, 3.2));
      set_colour(cr, i % 2 == 0 ? outer[static_cast<std::size_t>(frame)]
                                : inner[static_cast<std::size_t>(frame)]);
      cairo_fill(cr);
    }
    return;
  }
  const double r = radius[static_cast<std::size_t>(frame)];
  // A 20-point star: even points at r and odd ones at 0.6 r, 18 degrees apart with up to 0.1
  // radian of jitter; frame 0 spikes reach 4.5 and dip to 2.7. The first line_to starts the path
  // because there is no current point yet.
  for (int point = 0; point < 20; ++point) {
    const double angle = point * pi / 10 + random.next(-0.1, 0.1);
    const double distance = point % 2 == 0 ? r : r * 0.6;
    cairo_line_to(cr, cx + std::cos(angle) * distance, cy + std::sin(angle) * distance);
  }
  cairo_close_path(cr);
  set_colour(cr, outer[static_cast<std::size_t>(frame)]);
  cairo_fill(cr);
  circle(cr, cx, cy, r * 0.45);
  set_colour(cr, inner[static_cast<std::size_t>(frame)]);
  cairo_fill(cr);
}

void draw_shot(cairo_t* cr, int /*width*/, int /*height*/) {
  // An orange disc with a 2 × 2 bright core.
  circle(cr, 2, 2, 2);
  set_colour(cr, 0xFF9020);
  cairo_fill(cr);
  set_colour(cr, 0xFFF8A0);
  cairo_rectangle(cr, 1, 1, 2, 2);
  cairo_fill(cr);
}

void draw_gun_segment(cairo_t* cr, int /*width*/, int /*height*/) {
  circle(cr, 5, 5, 4.8);
  set_colour(cr, 0x1C2024);
  cairo_fill(cr);
  circle(cr, 5, 5, 3.8);
  // The radial highlight starts up and left of centre, lighting the ball from the top-left.
  cairo_pattern_t* pattern = cairo_pattern_create_radial(3.5, 3.5, 0.5, 5, 5, 4);
  add_stop(pattern, 0, 0xD0D8E0);
  add_stop(pattern, 1, 0x4C5460);
  cairo_set_source(cr, pattern);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

void draw_pause(cairo_t* cr, int width, int height) {
  // A 1-pixel inset keeps the 2-pixel gold border inside the picture; the preserved path is
  // stroked after the fill. The 46-point text's baseline sits at height / 2 + 17, which is 57.
  rounded_rectangle(cr, 1, 1, width - 2, height - 2, 12);
  fill_vertical(cr, 0, height, 0x20306A, 0x0C1430);
  set_colour(cr, 0xFFD040);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  headline(cr, "PAUSE", width / 2.0, height / 2.0 + 17, 46, 0xFFF060, 0xFF8010, 4);
}

void draw_title_banner(cairo_t* cr, int width, int height) {
  // A large friendly airship carrying the record on a sign on its side.
  set_colour(cr, 0x3A3A44);
  // The tail fins come first so the envelope covers their inner edge; the envelope's vertical
  // radius is height / 2 - 1, which is 21 for the 44-pixel banner.
  polygon(cr, {{width - 26.0, 10},
               {width - 1.0, 1},
               {width - 1.0, height - 1.0},
               {width - 26.0, height - 10.0}});
  cairo_fill(cr);
  ellipse(cr, 92, height / 2.0, 91, height / 2.0 - 1);
  fill_vertical(cr, 0, height, 0xE8ECF4, 0x7C849C);
  set_colour(cr, 0x30343E);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  set_colour(cr, 0x9AA2B8);
  cairo_set_line_width(cr, 1);
  for (double x : {156.5, 170.5}) {
    cairo_move_to(cr, x, 4);
    cairo_line_to(cr, x, height - 4);
  }
  cairo_stroke(cr);
  // The sign is filled dark blue and then stroked gold along the same path.
  rounded_rectangle(cr, 20.5, 16.5, 122, 26, 4);
  set_colour(cr, 0x182050);
  cairo_fill_preserve(cr);
  set_colour(cr, 0xFFD040);
  cairo_stroke(cr);
}

void draw_title_logo(cairo_t* cr, int width, int height) {
  // The airship at scale 2.5 spans 55 pixels from x 176; the trees sit at the left and right edges
  // at scale 1.4.
  place(cr, 176, 2, 2.5, [cr] { airship(cr); });
  place(cr, 2, 40, 1.4, [cr] { tree(cr, 0); });
  place(cr, width - 26, 40, 1.4, [cr] { tree(cr, 0); });
  headline(cr, "KESTRO", width / 2.0, 70, 46, 0xB0F870, 0x2E9A2E, 5);
  headline(cr, "GARDEN DEFENSE", width / 2.0, height - 6, 13, 0xFFF060, 0xFF9020, 3);
}

// Painted back to front: sky, sun, clouds, airships, meadow from y 176, trees, then text, so each
// layer covers the previous ones.
void draw_splash(cairo_t* cr, int width, int height) {
  sky(cr, width, height, 0x2A6FD0, 0xB8E8FF);
  circle(cr, 270, 46, 22);
  set_colour(cr, 0xFFF0A0);
  cairo_fill(cr);
  place(cr, 30, 14, 1.2, [cr] { draw_cloud(cr, 72, 30); });
  place(cr, 180, 110, 0.9, [cr] { draw_cloud(cr, 72, 30); });
  place(cr, 220, 120, 3, [cr] { airship(cr); });
  place(cr, 40, 130, 1.6, [cr] { airship(cr); });
  meadow(cr, 176, width, height, 0x7ADB4A, 0x2E7A24, 5);
  for (int i = 0; i < 7; ++i) {
    place(cr, 24 + 42 * i, 150, 1.6, [cr] { tree(cr, 0); });
  }
  headline(cr, "KESTRO", width / 2.0, 92, 64, 0xB0F870, 0x2E9A2E, 6);
  headline(cr, "press B", width / 2.0, 228, 16, 0xFFFFFF, 0xD0E0FF, 3);
}

void draw_instructions(cairo_t* cr, int width, int height) {
  sky(cr, width, height, 0x141C40, 0x080C20);
  // clip_preserve keeps the window outline for the sky fill; restore removes the clip before the
  // border is stroked, so the full border width shows.
  cairo_save(cr);
  rounded_rectangle(cr, 10, 114, width - 20, 70, 8);
  cairo_clip_preserve(cr);
  fill_vertical(cr, 114, 184, 0x4A90E0, 0xB8E8FF);
  cairo_new_path(cr);
  // Passing 184 as the height makes the meadow end at the window's bottom edge.
  meadow(cr, 160, width, 184, 0x7ADB4A, 0x3A8A2A, 9);
  for (int i = 0; i < 7; ++i) {
    place(cr, 52 + 32 * i, 148, 1, [cr, i] { tree(cr, i == 3 ? 1 : 0); });
  }
  place(cr, 200, 120, 1, [cr] { airship(cr); });
  place(cr, 90, 126, 1, [cr] { airship(cr); });
  place(cr, 160, 136, 1, [cr] { draw_bomb(cr, 8, 10, 0); });
  cairo_restore(cr);
  rounded_rectangle(cr, 10, 114, width - 20, 70, 8);
  set_colour(cr, 0xFFD040);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void draw_game_over(cairo_t* cr, int width, int height) {
  sky(cr, width, height, 0x201030, 0xD06030);
  circle(cr, 60, 118, 26);
  set_colour(cr, 0xFF9040);
  cairo_fill(cr);
  // A darker meadow from y 190 under seven stumps spaced 44 pixels apart.
  meadow(cr, 190, width, height, 0x4A6A2A, 0x1E2E14, 13);
  for (int i = 0; i < 7; ++i) {
    place(cr, 12 + 44 * i, 176, 1.4, [cr] { tree(cr, 2); });
  }
  headline(cr, "GAME OVER", width / 2.0, 78, 44, 0xFFF060, 0xE04010, 5);
  // A dark box with a 2-pixel orange border, filled and stroked along one preserved path.
  rounded_rectangle(cr, 94.5, 126.5, 148, 62, 8);
  set_colour(cr, 0x180C18);
  cairo_fill_preserve(cr);
  set_colour(cr, 0xFF9040);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

}  // namespace kestro::content
