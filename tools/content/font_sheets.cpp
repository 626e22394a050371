/*
 * Draws bitmap font sheets with cairo on a 16-by-8 grid, where a character code picks its cell by
 * column code % 16 and row code / 16. Codes 33 to 126 are first rendered without antialiasing into
 * an A8 mask, each clipped to its own cell. The caller's image surface is then rewritten pixel by
 * pixel: inked pixels get a top-to-bottom colour gradient, neighbouring pixels get a dark shadow
 * or outline, and the rest become opaque black. The three public functions differ only in the
 * FontStyle they pass.
 */
#include "font_sheets.h"

#include <cstdint>
#include <vector>

namespace kestro::content {
namespace {

enum class Edge { shadow, outline };

struct FontStyle {
  const char* face;
  cairo_font_weight_t weight;
  double size;
  double left;      // pen x inside a cell
  double baseline;  // pen y inside a cell
  std::uint32_t top_colour;
  std::uint32_t bottom_colour;
  Edge edge;
};

// A dark edge colour that is never the key colour.
constexpr std::uint32_t edge_colour = 0x141414;

// Interpolates each of the three 8-bit channels linearly, from `from` at step 0 to `to` at step ==
// steps. steps must be nonzero. For example, a channel going from 0xFF to 0xD8 at step 4 of 9
// gives 255 + (-39*4)/9, which is 255 - 17 = 238, because the division truncates toward zero.
std::uint32_t blend(std::uint32_t from, std::uint32_t to, int step, int steps) {
  std::uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((from >> shift) & 0xFFu);
    const int b = static_cast<int>((to >> shift) & 0xFFu);
    result |= static_cast<std::uint32_t>(a + (b - a) * step / steps) << shift;
  }
  return result;
}

// Renders the printable characters into a coverage mask, then paints the
// sheet with all-or-nothing glyph pixels and their dark edges on black.
void draw_font(cairo_t* cr, int width, int height, const FontStyle& style) {
  // Cell sizes come from integer division, so with code 65 the glyph sits in column 1, row 4.
  const int cell_width = width / 16;
  const int cell_height = height / 8;

  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* mask_cr = cairo_create(mask);
  cairo_select_font_face(mask_cr, style.face, CAIRO_FONT_SLANT_NORMAL, style.weight);
  cairo_set_font_size(mask_cr, style.size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  // With no antialiasing the mask is close to all-or-nothing. The coverage threshold of 110 below
  // settles any remaining partial pixels.
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_set_font_options(mask_cr, options);
  cairo_font_options_destroy(options);
  for (int code = 33; code < 127; ++code) {
    const char text[2] = {static_cast<char>(code), '\0'};
    const int cell_x = code % 16 * cell_width;
    const int cell_y = code / 16 * cell_height;
    // The clip keeps a glyph that overhangs its cell from marking a neighbouring cell.
    cairo_save(mask_cr);
    cairo_rectangle(mask_cr, cell_x, cell_y, cell_width, cell_height);
    cairo_clip(mask_cr);
    cairo_move_to(mask_cr, cell_x + style.left, cell_y + style.baseline);
    cairo_show_text(mask_cr, text);
    cairo_restore(mask_cr);
  }
  cairo_destroy(mask_cr);
  // The flush is needed before reading the mask's pixel data directly.
  cairo_surface_flush(mask);

  const unsigned char* coverage = cairo_image_surface_get_data(mask);
  const int mask_stride = cairo_image_surface_get_stride(mask);
  // Neighbour tests count only pixels inside the same cell, so a shadow or outline never bleeds
  // into the next cell.
  auto inked = [&](int x, int y, int cell_x, int cell_y) {
    return x >= cell_x && y >= cell_y && x < cell_x + cell_width && y < cell_y + cell_height &&
           coverage[y * mask_stride + x] >= 110;
  };

  cairo_surface_t* sheet = cairo_get_target(cr);
  // The target must be an image surface with 32-bit pixels. Flushing before the direct writes and
  // marking it dirty afterwards keeps cairo in step with them.
  cairo_surface_flush(sheet);
  unsigned char* data = cairo_image_surface_get_data(sheet);
  const int stride = cairo_image_surface_get_stride(sheet);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    const int cell_y = y / cell_height * cell_height;
    for (int x = 0; x < width; ++x) {
      const int cell_x = x / cell_width * cell_width;
      std::uint32_t colour = 0;
      if (inked(x, y, cell_x, cell_y)) {
        // The gradient runs over the cell's height, so the top row gets top_colour and the bottom
        // row gets bottom_colour.
        colour = blend(style.top_colour, style.bottom_colour, y - cell_y, cell_height - 1);
      } else if (style.edge == Edge::shadow
                     ? inked(x - 1, y - 1, cell_x, cell_y)
                     : inked(x - 1, y, cell_x, cell_y) || inked(x + 1, y, cell_x, cell_y) ||
                           inked(x, y - 1, cell_x, cell_y) || inked(x, y + 1, cell_x, cell_y)) {
        colour = edge_colour;
      }
      // Every pixel is made fully opaque. Pixels that are neither glyph nor edge become black.
      row[x] = 0xFF000000u | colour;
    }
  }
  cairo_surface_mark_dirty(sheet);
  cairo_surface_destroy(mask);
}

}  // namespace

void draw_text_font(cairo_t* cr, int width, int height) {
  draw_font(cr, width, height,
            {"DejaVu Sans Mono", CAIRO_FONT_WEIGHT_NORMAL, 9.0, 0.0, 7.0, 0xFFFFFF, 0xD8E8FF,
             Edge::shadow});
}

void draw_rating_font(cairo_t* cr, int width, int height) {
  draw_font(cr, width, height,
            {"DejaVu Sans Mono", CAIRO_FONT_WEIGHT_BOLD, 11.0, 1.0, 8.0, 0xFFF040, 0xFF8010,
             Edge::outline});
}

void draw_small_font(cairo_t* cr, int width, int height) {
  draw_font(cr, width, height,
            {"DejaVu Sans Mono", CAIRO_FONT_WEIGHT_BOLD, 9.0, 1.0, 6.0, 0xFFFFFF, 0xFFFFFF,
             Edge::outline});
}

}  // namespace kestro::content
