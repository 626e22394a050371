#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orbrand/assets/builtin_files.h"
#include "orbrand/media/images/image.h"
#include "orbrand/media/loader/artwork.h"
#include "orbrand/media/loader/asset_loader.h"
#include "orbrand/media/loader/image_registry.h"
#include "orbrand/media/screen/surface.h"

// Bitmap font text: glyphs cut from a sheet of cells, spaced by their own
// inked width, with "&" escapes that draw the console's button pictures in
// the line ("Push &x to select.").
namespace orbrand {

// A text drawn or measured stops after this many characters.
inline constexpr std::size_t kMaxTextCharacters = 255;

enum class Spacing : std::uint8_t {
  kFixed = 0,           // every glyph advances by the glyph width
  kProportional = 255,  // every glyph advances by its measured width
};

// Cells run left to right and wrap to the next row of cells at the sheet's
// right edge; the only layout there is.
inline constexpr std::uint8_t kCellsInRows = 255;

struct Font {
  std::string name;  // at most 31 characters
  const Image* sheet = nullptr;
  std::uint8_t origin_x = 0;  // where cell 0 starts on the sheet
  std::uint8_t origin_y = 0;
  std::uint8_t cell_width = 0;
  std::uint8_t cell_height = 0;
  std::uint8_t glyph_width = 0;  // columns drawn, and the widest advance
  std::uint8_t line_height = 0;  // rows drawn, and the distance between lines
  std::string character_map;     // the character of each cell, cell 0 first
  Spacing spacing = Spacing::kProportional;
  std::uint8_t layout = kCellsInRows;
  // Advance of each cell once measured, 0 before; one entry for every cell
  // a map can have.
  std::array<std::uint8_t, kMaxTextCharacters> widths{};
  // The sheet with white turned to the shadow colour, made on first use.
  std::optional<Image> shadow_sheet;
};

// The game font: a 144 × 144 sheet of 9 × 9 cells, 6-pixel glyphs on 9-pixel
// lines. Cells 0-31 repeat the digits and A-F; 34 and 95, where the double
// quote and the underscore would be, are blank; 127 repeats the bar.
inline constexpr std::string_view kGameFontName = "fullfont";
inline constexpr std::string_view kGameFontFile = "fullfont.pcx";
inline constexpr std::string_view kGameFontCharacters =
    "0123456789ABCDEF0123456789ABCDEF ! #$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "[\\]^ `abcdefghijklmnopqrstuvwxyz{|}~|";

// Registers the game font's sheet from its built-in bytes and makes the font
// the one every screen draws with. Nothing when the sheet cannot be decoded.
Font* set_up_font(ImageRegistry& registry, BuiltinLookup builtin = assets::builtin_file);

// The font set up last; set_up_font must have succeeded.
Font& game_font();

// The pictures "&" and a key character stand for; the table must outlive
// the drawing. Without one, "&x" draws an upper-case X.
void set_button_glyphs(std::span<const ButtonGlyph> glyphs);

// Draws `text` (its first `limit` characters, all of it for 0, never more
// than kMaxTextCharacters) with its top-left corner at (x, y) and returns
// its width in pixels. Without a surface it only measures. Nothing is drawn
// when the line would reach below the surface, and drawing stops before a
// glyph that would cross its right edge.
int draw_text(Surface* target, Font& font, int x, int y, std::string_view text,
              std::size_t limit = 0);
int text_width(Font& font, std::string_view text, std::size_t limit = 0);

// The same, with the font's white drawn in the dark shadow colour: drawn one
// pixel down and right of the text, it gives titles a drop shadow.
inline constexpr std::uint16_t kTextShadowColour = 0x0821;
int draw_text_shadow(Surface& target, Font& font, int x, int y, std::string_view text);

// Where a line of at most `limit` characters ends: at a newline among them,
// else at the last space up to position `limit`; 0 when there is neither.
std::size_t find_line_break(std::string_view text, std::size_t limit);

// Lays `text` out in lines of at most `limit` characters, broken at
// newlines and spaces, and draws at most `max_lines` of them from (x, y).
// A word longer than a line ends the text there. Returns the lines drawn.
int draw_wrapped_text(Surface& target, Font& font, std::string_view text, std::size_t limit,
                      int max_lines, int x, int y);

}  // namespace orbrand
