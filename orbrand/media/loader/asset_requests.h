#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orbrand/media/loader/image_registry.h"

namespace orbrand {

// One picture the game loads at start-up: looked for as `file` in the
// artwork folder, else decoded from the built-in file of that same name.
struct AssetRequest {
  std::string_view name;  // registry name
  std::string_view file;
  std::uint8_t flags = kDecodeAsTga;
  // A picture from the artwork folder narrower than this is refused, and
  // the built-in one is used.
  std::uint16_t min_width = 0;
};

// The dialog frame's edge strips are cut from the top left corner past its
// rounded part, which is this wide; a corner no wider would leave strips of
// no width.
inline constexpr int kDialogCornerArc = 10;

inline constexpr std::size_t kArtworkCount = 108;

// Every picture loaded at start-up, in loading order. All are TGA files;
// the comments give the size of the built-in copy.
inline constexpr std::array<AssetRequest, kArtworkCount> kAssetRequests = {{
    {"bg0", "bg0.tga"},                              // 320 × 240, battle background
    {"bg1", "bg1.tga"},                              // 320 × 240, second battle background
    {"mana_black", "mana_black.tga"},                // 28 × 28, black mana orb
    {"mana_blue", "mana_blue.tga"},                  // 28 × 28, blue mana orb
    {"mana_damage", "mana_damage.tga"},              // 28 × 28, skull
    {"mana_gold", "mana_gold.tga"},                  // 28 × 28, gold ring
    {"mana_green", "mana_green.tga"},                // 28 × 28, green mana orb
    {"mana_red", "mana_red.tga"},                    // 28 × 28, red mana orb
    {"mana_white", "mana_white.tga"},                // 28 × 28, white mana orb
    {"manabar_black", "manabar_black.tga"},          // 25 × 28, black mana flask
    {"manabar_blue", "manabar_blue.tga"},            // 25 × 28, blue mana flask
    {"manabar_green", "manabar_green.tga"},          // 25 × 28, green mana flask
    {"manabar_red", "manabar_red.tga"},              // 25 × 28, red mana flask
    {"manabar_white", "manabar_white.tga"},          // 25 × 28, white mana flask
    {"selector", "selector.tga"},                    // 46 × 46, the player's board cursor
    {"tile_browny", "tile_browny.tga"},              // 29 × 28, board tile
    {"text_gamestart", "text_gamestart.tga"},        // 168 × 55, battle start notice
    {"hp_1", "hpbar1.tga"},                          // 40 × 6, hit-point bar, lowest
    {"hp_2", "hpbar2.tga"},                          // 40 × 6, hit-point bar
    {"hp_3", "hpbar3.tga"},                          // 40 × 6, hit-point bar
    {"hp_4", "hpbar4.tga"},                          // 40 × 6, hit-point bar
    {"hp_5", "hpbar5.tga"},                          // 40 × 6, hit-point bar
    {"hp_6", "hpbar6.tga"},                          // 40 × 6, hit-point bar
    {"hp_7", "hpbar7.tga"},                          // 40 × 6, hit-point bar
    {"hp_8", "hpbar8.tga"},                          // 40 × 6, hit-point bar
    {"hp_9", "hpbar9.tga"},                          // 40 × 6, hit-point bar
    {"hp_10", "hpbar10.tga"},                        // 40 × 6, hit-point bar, full
    {"four-in-a-row", "four-in-a-row.tga"},          // 168 × 55, notice
    {"careful", "careful.tga"},                      // 168 × 55, notice
    {"nomoves", "nomoves.tga"},                      // 168 × 55, no-more-moves notice
    {"five-in-a-row", "five-in-a-row.tga"},          // 168 × 55, notice
    {"mb_black0", "mb_black0.tga"},                  // 25 × 28, black mana bar, empty
    {"mb_black1", "mb_black1.tga"},                  // 25 × 28, black mana bar
    {"mb_black2", "mb_black2.tga"},                  // 25 × 28, black mana bar
    {"mb_black3", "mb_black3.tga"},                  // 25 × 28, black mana bar
    {"mb_black4", "mb_black4.tga"},                  // 25 × 28, black mana bar, full
    {"mb_blue0", "mb_blue0.tga"},                    // 25 × 28, blue mana bar, empty
    {"mb_blue1", "mb_blue1.tga"},                    // 25 × 28, blue mana bar
    {"mb_blue2", "mb_blue2.tga"},                    // 25 × 28, blue mana bar
    {"mb_blue3", "mb_blue3.tga"},                    // 25 × 28, blue mana bar
    {"mb_blue4", "mb_blue4.tga"},                    // 25 × 28, blue mana bar, full
    {"mb_white0", "mb_white0.tga"},                  // 25 × 28, white mana bar, empty
    {"mb_white1", "mb_white1.tga"},                  // 25 × 28, white mana bar
    {"mb_white2", "mb_white2.tga"},                  // 25 × 28, white mana bar
    {"mb_white3", "mb_white3.tga"},                  // 25 × 28, white mana bar
    {"mb_white4_2", "mb_white4_2.tga"},              // 25 × 28, white mana bar, full
    {"mb_green0", "mb_green0.tga"},                  // 25 × 28, green mana bar, empty
    {"mb_green1", "mb_green1.tga"},                  // 25 × 28, green mana bar
    {"mb_green2", "mb_green2.tga"},                  // 25 × 28, green mana bar
    {"mb_green3", "mb_green3.tga"},                  // 25 × 28, green mana bar
    {"mb_green4", "mb_green4.tga"},                  // 25 × 28, green mana bar, full
    {"mb_red0", "mb_red0.tga"},                      // 25 × 28, red mana bar, empty
    {"mb_red1", "mb_red1.tga"},                      // 25 × 28, red mana bar
    {"mb_red2", "mb_red2.tga"},                      // 25 × 28, red mana bar
    {"mb_red3", "mb_red3.tga"},                      // 25 × 28, red mana bar
    {"mb_red4", "mb_red4.tga"},                      // 25 × 28, red mana bar, full
    {"start_bg0", "start_bg0.tga"},                  // 320 × 240, main menu background
    {"start_menu", "start_menu.tga"},                // 320 × 240, main menu overlay
    {"enemy_selector", "enemy_selector.tga"},        // 46 × 46, the CPU's board cursor
    {"dagger_selector", "dagger_selector.tga"},      // 23 × 17, list cursor
    {"spellcasting", "spellcasting.tga"},            // 171 × 189, spell menu panel
    {"spellcasting_info", "spellcasting_info.tga"},  // 171 × 189, spell information panel
    {"pentagram", "pentagram.tga"},                  // 194 × 194, spell cast flash
    {"mana_info_black", "mana_info_black.tga"},      // 38 × 21, black spell cost icon
    {"mana_info_blue", "mana_info_blue.tga"},        // 38 × 21, blue spell cost icon
    {"mana_info_white", "mana_info_white.tga"},      // 38 × 21, white spell cost icon
    {"mana_info_red", "mana_info_red.tga"},          // 38 × 21, red spell cost icon
    {"mana_info_green", "mana_info_green.tga"},      // 38 × 21, green spell cost icon
    {"chain", "chain.tga"},                          // 168 × 55, chain notice
    {"d_bg", "d_bg.tga"},                            // 100 × 100, dialog background
    {"d_bl", "d_bl.tga"},                            // 15 × 15, dialog corner, bottom left
    {"d_br", "d_br.tga"},                            // 15 × 15, dialog corner, bottom right
    {"d_tl", "d_tl.tga", kDecodeAsTga, kDialogCornerArc + 1},  // 15 × 15, dialog corner, top left
    {"d_tr", "d_tr.tga"},                                      // 15 × 15, dialog corner, top right
    {"key_l_return", "key_l_return.tga"},                      // 93 × 13, "L to return" hint
    {"key_r_return", "key_r_return.tga"},                      // 93 × 13, "R to return" hint
    {"key_x_select", "key_x_select.tga"},                      // 90 × 13, "X to select" hint
    {"mana_treasure", "mana_treasure.tga"},                    // 28 × 28, treasure chest
    {"mana_treasure2", "mana_treasure2.tga"},      // 28 × 28, treasure chest on the board
    {"t_buy", "t_buy.tga"},                        // 45 × 39, dialog header
    {"t_character", "t_character.tga"},            // 146 × 51, dialog header
    {"t_equipment", "t_equipment.tga"},            // 92 × 38, dialog header
    {"t_mart", "t_mart.tga"},                      // 150 × 36, dialog header
    {"t_opponent", "t_opponent.tga"},              // 136 × 52, dialog header
    {"t_pick_class", "t_pick_class.tga"},          // 108 × 36, dialog header
    {"t_quit", "t_quit.tga"},                      // 55 × 37, dialog header
    {"t_results", "t_results.tga"},                // 109 × 53, dialog header
    {"t_sell", "t_sell.tga"},                      // 51 × 36, dialog header
    {"t_credits", "t_credits.tga"},                // 70 × 37, dialog header
    {"t_inv_use1", "t_inv_use1.tga"},              // 113 × 40, dialog header
    {"but_a", "but_a.tga"},                        // 13 × 13, button A
    {"but_b", "but_b.tga"},                        // 13 × 13, button B
    {"but_circle", "but_circle.tga"},              // 13 × 13, circle button
    {"b_home", "b_home.tga"},                      // 38 × 13, HOME key
    {"but_l", "but_l.tga"},                        // 26 × 13, shoulder button L
    {"but_r", "but_r.tga"},                        // 26 × 13, shoulder button R
    {"but_select", "but_select.tga"},              // 47 × 13, SELECT button
    {"but_space", "but_space.tga"},                // 41 × 13, space bar
    {"but_square", "but_square.tga"},              // 13 × 13, square button
    {"but_start", "but_start.tga"},                // 42 × 13, START button
    {"but_tab", "but_tab.tga"},                    // 26 × 13, TAB key
    {"but_triangle", "but_triangle.tga"},          // 13 × 13, triangle button
    {"but_x", "but_x.tga"},                        // 13 × 13, button X
    {"but_y", "but_y.tga"},                        // 13 × 13, button Y
    {"port_gladiator_m", "port_gladiator_m.tga"},  // 45 × 44, the player's portrait
    {"port_rogue_m", "port_rogue_m.tga"},          // 45 × 44, the CPU's portrait
    {"port_mage_f", "port_mage_f.tga"},            // 45 × 44, a third portrait
    {"expo2007splash", "expo2007splash.tga"},      // 320 × 240, splash screen
}};

}  // namespace orbrand
