// orbrand_art OUTPUT_DIRECTORY: draws every built-in picture of the battle
// game and writes it under its file name into OUTPUT_DIRECTORY.
// orbrand_art --contact-sheet FILE.png [SCALE]: draws them all onto one
// sheet with their names, followed by mock-ups of the main screens, for
// looking at the artwork.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "art.h"
#include "contact_sheet.h"
#include "render.h"

namespace {

using namespace orbrand::art;

// Turns an enum value into the int a Picture's variant holds, so the table rows can name enum
// values directly; being constexpr, it still lets kPictures be built at compile time.
constexpr int of(auto value) {
  return static_cast<int>(value);
}
// Packs a flask's colour and fill level into one variant. The colour picks a block of eight and
// the level an offset inside it, so levels 0 to 4 and the labelled level 5 never reach the next
// colour's block. For example, a colour whose value is 2 at level 3 gives 2 * 8 + 3 = 19.
constexpr int flask(Mana colour, int level) {
  return of(colour) * 8 + level;
}
// The level that marks the labelled manabar_ flasks. It sits just past the full level 4 of the mb_
// flasks and still inside the colour's block of eight.
constexpr int kLabelledFlask = 5;

constexpr std::array kPictures = {
    // Battle backgrounds.
    Picture{"bg0.tga", 320, 240, Format::opaque, draw_battle_background, 0},
    Picture{"bg1.tga", 320, 240, Format::opaque, draw_battle_background, 1},
    // Board pieces.
    Picture{"mana_black.tga", 28, 28, Format::alpha, draw_piece, of(Piece::black)},
    Picture{"mana_blue.tga", 28, 28, Format::alpha, draw_piece, of(Piece::blue)},
    Picture{"mana_damage.tga", 28, 28, Format::alpha, draw_piece, of(Piece::skull)},
    Picture{"mana_gold.tga", 28, 28, Format::alpha, draw_piece, of(Piece::ring)},
    Picture{"mana_green.tga", 28, 28, Format::alpha, draw_piece, of(Piece::green)},
    Picture{"mana_red.tga", 28, 28, Format::alpha, draw_piece, of(Piece::red)},
    Picture{"mana_white.tga", 28, 28, Format::alpha, draw_piece, of(Piece::white)},
    // Labelled mana flasks.
    Picture{"manabar_black.tga", 25, 28, Format::alpha, draw_mana_flask,
            flask(Mana::black, kLabelledFlask)},
    Picture{"manabar_blue.tga", 25, 28, Format::alpha, draw_mana_flask,
            flask(Mana::blue, kLabelledFlask)},
    Picture{"manabar_green.tga", 25, 28, Format::alpha, draw_mana_flask,
            flask(Mana::green, kLabelledFlask)},
    Picture{"manabar_red.tga", 25, 28, Format::alpha, draw_mana_flask,
            flask(Mana::red, kLabelledFlask)},
    Picture{"manabar_white.tga", 25, 28, Format::alpha, draw_mana_flask,
            flask(Mana::white, kLabelledFlask)},
    // Cursors, tile and the battle start.
    Picture{"selector.tga", 46, 46, Format::alpha, draw_board_cursor, 0},
    Picture{"tile_browny.tga", 29, 28, Format::opaque, draw_brown_tile, 0},
    Picture{"text_gamestart.tga", 168, 55, Format::alpha, draw_notice, of(Notice::start),
            "Battle Begins!"},
    // Hit-point bars, fullest last.
    Picture{"hpbar1.tga", 40, 6, Format::alpha, draw_hit_point_bar, 1},
    Picture{"hpbar2.tga", 40, 6, Format::alpha, draw_hit_point_bar, 2},
    Picture{"hpbar3.tga", 40, 6, Format::alpha, draw_hit_point_bar, 3},
    Picture{"hpbar4.tga", 40, 6, Format::alpha, draw_hit_point_bar, 4},
    Picture{"hpbar5.tga", 40, 6, Format::alpha, draw_hit_point_bar, 5},
    Picture{"hpbar6.tga", 40, 6, Format::alpha, draw_hit_point_bar, 6},
    Picture{"hpbar7.tga", 40, 6, Format::alpha, draw_hit_point_bar, 7},
    Picture{"hpbar8.tga", 40, 6, Format::alpha, draw_hit_point_bar, 8},
    Picture{"hpbar9.tga", 40, 6, Format::alpha, draw_hit_point_bar, 9},
    Picture{"hpbar10.tga", 40, 6, Format::alpha, draw_hit_point_bar, 10},
    // Notices.
    Picture{"four-in-a-row.tga", 168, 55, Format::alpha, draw_notice, of(Notice::good),
            "Four in a Row!"},
    Picture{"careful.tga", 168, 55, Format::alpha, draw_notice, of(Notice::warning), "Careful!"},
    Picture{"nomoves.tga", 168, 55, Format::alpha, draw_notice, of(Notice::stuck), "No More Moves"},
    Picture{"five-in-a-row.tga", 168, 55, Format::alpha, draw_notice, of(Notice::great),
            "Five in a Row!"},
    // Mana flasks from empty (0) to full (4).
    Picture{"mb_black0.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::black, 0)},
    Picture{"mb_black1.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::black, 1)},
    Picture{"mb_black2.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::black, 2)},
    Picture{"mb_black3.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::black, 3)},
    Picture{"mb_black4.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::black, 4)},
    Picture{"mb_blue0.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::blue, 0)},
    Picture{"mb_blue1.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::blue, 1)},
    Picture{"mb_blue2.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::blue, 2)},
    Picture{"mb_blue3.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::blue, 3)},
    Picture{"mb_blue4.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::blue, 4)},
    Picture{"mb_white0.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::white, 0)},
    Picture{"mb_white1.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::white, 1)},
    Picture{"mb_white2.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::white, 2)},
    Picture{"mb_white3.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::white, 3)},
    Picture{"mb_white4_2.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::white, 4)},
    Picture{"mb_green0.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::green, 0)},
    Picture{"mb_green1.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::green, 1)},
    Picture{"mb_green2.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::green, 2)},
    Picture{"mb_green3.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::green, 3)},
    Picture{"mb_green4.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::green, 4)},
    Picture{"mb_red0.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::red, 0)},
    Picture{"mb_red1.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::red, 1)},
    Picture{"mb_red2.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::red, 2)},
    Picture{"mb_red3.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::red, 3)},
    Picture{"mb_red4.tga", 25, 28, Format::alpha, draw_mana_flask, flask(Mana::red, 4)},
    // Main menu.
    Picture{"start_bg0.tga", 320, 240, Format::opaque, draw_menu_background, 0},
    Picture{"start_menu.tga", 320, 240, Format::alpha, draw_menu_overlay, 0},
    Picture{"enemy_selector.tga", 46, 46, Format::alpha, draw_board_cursor, 1},
    Picture{"dagger_selector.tga", 23, 17, Format::alpha, draw_dagger, 0},
    // Spell casting.
    Picture{"spellcasting.tga", 171, 189, Format::alpha, draw_spell_panel, 0, "Spellcasting"},
    Picture{"spellcasting_info.tga", 171, 189, Format::alpha, draw_spell_panel, 1, "Spell Lore"},
    Picture{"pentagram.tga", 194, 194, Format::alpha, draw_pentagram, 0},
    Picture{"mana_info_black.tga", 38, 21, Format::alpha, draw_mana_badge, of(Mana::black),
            "Black"},
    Picture{"mana_info_blue.tga", 38, 21, Format::alpha, draw_mana_badge, of(Mana::blue), "Blue"},
    Picture{"mana_info_white.tga", 38, 21, Format::alpha, draw_mana_badge, of(Mana::white),
            "White"},
    Picture{"mana_info_red.tga", 38, 21, Format::alpha, draw_mana_badge, of(Mana::red), "Red"},
    Picture{"mana_info_green.tga", 38, 21, Format::alpha, draw_mana_badge, of(Mana::green),
            "Green"},
    Picture{"chain.tga", 168, 55, Format::alpha, draw_notice, of(Notice::chain), "Chain!"},
    // Dialog skin.
    Picture{"d_bg.tga", 100, 100, Format::alpha, draw_skin_part, of(SkinPart::background)},
    Picture{"d_bl.tga", 15, 15, Format::alpha, draw_skin_part, of(SkinPart::bottom_left)},
    Picture{"d_br.tga", 15, 15, Format::alpha, draw_skin_part, of(SkinPart::bottom_right)},
    Picture{"d_tl.tga", 15, 15, Format::alpha, draw_skin_part, of(SkinPart::top_left)},
    Picture{"d_tr.tga", 15, 15, Format::alpha, draw_skin_part, of(SkinPart::top_right)},
    // Key hints: the button, then what it does.
    Picture{"key_l_return.tga", 93, 13, Format::alpha, draw_key_hint, of(Button::labelled),
            "L Return"},
    Picture{"key_r_return.tga", 93, 13, Format::alpha, draw_key_hint, of(Button::labelled),
            "R Return"},
    Picture{"key_x_select.tga", 90, 13, Format::alpha, draw_key_hint, of(Button::x), "X Select"},
    // Treasure.
    Picture{"mana_treasure.tga", 28, 28, Format::alpha, draw_piece, of(Piece::chest)},
    Picture{"mana_treasure2.tga", 28, 28, Format::alpha, draw_piece, of(Piece::open_chest)},
    // Header plaques of the dialogs.
    Picture{"t_buy.tga", 45, 39, Format::alpha, draw_header, 0, "Buy"},
    Picture{"t_character.tga", 146, 51, Format::alpha, draw_header, 0, "Character"},
    Picture{"t_equipment.tga", 92, 38, Format::alpha, draw_header, 0, "Equipment"},
    Picture{"t_mart.tga", 150, 36, Format::alpha, draw_header, 0, "Adventurer's Mart"},
    Picture{"t_opponent.tga", 136, 52, Format::alpha, draw_header, 0, "Opponent"},
    Picture{"t_pick_class.tga", 108, 36, Format::alpha, draw_header, 0, "Pick a Class"},
    Picture{"t_quit.tga", 55, 37, Format::alpha, draw_header, 0, "Menu"},
    Picture{"t_results.tga", 109, 53, Format::alpha, draw_header, 0, "Results"},
    Picture{"t_sell.tga", 51, 36, Format::alpha, draw_header, 0, "Sell"},
    Picture{"t_credits.tga", 70, 37, Format::alpha, draw_header, 0, "Credits"},
    Picture{"t_inv_use1.tga", 113, 40, Format::alpha, draw_header, 0, "Use an Item"},
    // Console buttons.
    Picture{"but_a.tga", 13, 13, Format::alpha, draw_button, of(Button::a), "A"},
    Picture{"but_b.tga", 13, 13, Format::alpha, draw_button, of(Button::b), "B"},
    Picture{"but_circle.tga", 13, 13, Format::alpha, draw_button, of(Button::circle)},
    Picture{"b_home.tga", 38, 13, Format::alpha, draw_button, of(Button::labelled), "HOME"},
    Picture{"but_l.tga", 26, 13, Format::alpha, draw_button, of(Button::labelled), "L"},
    Picture{"but_r.tga", 26, 13, Format::alpha, draw_button, of(Button::labelled), "R"},
    Picture{"but_select.tga", 47, 13, Format::alpha, draw_button, of(Button::labelled), "SELECT"},
    Picture{"but_space.tga", 41, 13, Format::alpha, draw_button, of(Button::labelled), "SPACE"},
    Picture{"but_square.tga", 13, 13, Format::alpha, draw_button, of(Button::square)},
    Picture{"but_start.tga", 42, 13, Format::alpha, draw_button, of(Button::labelled), "START"},
    Picture{"but_tab.tga", 26, 13, Format::alpha, draw_button, of(Button::labelled), "TAB"},
    Picture{"but_triangle.tga", 13, 13, Format::alpha, draw_button, of(Button::triangle)},
    Picture{"but_x.tga", 13, 13, Format::alpha, draw_button, of(Button::x), "X"},
    Picture{"but_y.tga", 13, 13, Format::alpha, draw_button, of(Button::y), "Y"},
    // Portraits.
    Picture{"port_gladiator_m.tga", 45, 44, Format::opaque, draw_portrait, 0},
    Picture{"port_rogue_m.tga", 45, 44, Format::opaque, draw_portrait, 1},
    Picture{"port_mage_f.tga", 45, 44, Format::opaque, draw_portrait, 2},
    Picture{"expo2007splash.tga", 320, 240, Format::opaque, draw_splash, 0},
    // Palette pictures: window skin, font sheet, title.
    Picture{"st_win_arrow_down.pcx", 10, 10, Format::palette, draw_window_part,
            of(WindowPart::arrow_down)},
    Picture{"st_win_arrow_up.pcx", 10, 9, Format::palette, draw_window_part,
            of(WindowPart::arrow_up)},
    Picture{"st_win_arrow_left.pcx", 10, 9, Format::palette, draw_window_part,
            of(WindowPart::arrow_left)},
    Picture{"st_win_arrow_right.pcx", 11, 9, Format::palette, draw_window_part,
            of(WindowPart::arrow_right)},
    Picture{"st_win_br_drag.pcx", 10, 9, Format::palette, draw_window_part, of(WindowPart::drag)},
    Picture{"st_win_tl_close.pcx", 10, 9, Format::palette, draw_window_part, of(WindowPart::close)},
    Picture{"st_win_tr_expand.pcx", 10, 9, Format::palette, draw_window_part,
            of(WindowPart::expand)},
    Picture{"fullfont.pcx", 144, 144, Format::palette, draw_font_sheet, 0},
    Picture{"kttitle.pcx", 263, 69, Format::palette, draw_title, 0},
};

// Writes the bytes in binary mode and replaces any existing file. One stream check after the write
// catches both a failed open and a failed write, since a stream that failed to open stays failed
// through the write call.
void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // The exception passes through write_pictures and run to main, which prints it and exits with
  // status 1; no picture after the failing one is written.
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

// Creates the directory and any missing parents, where an existing directory is not an error. Each
// picture is then rendered and written in table order.
void write_pictures(const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory);
  for (const Picture& picture : kPictures) {
    // render draws the picture and encodes it; only its encoded file bytes are kept here.
    const RenderedPicture rendered = render(picture);
    write_file(directory / picture.file, rendered.file);
  }
}

int run(int argc, char** argv) {
  // A single argument that does not start with -- is the output directory. So "orbrand_art out"
  // writes the pictures, while "--contact-sheet" on its own falls through to the usage text.
  // substr(0, 2) is also valid for an argument shorter than two characters.
  if (argc == 2 && std::string_view(argv[1]).substr(0, 2) != "--") {
    write_pictures(argv[1]);
    return 0;
  }
  // The contact sheet takes a file and an optional scale. std::stoi throws on a scale that is not
  // a number or does not fit an int, and main reports that with status 1. A scale below 1 is
  // raised to 1, so "0" and "-3" both give 1 while "3" gives 3; with no scale the sheet is drawn
  // at 1.
  if ((argc == 3 || argc == 4) && std::string_view(argv[1]) == "--contact-sheet") {
    write_contact_sheet(kPictures, argv[2], argc == 4 ? std::max(1, std::stoi(argv[3])) : 1);
    return 0;
  }
  // Any other argument list gets the usage text on standard error and status 2, kept apart from
  // the status 1 of a failure while drawing or writing.
  std::cerr << "usage: orbrand_art OUTPUT_DIRECTORY\n"
               "       orbrand_art --contact-sheet FILE.png [SCALE]\n";
  return 2;
}

}  // namespace

// Exit status is 0 on success, 1 when a std::exception escapes run and 2 for wrong arguments.
// Because the exception is caught here, the cleanup below runs in each of these three outcomes.
int main(int argc, char** argv) {
  int status = 0;
  try {
    status = run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "orbrand_art: " << error.what() << '\n';
    status = 1;
  }
  // Release the font caches cairo and fontconfig keep for the process.
  cairo_debug_reset_static_data();
  // Both cleanup calls stay after run has returned; cairo_debug_reset_static_data may only run
  // once every cairo object has been released.
  FcFini();
  return status;
}
