/*
 * Builds and shows the player's spell menu and the spell information page. spell_list turns the
 * character's spell ids into a list window, keeping `ids` in step with the window's items so a
 * chosen row maps straight to a spell id. spell_menu runs that window over the battle screen: the
 * draw callback paints the menu picture and list, Y opens spell_info for the highlighted row, and
 * a chosen row is cast at the board cursor. Both pictures are anchored to the screen's lower right
 * corner.
 */
#include "orbrand/battle/screens/spell_screens.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "orbrand/media/screen/blit.h"
#include "orbrand/media/screen/input.h"
#include "orbrand/media/text/font.h"
#include "orbrand/platform/handheld.h"

namespace orbrand {
namespace {

struct Corner {
  int x;
  int y;
};

// Where a picture touches the lower right corner of the screen.
Corner lower_right(const Image& picture) {
  // The offsets that put the picture flush with the right and bottom edges; a picture as large as
  // the screen lands at (0, 0).
  return {platform::kScreenWidth - picture.width, platform::kScreenHeight - picture.height};
}

// The description's lines on the information screen.
constexpr std::size_t kDescriptionLineLength = 20;
constexpr int kDescriptionLines = 10;

// The cost icons, left to right, and the gap after each figure.
struct CostIcon {
  ManaBank bank;
  std::string_view picture;
};
// Only banks with a nonzero cost get an icon, so the figures close up with no gaps for free
// colours.
constexpr std::array<CostIcon, 5> kCostIcons = {{
    {kManaBlack, "mana_info_black"},
    {kManaRed, "mana_info_red"},
    {kManaWhite, "mana_info_white"},
    {kManaBlue, "mana_info_blue"},
    {kManaGreen, "mana_info_green"},
}};
constexpr int kCostGap = 6;

void draw_costs(Surface& target, const Artwork& artwork, const Spell& spell, int x, int y) {
  Font& font = game_font();
  const auto costs = spell.mana_costs();
  for (const CostIcon& icon : kCostIcons) {
    const std::int32_t cost = costs[icon.bank];
    if (cost == 0) continue;
    const Image& picture = *artwork.picture(icon.picture);
    blit_alpha(target, picture, x, y);
    // The x position moves one pixel past the icon, then past what draw_text returns plus
    // kCostGap. The figure is centred on the icon: a 12-pixel icon with an 8-pixel line gives y +
    // 2.
    x += picture.width + 1;
    x += draw_text(&target, font, x, y + (picture.height - font.line_height) / 2,
                   std::to_string(cost)) +
         kCostGap;
  }
}

}  // namespace

SpellList spell_list(const Character& player, const Artwork& artwork) {
  SpellList list;
  Window& window = list.window;
  set_up_window(window);
  set_window_style(window, game_font());
  // Kept in the record as every list has them; the menu draws its own texts.
  window.title = "Spellcasting";
  window.header = "Pick a spell to cast!";
  window.footer = "Push X to cast. B aborts.";
  const Corner corner = lower_right(*artwork.picture("spellcasting"));
  // The window is placed relative to the picture's corner, so it moves with the picture.
  window.x = static_cast<std::uint16_t>(corner.x + 20);
  window.y = static_cast<std::uint16_t>(corner.y + 86);
  window.width = 140;
  window.height = 180;
  window.flags = kTitleShadow | kShadedBackground;
  window.cursor = artwork.picture("dagger_selector");
  // The list ends at the first id of 0. An id that spell_by_id does not find is skipped in both
  // vectors, so items and ids keep the same indices.
  for (const std::uint32_t id : player.spells) {
    if (id == 0) break;
    if (const Spell* spell = spell_by_id(id)) {
      window.items.emplace_back(spell->name);
      list.ids.push_back(id);
    }
  }
  window.item_count = static_cast<std::uint16_t>(list.ids.size());
  reset_window(window);
  // A selection is set only when there is a row to select.
  if (!list.ids.empty()) set_selected(window, 0);
  return list;
}

void draw_spell_menu(Surface& target, const Artwork& artwork, SpellList& list) {
  const Image& picture = *artwork.picture("spellcasting");
  const Corner corner = lower_right(picture);
  Font& font = game_font();
  blit_alpha(target, picture, corner.x, corner.y);
  draw_text(&target, font, corner.x + 20, corner.y + 60, "Select a spell to cast ..");
  draw_text(&target, font, corner.x + 30, corner.y + 155, "&x to cast, &y for info");
  draw_text(&target, font, corner.x + 65, corner.y + 170, "&b to return");
  draw_list(target, font, list.window);
}

void draw_spell_info(Surface& target, const Artwork& artwork, const Spell& spell) {
  // The whole target is shaded first, so the info picture sits over a dimmed screen.
  shade_rectangle(target, 0, 0, target.width, target.height);
  const Image& picture = *artwork.picture("spellcasting_info");
  const Corner corner = lower_right(picture);
  Font& font = game_font();
  blit_alpha(target, picture, corner.x, corner.y);
  draw_text(&target, font, corner.x + 16, corner.y + 61, spell.name);
  draw_wrapped_text(target, font, spell.description, kDescriptionLineLength, kDescriptionLines,
                    corner.x + 16, corner.y + 74);
  draw_costs(target, artwork, spell, corner.x + 14, corner.y + 150);
  draw_text(&target, font, corner.x + 50, corner.y + 174, "&y or &b to return");
}

bool spell_menu(BattleState& state, Surfaces& surfaces, const Artwork& artwork) {
  SpellList list = spell_list(*state.player, artwork);
  // With no castable spells, no menu is shown, and false means no turn was spent.
  if (list.ids.empty()) return false;
  const auto highlighted = [&] {
    return spell_by_id(list.ids[static_cast<std::size_t>(selected(list.window))]);
  };
  MenuScreen menu;
  menu.cancel = true;
  menu.draw = [&] { draw_spell_menu(surfaces.back_buffer, artwork, list); };
  menu.other = [&](std::uint32_t buttons) {
    // Only a reading of exactly Y is taken here; any other combination returns false.
    if (buttons != platform::kY) return false;
    if (selected(list.window) >= 0) spell_info(surfaces, artwork, *highlighted());
    return true;
  };
  const std::int32_t row = run_menu_over_screen(surfaces, list.window, std::move(menu));
  // A cancel spends no turn. Otherwise the result of cast decides it, with the spell aimed at the
  // board cursor.
  if (row == kMenuCancelled) return false;
  return cast(state, list.ids[static_cast<std::size_t>(row)], Side::kPlayer,
              {state.cursor_x, state.cursor_y});
}

void spell_info(Surfaces& surfaces, const Artwork& artwork, const Spell& spell) {
  draw_spell_info(surfaces.back_buffer, artwork, spell);
  present(surfaces.back_buffer, surfaces.screen);
  wait_for_choice({platform::kY, platform::kB});
  // After Y or B, the back buffer is filled over its full size, so the info page does not linger
  // under the next drawing.
  fill_rectangle(surfaces.back_buffer, 0, 0, 0, surfaces.back_buffer.width,
                 surfaces.back_buffer.height);
}

}  // namespace orbrand
