// Dialog skin, window skin elements, console buttons and key hints.
#include <algorithm>
#include <cmath>
#include <string>

#include "art.h"
#include "canvas.h"
#include "picture_files.h"
#include "pixel_font.h"
#include "render.h"

namespace orbrand::art {
namespace {

// The ink outline of the window boxes, with the same values as the dark lines of kFrameProfile.
constexpr Rgba kInkPixel{18, 10, 6, 255};
constexpr Rgba kWhitePixel{255, 255, 255, 255};

// The frame's cross-section from its outer edge inwards: a gold moulding
// between two dark lines, a lit bevel, then the translucent panel.
constexpr std::array<Rgba, 7> kFrameProfile = {{
    {18, 10, 6, 255},
    {138, 90, 24, 255},
    {255, 240, 176, 255},
    {232, 184, 72, 255},
    {138, 90, 24, 255},
    {18, 10, 6, 255},
    {48, 42, 92, 240},
}};
// Fills everything past the seven profile rows and the whole background part, so a corner's inside
// matches the d_bg tile it meets.
constexpr Rgba kPanel{24, 20, 50, 235};
// Only pixels within this distance of both outer edges measure from an arc centred at (5, 5); all
// others measure from the nearer straight edge.
constexpr double kCornerRadius = 5;

// The colour at a distance from the frame's outer edge, measured from a
// pixel's centre; pixels the rounded edge only partly covers fade out.
Rgba frame_colour(double distance) {
  // A pixel centre half a pixel or more outside the edge is fully transparent.
  if (distance <= -0.5) return {};
  // The distance is floored to pick a profile row; a distance between -0.5 and 0 still uses the
  // outermost row.
  const auto index = static_cast<std::size_t>(std::max(0.0, distance));
  Rgba colour = index < kFrameProfile.size() ? kFrameProfile[index] : kPanel;
  // Alpha is scaled by how much of the pixel lies inside: at distance -0.2 the ink row keeps 0.3
  // of 255, giving 76, and any distance of 0.5 or more keeps full alpha.
  colour.a = static_cast<std::uint8_t>(colour.a * std::min(1.0, distance + 0.5));
  return colour;
}

// The top-left corner; the other corners are its mirror images, so that
// every corner meets the edge strips the game cuts from this one. The
// corner is symmetric about its diagonal for the same reason.
void top_left_corner(cairo_t* cr, int size) {
  {
    // The pixel access is scoped to this block, so it ends before the cairo drawing below touches
    // the same surface.
    PixelAccess pixels(cairo_get_target(cr));
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const double px = x + 0.5;
        const double py = y + 0.5;
        // For example, pixel (0, 0) gives 5 - hypot(4.5, 4.5) = -1.36, which is transparent. Pixel
        // (4, 0) gives 0.47, which is ink at alpha 247. Pixel (10, 2) gives min = 2.5, which is
        // profile row 2. Swapping px and py gives the same value, which keeps the diagonal
        // symmetry.
        const double distance =
            px < kCornerRadius && py < kCornerRadius
                ? kCornerRadius - std::hypot(kCornerRadius - px, kCornerRadius - py)
                : std::min(px, py);
        pixels.set(x, y, frame_colour(distance));
      }
    }
  }
  // A gold stud with a ruby on the mitre.
  add_circle(cr, {4.5, 4.5}, 3.6);
  outline(cr, {palette::kInk}, 1.4);
  fill_linear(cr, {1, 1}, {8, 8}, {{0, {palette::kGoldLight}}, {1, {palette::kGoldDark}}});
  // Clears the stud's circle so the ruby's circle below starts a new path instead of joining it.
  cairo_new_path(cr);
  add_circle(cr, {4.5, 4.5}, 1.9);
  fill_radial(cr, {3.9, 3.9}, {4.5, 4.5}, 1.9,
              {{0, {0xFFB0A0}}, {0.5, {0xD01818}}, {1, {0x500404}}});
  cairo_new_path(cr);
}

// Unpacks 0xRRGGBB into an opaque pixel, so 0x5A5274 becomes {90, 82, 116, 255}.
Rgba pixel_of(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb), 255};
}

// A per-channel linear blend, rounded: t = 0 gives a and t = 1 gives b. The result is always
// opaque.
Rgba mix(Rgba a, Rgba b, double t) {
  auto channel = [&](std::uint8_t from, std::uint8_t to) {
    // The difference is taken in int, so a channel that falls from a to b blends downwards
    // correctly.
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255};
}

// A small bevelled stone box of the window skin with a drop shadow in the
// shadow key colour along its right and bottom sides.
void window_box(PixelAccess& pixels) {
  // The box proper ends at right and bottom; the last column and row are kept for the drop shadow.
  const int right = pixels.width() - 2;
  const int bottom = pixels.height() - 2;
  for (int y = 0; y <= bottom + 1; ++y) {
    for (int x = 0; x <= right + 1; ++x) {
      Rgba colour{};
      if (x == right + 1 || y == bottom + 1) {
        // Leaving (right + 1, 0) and (0, bottom + 1) clear shifts the shadow one pixel down and
        // right of the box.
        colour = x > 0 && y > 0 ? kShadowEntry : Rgba{};
      } else if (x == 0 || y == 0 || x == right || y == bottom) {
        colour = kInkPixel;
      } else if (x == 1 || y == 1) {
        colour = pixel_of(palette::kGold);
      } else {
        // Shades from the light to the dark stone down the box: with height 9, bottom is 7, so row
        // 4 uses t = 4/7.
        colour = mix(pixel_of(0x5A5274), pixel_of(0x242036), static_cast<double>(y) / bottom);
      }
      pixels.set(x, y, colour);
    }
  }
}

// Face buttons in the colours of their letters' positions.
std::uint32_t face_colour(Button button) {
  switch (button) {
    case Button::a:
      return 0xD83030;
    case Button::b:
      return 0xE0A818;
    case Button::x:
      return 0x3068D8;
    case Button::y:
      return 0x2EA040;
    default:
      // Labelled and shape buttons fall here and get a neutral grey face.
      return 0xC8C8D4;
  }
}

void round_button(cairo_t* cr, double x, Button button, std::string_view label) {
  const std::uint32_t colour = face_colour(button);
  add_circle(cr, {x + 6.5, 6.5}, 6);
  outline(cr, {palette::kInk}, 1);
  fill_radial(cr, {x + 4.5, 4}, {x + 6.5, 6.5}, 7,
              {{0, {0xFFFFFF}}, {0.35, {colour}}, {1, {colour & 0x7F7F7F}}});
  cairo_new_path(cr);
  cairo_set_line_width(cr, 1.3);
  // Shape buttons stroke their symbol and return; only letter buttons go on to draw a glyph.
  switch (button) {
    case Button::circle:
      add_circle(cr, {x + 6.5, 6.5}, 2.8);
      use_colour(cr, {0xD02020});
      cairo_stroke(cr);
      return;
    case Button::square:
      cairo_rectangle(cr, x + 3.5, 3.5, 6, 6);
      use_colour(cr, {0xD040A0});
      cairo_stroke(cr);
      return;
    case Button::triangle:
      add_polygon(cr, {{x + 6.5, 3}, {x + 10, 9.3}, {x + 3, 9.3}});
      use_colour(cr, {0x109060});
      cairo_stroke(cr);
      return;
    default:
      break;
  }
  PixelAccess pixels(cairo_get_target(cr));
  // Letter buttons need a non-empty label, and only its first character is drawn.
  const PixelGlyph* glyph = pixel_glyph(label.front());
  // Centres the glyph in the 13-pixel face and then shifts it one pixel left, balancing the shadow
  // drawn one pixel right: a 5-wide glyph gives (13 - 5) / 2 - 1 = 3.
  const int left = static_cast<int>(x) + (13 - glyph->width) / 2 - 1;
  draw_pixel_glyph(pixels, left + 1, 4, *glyph, {0, 0, 0, 160});
  draw_pixel_glyph(pixels, left, 3, *glyph, kWhitePixel);
}

void labelled_button(cairo_t* cr, double width, std::string_view label) {
  // The half-pixel offset puts the 1-pixel outline on pixel centres inside the 13-pixel-high
  // picture.
  add_rounded_box(cr, 0.5, 0.5, width - 1, 12, 4);
  outline(cr, {palette::kInk}, 1);
  fill_linear(cr, {0, 0}, {0, 13}, {{0, {0xA0A0B8}}, {0.45, {0x585870}}, {1, {0x24242E}}});
  cairo_new_path(cr);
  PixelAccess pixels(cairo_get_target(cr));
  // Centres the label: a 26-wide button with a 6-wide label starts the text at 10, and the shadow
  // copy falls at 11.
  const int left = (static_cast<int>(width) - pixel_text_width(label)) / 2;
  draw_pixel_text(pixels, left + 1, 4, label, {0, 0, 0, 160});
  draw_pixel_text(pixels, left, 3, label, kWhitePixel);
}

}  // namespace

void draw_skin_part(cairo_t* cr, const Sketch& sketch) {
  const auto part = static_cast<SkinPart>(sketch.variant);
  if (part == SkinPart::background) {
    PixelAccess pixels(cairo_get_target(cr));
    for (int y = 0; y < sketch.height; ++y) {
      for (int x = 0; x < sketch.width; ++x) pixels.set(x, y, kPanel);
    }
    return;
  }
  // The corner is drawn once on its own surface, sized by width for both sides, and the other
  // three parts reuse it.
  Surface corner(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sketch.width, sketch.height));
  top_left_corner(Context(cairo_create(corner.get())).get(), sketch.width);
  const bool mirrored = part == SkinPart::top_right || part == SkinPart::bottom_right;
  const bool flipped = part == SkinPart::bottom_left || part == SkinPart::bottom_right;
  // Translating by the size and then scaling by -1 mirrors the picture about its centre: with
  // width 15, source column x lands at 15 - x.
  cairo_translate(cr, mirrored ? sketch.width : 0, flipped ? sketch.height : 0);
  cairo_scale(cr, mirrored ? -1 : 1, flipped ? -1 : 1);
  cairo_set_source_surface(cr, corner.get(), 0, 0);
  // The nearest filter copies the mirrored pixels exactly, without resampling between them.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
}

void draw_window_part(cairo_t* cr, const Sketch& sketch) {
  PixelAccess pixels(cairo_get_target(cr));
  window_box(pixels);
  const Rgba gold = pixel_of(palette::kGoldLight);
  // The index of the middle pixel: a width of 10 gives 4, so the 5-wide down arrow covers columns
  // 2 to 6.
  const int middle_x = (sketch.width - 1) / 2;
  const int middle_y = (sketch.height - 1) / 2;
  switch (static_cast<WindowPart>(sketch.variant)) {
    case WindowPart::arrow_down:
      plot_pattern(pixels, middle_x - 2, middle_y - 1, {"#####", ".###.", "..#.."}, gold);
      break;
    case WindowPart::arrow_up:
      plot_pattern(pixels, middle_x - 2, middle_y - 1, {"..#..", ".###.", "#####"}, gold);
      break;
    case WindowPart::arrow_left:
      plot_pattern(pixels, middle_x - 1, middle_y - 2, {"..#", ".##", "###", ".##", "..#"}, gold);
      break;
    case WindowPart::arrow_right:
      plot_pattern(pixels, middle_x - 1, middle_y - 2, {"#..", "##.", "###", "##.", "#.."}, gold);
      break;
    case WindowPart::drag:
      plot_pattern(pixels, middle_x - 2, middle_y - 2,
                   {"....#", "...#.", "..#.#", ".#.#.", "#.#.#"}, gold);
      break;
    case WindowPart::close:
      plot_pattern(pixels, middle_x - 2, middle_y - 2,
                   {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}, gold);
      break;
    case WindowPart::expand:
      plot_pattern(pixels, middle_x - 2, middle_y - 2,
                   {"#####", "#####", "#...#", "#...#", "#####"}, gold);
      break;
  }
}

void draw_button(cairo_t* cr, const Sketch& sketch) {
  const auto button = static_cast<Button>(sketch.variant);
  if (button == Button::labelled) {
    labelled_button(cr, sketch.width, sketch.text);
  } else {
    // Round buttons always sit at x 0 and fill the picture's 13 × 13 pixels.
    round_button(cr, 0, button, sketch.text);
  }
}

void draw_key_hint(cairo_t* cr, const Sketch& sketch) {
  // The text is the button's label, then a space, then its meaning: "L Return" gives "L" and
  // "Return". Without a space, space + 1 wraps to 0, so both parts are the whole text.
  const std::size_t space = sketch.text.find(' ');
  const std::string_view label = sketch.text.substr(0, space);
  const std::string_view meaning = sketch.text.substr(space + 1);
  const auto button = static_cast<Button>(sketch.variant);
  // Where the meaning starts, just after the button: 13 for a round button and 26 for a labelled
  // one.
  int pen = 13;
  if (button == Button::labelled) {
    pen = 26;
    labelled_button(cr, pen, label);
  } else {
    round_button(cr, 0, button, label);
  }
  PixelAccess pixels(cairo_get_target(cr));
  // Shadow first, then the white text over it one pixel up and left, three pixels past the button.
  draw_pixel_text(pixels, pen + 4, 3, meaning, {0, 0, 0, 200});
  draw_pixel_text(pixels, pen + 3, 2, meaning, kWhitePixel);
}

}  // namespace orbrand::art
