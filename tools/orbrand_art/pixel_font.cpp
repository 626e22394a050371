/*
 * Parses the hand-set glyph blocks into a 128-entry table once, on first use, and draws text from
 * it straight into surface pixels. Each token on a block line is one row of one glyph, with '#'
 * setting the bit of its column; characters in no block keep width 0 and count as having no glyph.
 * draw_pixel_text and pixel_text_width share one advance rule, glyph width plus one or
 * kSpaceAdvance when there is no glyph, so a measured width matches the drawn one. draw_font_sheet
 * lays the glyphs of kFontCharacterMap out in a grid of 9-pixel cells.
 */
#include "pixel_font.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "art.h"

namespace orbrand::art {
namespace {

// Glyphs set side by side: each line holds one row of every glyph of the
// block, glyphs separated by a space, '#' for ink. Rows left out are empty.
struct GlyphBlock {
  // In the order the glyph tokens appear on each line.
  std::string_view characters;
  // Blocks of seven lines leave a glyph's rows 7 and 8 empty.
  std::string_view rows;
};

constexpr std::array kBlocks = {
    GlyphBlock{"0123456789", R"(
.##. .#. .##. .##. ..#. #### .##. #### .##. .##.
#..# ##. #..# #..# .##. #... #... ...# #..# #..#
#.## .#. ...# ...# #.#. ###. #... ...# #..# #..#
##.# .#. ..#. .##. #.#. ...# ###. ..#. .##. .###
#..# .#. .#.. ...# #### ...# #..# ..#. #..# ...#
#..# .#. #... #..# ..#. #..# #..# .#.. #..# ...#
.##. ### #### .##. ..#. .##. .##. .#.. .##. .##.
)"},
    GlyphBlock{"ABCDEFGHIJKLM", R"(
.##. ###. .##. ###. #### #### .##. #..# ### .### #..# #... #...#
#..# #..# #..# #..# #... #... #..# #..# .#. ...# #..# #... ##.##
#..# #..# #... #..# #... #... #... #..# .#. ...# #.#. #... #.#.#
#### ###. #... #..# ###. ###. #.## #### .#. ...# ##.. #... #.#.#
#..# #..# #... #..# #... #... #..# #..# .#. #..# #.#. #... #...#
#..# #..# #..# #..# #... #... #..# #..# .#. #..# #..# #... #...#
#..# ###. .##. ###. #### #... .### #..# ### .##. #..# #### #...#
)"},
    GlyphBlock{"NOPQRSTUVWXYZ", R"(
#..# .##. ###. .##. ###. .##. ##### #..# #...# #...# #...# #...# #####
##.# #..# #..# #..# #..# #..# ..#.. #..# #...# #...# #...# #...# ....#
##.# #..# #..# #..# #..# #... ..#.. #..# #...# #...# .#.#. .#.#. ...#.
#.## #..# ###. #..# ###. .##. ..#.. #..# .#.#. #.#.# ..#.. ..#.. ..#..
#.## #..# #... #..# #.#. ...# ..#.. #..# .#.#. #.#.# .#.#. ..#.. .#...
#..# #..# #... #.#. #..# #..# ..#.. #..# .#.#. ##.## #...# ..#.. #....
#..# .##. #... .#.# #..# .##. ..#.. .##. ..#.. #...# #...# ..#.. #####
)"},
    GlyphBlock{"abcdefghijklm", R"(
.... #... ... ...# .... .## .... #... # .# #... #. .....
.... #... ... ...# .... #.. .... #... . .. #... #. .....
.### ###. .## .### .##. ### .### ###. # .# #..# #. ##.#.
#..# #..# #.. #..# #..# #.. #..# #..# # .# #.#. #. #.#.#
#..# #..# #.. #..# #### #.. #..# #..# # .# ##.. #. #.#.#
#..# #..# #.. #..# #... #.. #..# #..# # .# #.#. #. #.#.#
.### ###. .## .### .### #.. .### #..# # .# #..# .# #.#.#
.... .... ... .... .... ... ...# .... . .# .... .. .....
.... .... ... .... .... ... ###. .... . #. .... .. .....
)"},
    GlyphBlock{"nopqrstuvwxyz", R"(
.... .... .... .... ... .... .#. .... ..... ..... .... .... ....
.... .... .... .... ... .... .#. .... ..... ..... .... .... ....
###. .##. ###. .### #.# .### ### #..# #...# #...# #..# #..# ####
#..# #..# #..# #..# ##. #... .#. #..# #...# #...# #..# #..# ...#
#..# #..# #..# #..# #.. .##. .#. #..# .#.#. #.#.# .##. #..# .##.
#..# #..# #..# #..# #.. ...# .#. #..# .#.#. #.#.# #..# #..# #...
#..# .##. ###. .### #.. ###. ..# .### ..#.. .#.#. #..# .### ####
.... .... #... ...# ... .... ... .... ..... ..... .... ...# ....
.... .... #... ...# ... .... ... .... ..... ..... .... .##. ....
)"},
    GlyphBlock{"!#$%&'()*+,-./", R"(
# ..... ..#.. ##..# .##.. # .# #. ..... ..... .. ... . ...#
# .#.#. .#### ##..# #..#. # #. .# ..#.. ..#.. .. ... . ..#.
# ##### #.#.. ...#. #.#.. . #. .# #.#.# ..#.. .. ... . ..#.
# .#.#. .###. ..#.. .#... . #. .# .###. ##### .. ### . .#..
# ##### ..#.# .#... #.#.# . #. .# #.#.# ..#.. .. ... . .#..
. .#.#. ####. #..## #..#. . #. .# ..#.. ..#.. .# ... . #...
# ..... ..#.. #..## .##.# . .# #. ..... ..... .# ... # #...
. ..... ..... ..... ..... . .. .. ..... ..... #. ... . ....
)"},
    GlyphBlock{":;<=>?@[\\]^`{|}~", R"(
. .. ... .... ... .##. .###. ## #... ## .#. #. .## # ##. .....
. .. ..# .... #.. #..# #...# #. .#.. .# #.# .# .#. # .#. .....
# .# .#. #### .#. ...# #.### #. .#.. .# ... .. .#. # .#. .#...
. .. #.. .... ..# ..#. #.#.# #. ..#. .# ... .. #.. # ..# #.#.#
. .. .#. #### .#. .#.. #.### #. ..#. .# ... .. .#. # .#. ...#.
# .# ..# .... #.. .... #.... #. ...# .# ... .. .#. # .#. .....
. .# ... .... ... .#.. .###. ## ...# ## ... .. .## # ##. .....
. #. ... .... ... .... ..... .. .... .. ... .. ... # ... .....
)"},
};

using GlyphTable = std::array<PixelGlyph, 128>;

void read_block(const GlyphBlock& block, GlyphTable& table) {
  std::istringstream lines{std::string(block.rows)};
  std::string line;
  int row = 0;
  while (std::getline(lines, line)) {
    // The raw strings open with a newline, so the first line read is empty.
    if (line.empty()) continue;
    if (row >= kGlyphRows) throw std::logic_error("glyph block taller than a glyph");
    std::istringstream tokens(line);
    std::string token;
    std::size_t index = 0;
    for (; tokens >> token; ++index) {
      if (index >= block.characters.size()) throw std::logic_error("glyph row too long");
      PixelGlyph& glyph = table[static_cast<unsigned char>(block.characters[index])];
      // Row 0 sets each glyph's width from its token, dots included, and every later row must
      // match: 'l' is "#." on every line, width 2.
      if (row > 0 && glyph.width != static_cast<int>(token.size())) {
        throw std::logic_error("glyph rows of different widths");
      }
      glyph.width = static_cast<int>(token.size());
      for (std::size_t column = 0; column < token.size(); ++column) {
        // Bit column holds the column'th character, leftmost in bit 0: ".##." gives 0b0110.
        if (token[column] == '#') glyph.rows[row] |= static_cast<std::uint8_t>(1u << column);
      }
    }
    if (index != block.characters.size()) throw std::logic_error("glyph row too short");
    ++row;
  }
}

const GlyphTable& glyph_table() {
  // Built on the first call only; a malformed block throws std::logic_error out of that call.
  static const GlyphTable table = [] {
    GlyphTable glyphs{};
    for (const GlyphBlock& block : kBlocks) {
      read_block(block, glyphs);
    }
    return glyphs;
  }();
  return table;
}

int advance(const PixelGlyph* glyph) {
  // draw_pixel_glyph draws one column in, so a glyph of width 3 at pen 0 covers columns 1 to 3,
  // the next pen is 4, and the next glyph's ink starts at 5, leaving column 4 blank.
  return glyph ? glyph->width + 1 : kSpaceAdvance;
}

}  // namespace

const PixelGlyph* pixel_glyph(char character) {
  const auto code = static_cast<unsigned char>(character);
  // Rejects codes 128 and up, which a negative char becomes after the cast, and entries no block
  // filled, such as the space.
  if (code >= 128 || glyph_table()[code].width == 0) return nullptr;
  return &glyph_table()[code];
}

void draw_pixel_glyph(PixelAccess& pixels, int x, int y, const PixelGlyph& glyph, Rgba ink) {
  for (int row = 0; row < kGlyphRows; ++row) {
    for (int column = 0; column < glyph.width; ++column) {
      const int px = x + 1 + column;
      const int py = y + row;
      // Pixels off the surface are skipped one by one, so text may start outside it or run past
      // its edge.
      if ((glyph.rows[row] >> column & 1u) && px >= 0 && py >= 0 && px < pixels.width() &&
          py < pixels.height()) {
        pixels.set(px, py, ink);
      }
    }
  }
}

// Unlike glyphs, patterns get no one-column offset; any character but '#' leaves its pixel alone.
void plot_pattern(PixelAccess& pixels, int x, int y, std::initializer_list<std::string_view> rows,
                  Rgba ink) {
  int py = y;
  for (std::string_view row : rows) {
    for (std::size_t column = 0; column < row.size(); ++column) {
      const int px = x + static_cast<int>(column);
      if (row[column] == '#' && px >= 0 && py >= 0 && px < pixels.width() && py < pixels.height()) {
        pixels.set(px, py, ink);
      }
    }
    ++py;
  }
}

int draw_pixel_text(PixelAccess& pixels, int x, int y, std::string_view text, Rgba ink) {
  int pen = x;
  for (char character : text) {
    const PixelGlyph* glyph = pixel_glyph(character);
    if (glyph) draw_pixel_glyph(pixels, pen, y, *glyph, ink);
    pen += advance(glyph);
  }
  // The width includes the gap after the last glyph: "10" takes 4 + 5 = 9.
  return pen - x;
}

int pixel_text_width(std::string_view text) {
  int width = 0;
  for (char character : text) {
    // Same advances as draw_pixel_text, so this equals what drawing the text returns.
    width += advance(pixel_glyph(character));
  }
  return width;
}

void draw_font_sheet(cairo_t* cr, const Sketch& sketch) {
  constexpr int kCell = 9;
  const int columns = sketch.width / kCell;
  PixelAccess pixels(cairo_get_target(cr));
  for (std::size_t cell = 0; cell < kFontCharacterMap.size(); ++cell) {
    const PixelGlyph* glyph = pixel_glyph(kFontCharacterMap[cell]);
    if (!glyph) continue;
    // Cells fill row by row: at width 144 there are 16 columns, so cell 17, the second '1', lands
    // at (9, 9). Cells whose character has no glyph, like the space, stay empty.
    const int x = static_cast<int>(cell) % columns * kCell;
    const int y = static_cast<int>(cell) / columns * kCell;
    draw_pixel_glyph(pixels, x, y, *glyph, {255, 255, 255, 255});
  }
}

}  // namespace orbrand::art
