/*
 * Holds the screens a battle opens over itself. Each draws into the back buffer, presents it and
 * waits for buttons. Lists are built by dagger_list and set_rows, then run by menu_over_screen. On
 * every frame, that redraws the screen's own dialog, lets it place the list, then draws the list.
 * The options menu's "use item" row chains the backpack chooser to use_consumable and then
 * backpack_remove.
 */
#include "orbrand/battle/screens/battle_menus.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orbrand/battle/combat.h"
#include "orbrand/battle/items.h"
#include "orbrand/media/loader/image_operations.h"
#include "orbrand/media/screen/blit.h"
#include "orbrand/media/screen/input.h"
#include "orbrand/media/text/dialog.h"
#include "orbrand/media/text/font.h"
#include "orbrand/media/text/window.h"
#include "orbrand/platform/handheld.h"

namespace orbrand {

const std::string_view kGameHelp =
    "You are shown in the top left, while your opponent is in the bottom right. The objective "
    "is to eliminate the opponent. Match 3 or more mana orbs in the playfield to remove them "
    "from play. Removed orbs enter your mana reserve (on the left under your headshot). Removed "
    "skulls damage the enemy. Rings put gold into the pot, which you obtain with a win and spend "
    "between matches. After collecting sufficient mana, advanced players might cast spells by "
    "hitting &b. Hit &l to see your character info, or or &r to see the opponents.\n\n"
    "Most screens will accept &y to obtain help or descriptions.";

namespace {

// Help text wraps at 55 characters and shows at most 20 lines.
constexpr std::size_t kHelpLineLength = 55;
constexpr int kHelpLines = 20;

// The chosen row is compared against these values, so their order must match the rows in kOptions.
enum Option { kReturnToMatch, kUseItem, kForfeit, kQuitGame };
constexpr std::array<std::string_view, 4> kOptions = {"Return to match", "Use inventory item",
                                                      "Forfeit match", "Quit game entirely"};

// A bare list in the screens' style with the dagger for a cursor.
Window dagger_list(const Artwork& artwork) {
  Window list;
  set_up_window(list);
  set_window_style(list, game_font());
  list.cursor = artwork.picture("dagger_selector");
  return list;
}

// The count is set before the rows are moved in. The first row is selected only when one exists,
// so an empty list has no selection.
void set_rows(Window& list, std::vector<std::string> rows) {
  list.item_count = static_cast<std::uint16_t>(rows.size());
  list.items = std::move(rows);
  reset_window(list);
  if (list.item_count > 0) set_selected(list, 0);
}

// A menu that B cancels, over the screen as it was: `frame` draws the
// screen's own dialog (and places the list), then the list is drawn. The
// row chosen, or kMenuCancelled.
template <typename Frame>
std::int32_t menu_over_screen(Surfaces& surfaces, Window& list, Frame frame) {
  // With cancel set, B ends the menu with kMenuCancelled. The draw lambda captures by reference,
  // which holds because the menu runs inside this call. `frame` runs first so it can move the list
  // before the list is drawn.
  MenuScreen menu;
  menu.cancel = true;
  menu.draw = [&] {
    frame();
    draw_list(surfaces.back_buffer, game_font(), list);
  };
  return run_menu_over_screen(surfaces, list, std::move(menu));
}

// Runs during the player's turn from the options menu. The item's effect goes into the bundle of
// the side to move, so it shows only when bundles are next applied.
void use_item(BattleState& state, Surfaces& surfaces, const Artwork& artwork) {
  Character& player = *state.player;
  if (backpack_count(player) == 0) {
    state.view->lower_message_box("You have nothing usable in your backpack.");
    return;
  }
  const int position = choose_backpack_item(surfaces, artwork, player);
  if (position < 0) return;
  const std::uint32_t id = backpack_item(player, static_cast<std::size_t>(position));
  const Item* item = item_by_id(id);
  // An id missing from the table gets the same reply as an item that cannot be drunk in battle.
  if (!item || !item->usable || !item->battle_use) {
    state.view->lower_message_box("This is used another way. Perhaps equip it.");
    return;
  }
  use_consumable(state, id);
  // Removed after use; the items after it move up one position.
  backpack_remove(player, static_cast<std::size_t>(position));
  state.view->lower_message_box("Item use will show after you complete your move.");
}

}  // namespace

// The dialog is 280 × 180 at (20, 30) and the text starts at (35, 60). Only Y or B closes it, and
// what lay under it is then drawn back.
void help_window(Surfaces& surfaces, const Artwork& artwork, std::string_view text) {
  Surface& target = surfaces.back_buffer;
  const Image behind = wrap_surface(target);
  dialog(target, artwork.dialog_skin, nullptr, "Game Help", std::nullopt, 20, 30, 280, 180);
  draw_wrapped_text(target, game_font(), text, kHelpLineLength, kHelpLines, 35, 60);
  present(target, surfaces.screen);
  wait_for_choice({platform::kY, platform::kB});
  blit_pairs(target, behind, 0, 0);
}

// Names are listed in backpack order, so the row chosen is the backpack position. An unknown id
// gets a placeholder name, which keeps positions and rows lined up.
int choose_backpack_item(Surfaces& surfaces, const Artwork& artwork, const Character& character) {
  std::vector<std::string> names;
  for (std::size_t position = 0; position < backpack_count(character); ++position) {
    const Item* item = item_by_id(backpack_item(character, position));
    names.emplace_back(item ? item->name : "Unknown item");
  }
  // An empty backpack returns -1 without opening the list.
  if (names.empty()) return -1;
  Window list = dagger_list(artwork);
  // Kept in the record as every list has them; the dialog draws its own.
  list.title = "Backpack Inventory";
  list.header = "Pick an item or pass on equipping";
  list.footer = "Push &x to select or &b to pass.";
  list.width = 250;
  list.height = 90;
  set_rows(list, std::move(names));
  return menu_over_screen(surfaces, list, [&] {
    const ContentOrigin content = dialog(surfaces.back_buffer, artwork.dialog_skin, nullptr,
                                         "Pick an item or return to equipment menu",
                                         "Press &x to select or &b to pass.", 40, 40, 240, 190);
    // Placed from the dialog's content origin on each frame: 5 pixels left and 5 down.
    list.x = static_cast<std::uint16_t>(content.x - 5);
    list.y = static_cast<std::uint16_t>(content.y + 5);
  });
}

void options_menu(BattleState& state, Surfaces& surfaces, const Artwork& artwork) {
  Window list = dagger_list(artwork);
  list.title = "Select an option";
  list.width = 150;
  list.height = 100;
  list.flags = kTitleShadow | kShadedBackground;
  // The rows are copied from kOptions in enum order.
  set_rows(list, {kOptions.begin(), kOptions.end()});
  const std::int32_t chosen = menu_over_screen(surfaces, list, [&] {
    const ContentOrigin content =
        dialog(surfaces.back_buffer, artwork.dialog_skin, artwork.picture("t_quit"), std::nullopt,
               "Push &x to select.", 170, 20, 140, 140);
    list.x = static_cast<std::uint16_t>(content.x - 6);
    list.y = static_cast<std::uint16_t>(content.y + 4);
  });
  switch (chosen) {
    case kUseItem:
      use_item(state, surfaces, artwork);
      break;
    case kForfeit:
      // Sets only the hit points; nothing here ends the battle.
      state.player->hit_points = 0;
      break;
    case kQuitGame:
      state.menu_active = 0;
      break;
    // kMenuCancelled also lands here.
    default:  // "Return to match", or B
      break;
  }
}

// A title is shown only when both names are non-empty. The outcome indexes kOutcomes, so
// battle_outcome's values must run player win, opponent win, tie.
void results_screen(const BattleState& state, Surfaces& surfaces, const Artwork& artwork) {
  Surface& target = surfaces.back_buffer;
  const Character& player = *state.player;
  const Character& cpu = *state.cpu;
  blit_pairs(target, *artwork.picture("start_bg0"), 0, 0);
  std::optional<std::string> title;
  if (!player.name.empty() && !cpu.name.empty()) title = player.name + " versus " + cpu.name;
  const ContentOrigin content = dialog(target, artwork.dialog_skin, artwork.picture("t_results"),
                                       title, "Press &x to continue", 0, 0, 320, 240);
  constexpr std::array<std::string_view, 3> kOutcomes = {"PLAYER WINS!", "OPPONENT WINS!",
                                                         "TIE MATCH"};
  Font& font = game_font();
  char gold[64];
  std::snprintf(gold, sizeof gold, "Player will receive %u gold.\n", gold_earned(state));
  draw_text(&target, font, content.x, content.y + 20,
            kOutcomes[static_cast<std::size_t>(battle_outcome(state))]);
  draw_text(&target, font, content.x, content.y + 40, gold);
  draw_text(&target, font, content.x, content.y + 60,
            "Experience is not calculated. Future version :)");
  present(target, surfaces.screen);
  // Waiting for release, a press and release again keeps a held button from skipping the screen
  // and keeps this press from reaching the next screen.
  wait_for_release(0);
  wait_for_button();
  wait_for_release(0);
}

}  // namespace orbrand
