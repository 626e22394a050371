/*
 * Asks a two-choice question over the screen and turns the menu's result into 1, 2 or 0. question
 * builds a two-item list and lets B cancel. Each frame it draws the dialog and places the list
 * inside it. Y opens the help window when a help text is given. refill_question asks the fixed
 * refill question and shifts the answer down by one.
 */
#include "orbrand/shell/question.h"

#include <string>
#include <utility>

#include "orbrand/battle/screens/battle_menus.h"
#include "orbrand/media/text/dialog.h"
#include "orbrand/media/text/font.h"
#include "orbrand/media/text/window.h"
#include "orbrand/platform/handheld.h"

namespace orbrand {

int question(Surfaces& surfaces, const Artwork& artwork, const Question& asked) {
  Surface& target = surfaces.back_buffer;
  Window list;
  set_up_window(list);
  set_window_style(list, game_font());
  list.title = std::string(asked.title);
  list.width = 250;
  list.height = 70;
  list.flags = kTitleShadow | kShadedBackground;
  list.cursor = artwork.picture("dagger_selector");
  // item_count must match the two items set here.
  list.items = {std::string(asked.first), std::string(asked.second)};
  list.item_count = 2;
  reset_window(list);
  set_selected(list, 0);

  MenuScreen menu;
  // Allowing cancel is what makes B end the menu with kMenuCancelled.
  menu.cancel = true;
  menu.draw = [&] {
    const ContentOrigin content =
        dialog(target, artwork.dialog_skin, nullptr, asked.header, asked.footer, 30, 60, 250, 120);
    list.x = static_cast<std::uint16_t>(content.x);
    list.y = static_cast<std::uint16_t>(content.y + 10);
    draw_list(target, game_font(), list);
  };
  menu.other = [&](std::uint32_t buttons) {
    // Only a word that is exactly Y opens the help; returning false leaves the buttons to the
    // menu, so Y without a help text, or Y together with another button, does nothing here.
    if (buttons != platform::kY || !asked.help) return false;
    help_window(surfaces, artwork, *asked.help);
    return true;
  };
  const std::int32_t chosen = run_menu_over_screen(surfaces, list, std::move(menu));
  // Index 0 or 1 becomes 1 or 2, and a cancel becomes 0.
  return chosen == kMenuCancelled ? 0 : chosen + 1;
}

int refill_question(Surfaces& surfaces, const Artwork& artwork) {
  // With the 1 subtracted: Yes gives 0, No gives 1 and B gives -1.
  return question(surfaces, artwork,
                  {.title = "",
                   .header = "Refill the playfield as orbs destroyed?",
                   .footer = "&x to select. &y for help.",
                   .first = "Yes - Replace orbs",
                   .second = "No - Do not replace orbs",
                   .help = kRefillHelp}) -
         1;
}

}  // namespace orbrand
