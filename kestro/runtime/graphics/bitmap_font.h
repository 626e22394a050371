#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kestro/runtime/graphics/rgba_image.h"
#include "kestro/runtime/graphics/screen_surface.h"
#include "kestro/runtime/graphics/sprite_image.h"

namespace kestro {

struct FontSize {
  int width = 0;
  int height = 0;
  bool operator==(const FontSize&) const = default;
};

// A fixed-width font: a picture sheet cut into a grid of 16 columns of equal
// cells, glyph i being the picture of byte value i. A new font has no glyphs
// and 0 x 0 cells, so printing with it draws nothing and does not advance.
class BitmapFont {
 public:
  static constexpr int kGlyphSlots = 256;
  static constexpr int kColumns = 16;

  // Replaces the glyphs with the cells of `sheet`. A sheet narrower than it
  // is tall holds 256 characters in 16 rows, any other 128 in 8 rows; the
  // cell size is the sheet size divided by the columns and rows, truncated.
  // Cells are converted with key colour 0 and cut to the sheet.
  void build(const RgbaImage& sheet);

  // The font used when no font file can be loaded: 128 glyphs of 8 x 8
  // pixels, white letters with a dark outline for the codes 32 ... 127.
  void build_built_in();

  // Draws one glyph per byte up to the first zero byte, left to right from
  // (x, y), by the rules of sprites; glyph = byte mod glyph count. Every byte
  // advances by the character width.
  void print(ScreenSurface& surface, std::string_view text, int x, int y) const;

  FontSize size() const { return {character_width_, character_height_}; }
  int glyph_count() const { return glyph_count_; }
  const SpriteImage& glyph(int code) const { return glyphs_[static_cast<std::size_t>(code)]; }

 private:
  std::int16_t character_width_ = 0;
  std::int16_t character_height_ = 0;
  std::array<SpriteImage, kGlyphSlots> glyphs_;
  std::int32_t glyph_count_ = 128;
};

// The sheet of the built-in font: 128 x 64 pixels, transparent (0, 0, 0, 0)
// but for the glyphs of the codes 32 ... 127 in the cells of rows 2 ... 7.
// Each glyph is a 5 x 6 bitmap in columns 1 ... 5 and rows 1 ... 6 of its
// 8 x 8 cell, set pixels white (255, 255, 255, 255); an unset cell pixel
// next to a set one (left, right, above or below) is a dark outline pixel
// (8, 8, 8, 255).
RgbaImage built_in_font_sheet();

}  // namespace kestro
