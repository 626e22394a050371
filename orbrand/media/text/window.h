#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orbrand/assets/builtin_files.h"
#include "orbrand/media/images/image.h"
#include "orbrand/media/loader/asset_loader.h"
#include "orbrand/media/loader/image_registry.h"
#include "orbrand/media/screen/surface.h"
#include "orbrand/media/text/font.h"

// Lists and menus: one record behind every list, drawn either as a full
// window (frame, title, header, footer, rows with a highlight bar) or as a
// bare list (rows and a cursor picture over what the screen drew itself),
// and the key step that moves its selection and view.
namespace orbrand {

enum WindowFlags : std::uint32_t {
  kTitleShadow = 1,
  kTwoColumns = 2,
  kShadedBackground = 8,
};

// Colours the screens give their windows.
inline constexpr std::uint32_t kWindowBackground = 0x4100;
inline constexpr std::uint32_t kWindowHighlight = 0x208F;
inline constexpr std::uint32_t kWindowLines = 0x0000;

inline constexpr std::int8_t kDefaultFirstColumnWidth = 15;

struct Window {
  std::optional<std::string> title;
  std::optional<std::string> header;
  std::optional<std::string> footer;
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  Font* title_font = nullptr;          // none: the item font
  std::array<Font*, 2> other_fonts{};  // kept for the screens; drawing ignores them
  Font* default_font = nullptr;        // stands in for a missing selected-row font
  Font* selected_font = nullptr;       // font of the highlighted row
  std::uint32_t background = 0;        // RGB565, unless the window is shaded
  std::uint32_t highlight = 0;         // RGB565 of the selection bar
  std::uint32_t lines = 0;             // RGB565 of frame and separator lines
  std::uint32_t flags = 0;             // WindowFlags
  std::uint16_t item_count = 0;        // rows; never more are read from `items`
  std::vector<std::string> items;
  std::int8_t first_column_width = 0;      // characters kept beside a second column; 0: 15
  std::vector<std::string> second_column;  // with kTwoColumns; a row past its end has none
  std::uint8_t second_column_width = 0;    // characters kept; 0: all
  std::uint16_t second_column_x = 0;       // 0 in a bare list: a third of the way across
  const Image* cursor = nullptr;           // beside the selected row of a bare list
  std::int32_t selected = -1;              // -1: none
  std::int32_t top = 0;                    // first row in view
  std::int32_t visible_rows = 0;           // worked out by drawing
};

// Clears the record. The first call of a run also registers the window
// skin's pictures from their built-in bytes.
void set_up_window(Window& window, ImageRegistry& registry = image_registry(),
                   BuiltinLookup builtin = assets::builtin_file);

// The look the screens give a window: every font slot `font`, and the
// usual background, highlight and line colours.
void set_window_style(Window& window, Font& font);

// No row selected, the view at the first row.
void reset_window(Window& window);

void set_selected(Window& window, std::int32_t row);
std::int32_t selected(const Window& window);

// One row up or down, within the rows.
void select_previous(Window& window);
void select_next(Window& window);
// The view one row up or down, stopping once the last row is in view.
void scroll_up(Window& window);
void scroll_down(Window& window);

// The full window: background (shaded or filled), frame, footer, title
// (shadowed with kTitleShadow), header and the rows in view with the
// selected one on a highlight bar.
void draw_window(Surface& target, Font& item_font, Window& window);

// Only the rows in view, from the window's corner, with the cursor picture
// after the selected row's text.
void draw_list(Surface& target, Font& item_font, Window& window);

// Moves the list for a reading of the buttons: UP and DOWN move selection
// and view by one row; LEFT and RIGHT page by a view's worth of rows, which
// takes effect one row for each later reading that is no direction. Answers
// whether the reading was one of the four directions.
bool list_key_step(Window& window, std::uint32_t buttons);

// The paging still to be done by list_key_step, shared by every list: below
// 0 rows up, above 0 rows down.
std::int32_t& list_paging();

// How a menu screen's loop goes: it draws a whole frame into the back
// buffer (`draw`), presents it, waits for a press and its release, then
// acts. X accepts the selected row; B cancels when `cancel` is set; a
// reading `other` takes (help, say) leaves the loop running; every other
// reading goes to the list key step. A page asked for with LEFT or RIGHT is
// shown moving one row a frame before the next press is read.
struct MenuScreen {
  std::function<void()> draw;
  bool cancel = false;
  std::function<bool(std::uint32_t buttons)> other;
};

// The accepted row, or kMenuCancelled.
inline constexpr std::int32_t kMenuCancelled = -1;
std::int32_t run_menu(Surfaces& surfaces, Window& window, const MenuScreen& screen);

// The same over the screen as it is on entry: every frame starts from a copy
// of it, so that what `screen.draw` draws lies over what was there.
std::int32_t run_menu_over_screen(Surfaces& surfaces, Window& window, MenuScreen screen);

}  // namespace orbrand
