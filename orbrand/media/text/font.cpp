/*
 * Draws and measures text from a font sheet cut into fixed cells: a character's cell is its first
 * position in the character map, and cells run along the sheet in one strip that wraps at the
 * sheet's width. Proportional fonts get each glyph's width measured from its ink on first use and
 * cached in the font. A single function-local TextState holds the game font and the button glyph
 * table, so set_up_font must succeed before game_font is used. Every text call ends in write_text,
 * which draws with a target and only measures without one, and which turns an "&" followed by a
 * key into a button picture.
 */
#include "orbrand/media/text/font.h"

#include <algorithm>
#include <cctype>

#include "orbrand/media/loader/image_operations.h"
#include "orbrand/media/screen/blit.h"

namespace orbrand {
namespace {

// The advance of a glyph cell with no ink past its first column.
constexpr std::uint8_t kBlankGlyphWidth = 10;

constexpr std::uint16_t kWhite = 0xFFFF;

struct TextState {
  std::optional<Font> game_font;
  std::span<const ButtonGlyph> button_glyphs;
};

// Built on first use and shared by every call in this file.
TextState& state() {
  static TextState instance;
  return instance;
}

const Image* button_glyph(char key) {
  for (const ButtonGlyph& glyph : state().button_glyphs) {
    // The table ends at the first entry with key 0 or at the end of the span, whichever comes
    // first.
    if (glyph.key == 0) break;
    if (glyph.key == key) return glyph.picture;
  }
  return nullptr;
}

// The cell showing `character`: its first place in the map, -1 for none.
int cell_of(const Font& font, char character) {
  const std::size_t cell = font.character_map.find(character);
  return cell == std::string::npos ? -1 : static_cast<int>(cell);
}

struct CellCorner {
  int x;
  int y;
};

CellCorner cell_corner(const Font& font, const Image& sheet, int cell) {
  const int position = font.origin_x + font.cell_width * cell;
  // With sheet width 90, no origin and 9-wide, 9-tall cells, cell 12 is at position 108, giving x
  // 18 on the second strip row, y 9.
  return {position % sheet.width, position / sheet.width * font.cell_height + font.origin_y};
}

// One past the glyph's last column with ink, looking no further left than
// column 1; kBlankGlyphWidth when there is none.
std::uint8_t measure(const Font& font, int cell) {
  const Image& sheet = *font.sheet;
  const CellCorner corner = cell_corner(font, sheet, cell);
  const auto inked = [&](int column) {
    const int x = corner.x + column;
    if (x >= sheet.width) return false;
    for (int row = 0; row < font.line_height; ++row) {
      const int y = corner.y + row;
      if (y >= sheet.height) return false;
      if (sheet.pixels[static_cast<std::size_t>(y) * sheet.width + x] != kTransparentKey) {
        return true;
      }
    }
    return false;
  };
  // Scans from the last glyph column down to column 1: with glyph width 6 and ink up to column 3,
  // the width is 4. A column past the sheet's right edge counts as blank, and rows past its bottom
  // end that column's search.
  for (int column = font.glyph_width - 1; column >= 1; --column) {
    if (inked(column)) return static_cast<std::uint8_t>(column + 1);
  }
  return kBlankGlyphWidth;
}

int advance(Font& font, int cell) {
  if (font.spacing == Spacing::kFixed) return font.glyph_width;
  // A zero entry means not yet measured; the first measurement is stored in the font, so later
  // calls only read it.
  std::uint8_t& width = font.widths[static_cast<std::size_t>(cell)];
  if (width == 0) width = measure(font, cell);
  return width;
}

void draw_picture(Surface& target, const Image& picture, int x, int y) {
  // Pictures with an alpha plane are blended; the others are drawn with their colour key.
  if (picture.has_alpha()) {
    blit_alpha(target, picture, x, y);
  } else {
    blit_keyed(target, picture, x, y);
  }
}

void draw_glyph(Surface& target, const Font& font, const Image& sheet, int cell, int x, int y) {
  const CellCorner corner = cell_corner(font, sheet, cell);
  // Reads only glyph_width columns and line_height rows from the cell's corner, each capped at the
  // sheet's size, not the whole cell.
  const int columns = std::min<int>(font.glyph_width, sheet.width);
  const int rows = std::min<int>(font.line_height, sheet.height);
  if (sheet.has_alpha()) {
    blit_alpha(target, sheet, x, y, columns, rows, corner.x, corner.y);
  } else {
    blit_keyed(target, sheet, x, y, columns, rows, corner.x, corner.y);
  }
}

// Draws (or with no target, measures) text in the font's cells as `sheet`
// shows them.
int write_text(Surface* target, Font& font, const Image& sheet, int x, int y, std::string_view text,
               std::size_t limit) {
  // With a target, a line that would reach below its bottom draws nothing and returns 0; measuring
  // is never stopped here.
  if (target && y + font.line_height > target->height) return 0;
  // A limit of 0 means up to kMaxTextCharacters; any other limit is capped at it.
  const std::size_t count = limit == 0 ? kMaxTextCharacters : std::min(limit, kMaxTextCharacters);
  text = text.substr(0, count);
  int pen = x;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char character = text[i];
    if (character == '&') {
      // A lone "&" at the end escapes nothing and draws nothing.
      if (++i == text.size()) break;
      character = text[i];
      if (const Image* picture = button_glyph(character)) {
        // Centred on the line when taller than it.
        const int top =
            picture->height > font.line_height ? y - (picture->height - font.line_height) / 2 : y;
        if (target) draw_picture(*target, *picture, pen, top);
        pen += picture->width;
        continue;
      }
      // An escaped character with no button picture is upper-cased and then drawn as ordinary
      // text.
      character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    }
    const int cell = character == ' ' ? -1 : cell_of(font, character);
    if (cell < 0) {
      // Spaces and unmapped characters advance two thirds of the glyph width, 4 for a glyph width
      // of 6.
      pen += 2 * font.glyph_width / 3;
      continue;
    }
    if (target) {
      // Drawing stops at the first glyph that would not fit whole, so the return covers only what
      // was drawn; measuring never stops here, so text_width can come out wider than what gets
      // drawn.
      if (pen > target->width - font.glyph_width) break;
      draw_glyph(*target, font, sheet, cell, pen, y);
    }
    pen += advance(font, cell);
  }
  return pen - x;
}

}  // namespace

Font* set_up_font(ImageRegistry& registry, BuiltinLookup builtin) {
  // On a failed load no font is stored, and game_font stays unusable.
  if (!load_image(registry, kGameFontName, builtin(kGameFontFile), kDecodeAsPcx)) return nullptr;
  Font font;
  font.name = kGameFontName;
  font.sheet = registry.find(kGameFontName);
  font.cell_width = 9;
  font.cell_height = 9;
  font.glyph_width = 6;
  font.line_height = 9;
  font.character_map = kGameFontCharacters;
  // A second call replaces the stored font in the same storage, so the returned pointer refers to
  // whichever font was set up last.
  return &state().game_font.emplace(std::move(font));
}

Font& game_font() {
  return *state().game_font;
}

void set_button_glyphs(std::span<const ButtonGlyph> glyphs) {
  // A span only refers to the caller's table, which must stay alive while text is drawn.
  state().button_glyphs = glyphs;
}

int draw_text(Surface* target, Font& font, int x, int y, std::string_view text, std::size_t limit) {
  return write_text(target, font, *font.sheet, x, y, text, limit);
}

int text_width(Font& font, std::string_view text, std::size_t limit) {
  return draw_text(nullptr, font, 0, 0, text, limit);
}

int draw_text_shadow(Surface& target, Font& font, int x, int y, std::string_view text) {
  // Built once, on the first shadowed draw: a copy of the sheet with white replaced, kept in the
  // font for later calls.
  if (!font.shadow_sheet) {
    font.shadow_sheet = *font.sheet;
    replace_colour(*font.shadow_sheet, kWhite, kTextShadowColour);
  }
  return write_text(&target, font, *font.shadow_sheet, x, y, text, 0);
}

// A newline within the first `limit` characters wins. Otherwise the last space at or before index
// `limit` (or the last character) is chosen, scanning down to index 1: "hello world again" with
// limit 8 checks 8, 7, 6 and breaks at the space at 5. It returns 0 when neither is found.
std::size_t find_line_break(std::string_view text, std::size_t limit) {
  if (const std::size_t newline = text.substr(0, limit).find('\n');
      newline != std::string_view::npos) {
    return newline;
  }
  if (text.empty()) return 0;
  for (std::size_t position = std::min(limit, text.size() - 1); position > 0; --position) {
    if (text[position] == ' ') return position;
  }
  return 0;
}

int draw_wrapped_text(Surface& target, Font& font, std::string_view text, std::size_t limit,
                      int max_lines, int x, int y) {
  int lines = 0;
  while (lines < max_lines && !text.empty()) {
    std::size_t length = text.size();
    if (text.size() > limit) {
      length = find_line_break(text, limit);
      // A newline first is an empty line; no break at all ends the text.
      if (length == 0 && text.front() != '\n') break;
    }
    // Guarded because a limit of 0 would draw the whole rest, not an empty line.
    if (length > 0) draw_text(&target, font, x, y + lines * font.line_height, text, length);
    ++lines;
    // Drops the line and the space or newline it broke at; the min keeps the cut in range when the
    // whole rest was drawn.
    text.remove_prefix(std::min(length + 1, text.size()));
  }
  return lines;
}

}  // namespace orbrand
