/*
 * Shows the class list over the screen and returns the chosen class id. The list window is set up
 * once. Each frame, menu.draw redraws both dialogs, places the list by the dialog's content origin
 * and describes the highlighted class. run_menu_over_screen returns the selected index, which is
 * mapped back through kPlayerClasses.
 */
#include "orbrand/shell/class_pick.h"

#include <array>
#include <string>
#include <utility>

#include "orbrand/battle/character.h"
#include "orbrand/media/text/dialog.h"
#include "orbrand/media/text/font.h"
#include "orbrand/media/text/window.h"

namespace orbrand {
namespace {

// The classes a player may take, in the list's order.
constexpr std::array<std::uint32_t, 3> kPlayerClasses = {1, 2, 5};

// Passed to draw_wrapped_text as the line length and the line count for the class description.
constexpr std::size_t kDescriptionLineLength = 25;
constexpr int kDescriptionLines = 4;

}  // namespace

std::uint32_t pick_class(Surfaces& surfaces, const Artwork& artwork) {
  Surface& target = surfaces.back_buffer;
  Window list;
  set_up_window(list);
  set_window_style(list, game_font());
  list.title = "Select a Class";
  list.width = 150;
  list.height = 100;
  list.flags = kTitleShadow | kShadedBackground;
  list.cursor = artwork.picture("dagger_selector");
  // Names are added in kPlayerClasses order, so list index i stands for kPlayerClasses[i].
  for (const std::uint32_t id : kPlayerClasses) list.items.emplace_back(class_by_id(id)->name);
  list.item_count = static_cast<std::uint16_t>(list.items.size());
  reset_window(list);
  set_selected(list, 0);

  MenuScreen menu;
  menu.draw = [&] {
    dialog_frame(target, artwork.dialog_skin, 170, 160, 140, 70);
    const ContentOrigin content =
        dialog(target, artwork.dialog_skin, artwork.picture("t_pick_class"), "Determines playstyle",
               "Push &x to select.", 170, 20, 140, 140);
    // The list's position is taken from the dialog's content origin on every draw, so it follows
    // the dialog.
    list.x = static_cast<std::uint16_t>(content.x - 6);
    list.y = static_cast<std::uint16_t>(content.y + 4);
    draw_list(target, game_font(), list);
    // selected(list) is read again on each draw, so the description follows the cursor.
    const CharacterClass& highlighted =
        *class_by_id(kPlayerClasses[static_cast<std::size_t>(selected(list))]);
    draw_wrapped_text(target, game_font(), highlighted.description, kDescriptionLineLength,
                      kDescriptionLines, 185, 180);
  };
  // The returned index picks the id from the same array the names came from.
  return kPlayerClasses[static_cast<std::size_t>(
      run_menu_over_screen(surfaces, list, std::move(menu)))];
}

}  // namespace orbrand
