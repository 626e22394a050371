// The battle game's pictures, each drawn into a cairo context of the
// picture's size that starts fully transparent. Opaque pictures cover every
// pixel.
#pragma once

#include <cairo.h>

#include <string_view>

namespace orbrand::art {

// What one picture is to show: its size, a variant number whose meaning
// belongs to the drawing function, and a text for pictures with lettering.
struct Sketch {
  int width;
  int height;
  int variant;
  std::string_view text;
};

using Draw = void (*)(cairo_t* cr, const Sketch& sketch);

// The five colours of mana, in the order of their symbols.
enum class Mana { black, blue, white, red, green };

// Board pieces: the five mana orbs, then the skull, the ring and the two
// treasure chests.
enum class Piece { black, blue, white, red, green, skull, ring, chest, open_chest };

// Pieces of the dialog skin.
enum class SkinPart { background, top_left, top_right, bottom_left, bottom_right };

// Elements of the window skin.
enum class WindowPart { arrow_down, arrow_up, arrow_left, arrow_right, drag, close, expand };

// Console buttons: round face buttons, symbol buttons and wide labelled keys.
enum class Button { a, b, x, y, circle, square, triangle, labelled };

// Banner colours of the notices.
enum class Notice { start, good, great, chain, warning, stuck };

// Pieces, mana flasks (variant = colour × 8 + level 0-4, or 5 for the
// labelled flask) and the badges of spell costs.
void draw_piece(cairo_t* cr, const Sketch& sketch);
void draw_mana_flask(cairo_t* cr, const Sketch& sketch);
void draw_mana_badge(cairo_t* cr, const Sketch& sketch);

// Battle screen furniture: hit-point bar (variant = level 1-10), the board
// cursors (variant 0 the player's, 1 the opponent's), the list cursor, the
// brown tile.
void draw_hit_point_bar(cairo_t* cr, const Sketch& sketch);
void draw_board_cursor(cairo_t* cr, const Sketch& sketch);
void draw_dagger(cairo_t* cr, const Sketch& sketch);
void draw_brown_tile(cairo_t* cr, const Sketch& sketch);

// Frames, buttons and small window pieces.
void draw_skin_part(cairo_t* cr, const Sketch& sketch);
void draw_window_part(cairo_t* cr, const Sketch& sketch);
void draw_button(cairo_t* cr, const Sketch& sketch);
// A button followed by its meaning, e.g. "L" and "Return".
void draw_key_hint(cairo_t* cr, const Sketch& sketch);

// Lettered banners: the notices over the board and the header plaques that
// sit on top of dialog frames.
void draw_notice(cairo_t* cr, const Sketch& sketch);
void draw_header(cairo_t* cr, const Sketch& sketch);

// Spell casting: the panel (variant 0 the spell list, 1 the spell's lore)
// and the flash.
void draw_spell_panel(cairo_t* cr, const Sketch& sketch);
void draw_pentagram(cairo_t* cr, const Sketch& sketch);

// Whole screens and portraits (variant 0 gladiator, 1 rogue, 2 mage).
void draw_battle_background(cairo_t* cr, const Sketch& sketch);
void draw_menu_background(cairo_t* cr, const Sketch& sketch);
void draw_menu_overlay(cairo_t* cr, const Sketch& sketch);
void draw_splash(cairo_t* cr, const Sketch& sketch);
void draw_title(cairo_t* cr, const Sketch& sketch);
void draw_portrait(cairo_t* cr, const Sketch& sketch);

// The game's font sheet: 9 x 9 cells, 16 a row, laid out by the game's
// character map.
void draw_font_sheet(cairo_t* cr, const Sketch& sketch);

}  // namespace orbrand::art
