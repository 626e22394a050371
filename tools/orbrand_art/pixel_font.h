// The game's text face as hand-set pixel glyphs: nine rows (capitals on rows
// 0-6, descenders on 7 and 8), at most five columns of ink. Every glyph is
// placed one column in from its left edge, so that the game's proportional
// spacing, which measures a glyph up to its last inked column, leaves one
// free column between letters.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "canvas.h"

namespace orbrand::art {

inline constexpr int kGlyphRows = 9;
inline constexpr int kSpaceAdvance = 4;

// The character each cell of the game's font sheet shows: a second set of
// the digits and A-F first, then ASCII from the space on, with blanks where
// the double quote and the underscore would be and a second bar last.
inline constexpr std::string_view kFontCharacterMap =
    "0123456789ABCDEF0123456789ABCDEF ! #$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "[\\]^ `abcdefghijklmnopqrstuvwxyz{|}~|";

struct PixelGlyph {
  int width = 0;                                // inked columns, 0 = no glyph
  std::array<std::uint8_t, kGlyphRows> rows{};  // bit x set: ink in column x
};

// The glyph of a printable character, or nullptr.
const PixelGlyph* pixel_glyph(char character);

// Draws text with its top-left corner at (x, y) and returns the width it
// takes; characters without a glyph advance like a space.
int draw_pixel_text(PixelAccess& pixels, int x, int y, std::string_view text, Rgba ink);
int pixel_text_width(std::string_view text);

// Draws one glyph one column in from (x, y).
void draw_pixel_glyph(PixelAccess& pixels, int x, int y, const PixelGlyph& glyph, Rgba ink);

// Draws small pixel art given as rows of '#' (ink) and '.' (left alone)
// with its top-left corner at (x, y).
void plot_pattern(PixelAccess& pixels, int x, int y, std::initializer_list<std::string_view> rows,
                  Rgba ink);

}  // namespace orbrand::art
