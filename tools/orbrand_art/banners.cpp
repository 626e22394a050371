// Lettered banners and the spell casting pictures.
#include <array>
#include <cmath>
#include <string>

#include "art.h"
#include "canvas.h"

namespace orbrand::art {
namespace {

struct BannerColours {
  std::uint32_t light;
  std::uint32_t dark;
};

// Banner cloth per notice: crimson for the battle start, green and royal
// purple for good moves, blue for chains, amber for warnings, slate when
// the board is stuck.
constexpr std::array<BannerColours, 6> kNoticeCloth = {{
    {palette::kCrimsonLight, 0x5A0A12},
    {0x3AB060, 0x0C4A20},
    {0x9A50E0, 0x3A0E6A},
    {0x3A8AE8, 0x0C2A6A},
    {0xF0A020, 0x7A3A06},
    {0x7A8498, 0x2A3040},
}};

// Cloth with gold hems along the top and bottom edges of the box.
void hemmed_cloth(cairo_t* cr, double x, double y, double width, double height,
                  BannerColours cloth) {
  cairo_rectangle(cr, x, y, width, height);
  outline(cr, {palette::kInk}, 2);
  fill_linear(cr, {0, y}, {0, y + height}, {{0, {cloth.light}}, {1, {cloth.dark}}});
  cairo_new_path(cr);
  use_colour(cr, {palette::kGold});
  cairo_rectangle(cr, x, y + 2, width, 1.5);
  cairo_rectangle(cr, x, y + height - 3.5, width, 1.5);
  cairo_fill(cr);
}

// A ribbon's swallow-tailed end behind the band, on the side given by
// direction (-1 left, 1 right), with the fold that joins it to the band.
void ribbon_tail(cairo_t* cr, double band_edge, double direction, double top, double bottom,
                 BannerColours cloth) {
  const double drop = 6;
  const double length = 22;
  const double outer = band_edge + direction * (length - 8);
  const double inner = band_edge - direction * 8;
  add_polygon(cr, {{inner, top + drop},
                   {outer, top + drop},
                   {outer - direction * 7, (top + bottom) / 2 + drop},
                   {outer, bottom + drop},
                   {inner, bottom + drop}});
  outline(cr, {palette::kInk}, 2);
  fill_linear(cr, {0, top + drop}, {0, bottom + drop},
              {{0, {cloth.dark}}, {1, {cloth.dark & 0x7F7F7F}}});
  cairo_new_path(cr);
  add_polygon(cr, {{band_edge, bottom},
                   {band_edge - direction * 8, bottom + drop},
                   {band_edge - direction * 8, bottom}});
  outline(cr, {palette::kInk}, 1.5);
  use_colour(cr, {cloth.dark & 0x3F3F3F});
  cairo_fill(cr);
}

// A ring of gold with a five-pointed star, as on a spell book's cover.
void pentacle(cairo_t* cr, Point centre, double radius, double line, Colour colour) {
  add_circle(cr, centre, radius);
  cairo_new_sub_path(cr);
  for (int i = 0; i <= 5; ++i) {
    const double angle = -kPi / 2 + (i * 2 % 5) * 2 * kPi / 5;
    cairo_line_to(cr, centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
  }
  use_colour(cr, colour);
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_stroke(cr);
}

}  // namespace

void draw_notice(cairo_t* cr, const Sketch& sketch) {
  const BannerColours cloth = kNoticeCloth[static_cast<std::size_t>(sketch.variant)];
  const double left = 16;
  const double right = sketch.width - 16;
  const double top = 9;
  const double bottom = sketch.height - 14;
  ribbon_tail(cr, left, -1, top, bottom, cloth);
  ribbon_tail(cr, right, 1, top, bottom, cloth);
  hemmed_cloth(cr, left, top, right - left, bottom - top, cloth);
  const std::string text(sketch.text);
  letter(cr, text.c_str(), sketch.width / 2.0, bottom - 9, 19, right - left - 10, Face::serif,
         palette::kGoldLight, palette::kGold, 3);
}

void draw_header(cairo_t* cr, const Sketch& sketch) {
  // The dialog frame covers the lowest ten rows; the plaque reaches two
  // rows under the frame's edge so that it seems to stand behind it.
  const double bottom = sketch.height - 8;
  const BannerColours cloth{palette::kCrimsonLight, 0x4A0810};
  add_rounded_box(cr, 1, 1, sketch.width - 2, bottom - 1, 4);
  outline(cr, {palette::kInk}, 2);
  fill_linear(cr, {0, 1}, {0, bottom}, {{0, {cloth.light}}, {1, {cloth.dark}}});
  cairo_new_path(cr);
  add_rounded_box(cr, 3.5, 3.5, sketch.width - 7, bottom - 6, 2.5);
  use_colour(cr, {palette::kGold});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const double visible = sketch.height - 10;
  const std::string text(sketch.text);
  letter(cr, text.c_str(), sketch.width / 2.0, 3 + visible * 0.66, visible * 0.58,
         sketch.width - 10, Face::serif, palette::kGoldLight, palette::kGold, 2.5);
}

void draw_spell_panel(cairo_t* cr, const Sketch& sketch) {
  const double width = sketch.width;
  const double height = sketch.height;
  add_rounded_box(cr, 1.5, 1.5, width - 3, height - 3, 8);
  outline(cr, {palette::kInk}, 3);
  fill_linear(cr, {0, 0}, {0, height},
              {{0, {0x2A1A4A, 0.96}}, {0.4, {0x160E2C, 0.94}}, {1, {0x0C0818, 0.96}}});
  cairo_new_path(cr);
  add_rounded_box(cr, 4, 4, width - 8, height - 8, 6);
  use_colour(cr, {palette::kGold});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  add_rounded_box(cr, 7.5, 7.5, width - 15, height - 15, 4);
  use_colour(cr, {palette::kGoldDark});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  // Title between two emblems, then a rule with a gem in its middle.
  const std::string title(sketch.text);
  letter(cr, title.c_str(), width / 2, 33, 17, width - 64, Face::serif, palette::kGoldLight,
         palette::kGold, 3);
  for (const double x : {22.0, width - 22}) {
    glow(cr, {x, 27}, 10, {0xFF4020, 0.5});
    pentacle(cr, {x, 27}, 8, 1.3, {palette::kGold});
  }
  use_colour(cr, {palette::kGoldDark});
  cairo_rectangle(cr, 14, 47, width - 28, 1);
  cairo_fill(cr);
  add_polygon(cr, {{width / 2, 44}, {width / 2 + 4, 47.5}, {width / 2, 51}, {width / 2 - 4, 47.5}});
  outline(cr, {palette::kInk}, 1);
  use_colour(cr, {0xD02030});
  cairo_fill(cr);

  // A darker well behind the list (or the lore's text) and the hint rows.
  const double well_top = sketch.variant == 0 ? 80 : 56;
  add_rounded_box(cr, 12, well_top, width - 24, 148 - well_top, 4);
  use_colour(cr, {0x000000, 0.35});
  cairo_fill_preserve(cr);
  use_colour(cr, {palette::kGoldDark, 0.8});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  use_colour(cr, {palette::kGoldDark});
  cairo_rectangle(cr, 14, 151, width - 28, 1);
  cairo_fill(cr);
}

void draw_pentagram(cairo_t* cr, const Sketch& sketch) {
  const Point centre{sketch.width / 2.0, sketch.height / 2.0};
  const double radius = sketch.width / 2.0 - 8;
  add_circle(cr, centre, radius + 6);
  fill_radial(cr, centre, centre, radius + 6,
              {{0, {0xFF6020, 0.35}}, {0.75, {0xC01010, 0.2}}, {1, {0x800000, 0}}});
  cairo_new_path(cr);
  // A wide dim glow under thin bright lines.
  pentacle(cr, centre, radius - 8, 7, {0xFF3010, 0.35});
  pentacle(cr, centre, radius - 8, 2.5, {palette::kGoldLight});
  add_circle(cr, centre, radius);
  use_colour(cr, {0xFF3010, 0.35});
  cairo_set_line_width(cr, 7);
  cairo_stroke_preserve(cr);
  use_colour(cr, {palette::kGoldLight});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Runes between the two rings.
  Dice dice(17);
  use_colour(cr, {palette::kGold});
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < 30; ++i) {
    const double angle = i * 2 * kPi / 30;
    const double along = radius - 4;
    const Point mark{centre.x + along * std::cos(angle), centre.y + along * std::sin(angle)};
    cairo_new_sub_path(cr);
    for (int stroke = 0; stroke < 3; ++stroke) {
      const Point offset = dice.roll_point({-2, -2}, {2, 2});
      cairo_line_to(cr, mark.x + offset.x, mark.y + offset.y);
    }
  }
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    const double angle = -kPi / 2 + i * 2 * kPi / 5;
    const Point tip{centre.x + (radius - 8) * std::cos(angle),
                    centre.y + (radius - 8) * std::sin(angle)};
    add_circle(cr, tip, 5);
    outline(cr, {palette::kInk}, 1.5);
    fill_radial(cr, {tip.x - 1.5, tip.y - 1.5}, tip, 5,
                {{0, {0xFFE0C0}}, {0.5, {0xFF4020}}, {1, {0x700808}}});
    cairo_new_path(cr);
  }
}

}  // namespace orbrand::art
