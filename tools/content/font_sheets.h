// Font sheets: 16 columns by 8 rows of equal cells, glyph i at column i mod 16
// and row i / 16 in ASCII order, on exactly black (the font key colour).
#pragma once

#include <cairo.h>

namespace kestro::content {

// The game's small text font: white letters with a dark drop shadow.
void draw_text_font(cairo_t* cr, int width, int height);

// The game's large font for ratings and the title banner: yellow to orange
// letters with a dark outline.
void draw_rating_font(cairo_t* cr, int width, int height);

// The runtime's start-up font: clean white letters with a dark outline.
void draw_small_font(cairo_t* cr, int width, int height);

}  // namespace kestro::content
