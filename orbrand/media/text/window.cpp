/*
 * Keeps one Window record per list and draws it either as a framed window or as a bare list, then
 * runs a menu loop over it. Both drawing paths set visible_rows from the font's line height.
 * list_key_step reads that value to size a page, so a list needs a draw before LEFT or RIGHT pages
 * by the right amount. Paging left over from a press lives in one counter shared by every list,
 * and run_menu spends it one row per frame before it reads the next press.
 */
#include "orbrand/media/text/window.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "orbrand/media/loader/image_operations.h"
#include "orbrand/media/screen/blit.h"
#include "orbrand/media/screen/input.h"
#include "orbrand/platform/handheld.h"

namespace orbrand {
namespace {

// The pictures of the skinned window style, registered with the first
// window of a run.
constexpr std::array<std::string_view, 7> kWindowSkin = {
    "st_win_arrow_down", "st_win_arrow_up", "st_win_arrow_left", "st_win_arrow_right",
    "st_win_br_drag",    "st_win_tl_close", "st_win_tr_expand",
};

// Each skin picture is decoded as PCX from the built-in bytes found under its name plus ".pcx".
void register_window_skin(ImageRegistry& registry, const BuiltinLookup& builtin) {
  for (const std::string_view name : kWindowSkin) {
    load_image(registry, name, builtin(std::string(name) + ".pcx"), kDecodeAsPcx);
  }
}

std::uint16_t rgb565(std::uint32_t colour) {
  return static_cast<std::uint16_t>(colour);
}

// The rows the drawing walks: from the top row, as many as are in view,
// never past the rows the window has.
template <typename Row>
void for_rows_in_view(const Window& window, Row row) {
  // Rows stop at the smaller of item_count and the vector's size, so a count larger than the
  // vector ends at the vector's last entry.
  const auto rows = std::min<std::size_t>(window.item_count, window.items.size());
  for (std::int32_t i = window.top; i < window.top + window.visible_rows; ++i) {
    if (i < 0 || static_cast<std::size_t>(i) >= rows) break;
    row(i, window.items[static_cast<std::size_t>(i)]);
  }
}

const std::string* second_column_text(const Window& window, std::int32_t row) {
  // A negative row becomes a huge index here, so it also finds no text.
  const auto index = static_cast<std::size_t>(row);
  return index < window.second_column.size() ? &window.second_column[index] : nullptr;
}

void draw_second_column(Surface& target, Font& font, const Window& window, std::int32_t row,
                        int y) {
  if (!(window.flags & kTwoColumns)) return;
  if (const std::string* text = second_column_text(window, row)) {
    draw_text(&target, font, window.second_column_x, y, *text, window.second_column_width);
  }
}

// Integer division drops any partial line. The result is held between 0 and item_count, so
// negative space gives no rows and a tall window gives no more rows than exist.
std::int32_t rows_in(int space, const Font& font, const Window& window) {
  return std::clamp<std::int32_t>(space / font.line_height, 0, window.item_count);
}

}  // namespace

void set_up_window(Window& window, ImageRegistry& registry, BuiltinLookup builtin) {
  // Registration happens once per process: later calls skip it, whatever registry or lookup they
  // pass.
  static bool skin_registered = false;
  if (!skin_registered) {
    register_window_skin(registry, builtin);
    skin_registered = true;
  }
  window = Window{};
}

void set_window_style(Window& window, Font& font) {
  window.title_font = &font;
  window.other_fonts = {&font, &font};
  window.default_font = &font;
  window.selected_font = &font;
  window.background = kWindowBackground;
  window.highlight = kWindowHighlight;
  window.lines = kWindowLines;
}

void reset_window(Window& window) {
  window.selected = -1;
  window.top = 0;
}

void set_selected(Window& window, std::int32_t row) {
  window.selected = row;
}

std::int32_t selected(const Window& window) {
  return window.selected;
}

void select_previous(Window& window) {
  if (window.selected > 0) --window.selected;
}

void select_next(Window& window) {
  // With item_count 0 the limit is -1, so nothing moves. From -1 in a list of rows, the first step
  // selects row 0.
  if (window.selected < window.item_count - 1) ++window.selected;
}

void scroll_up(Window& window) {
  if (window.top > 0) --window.top;
}

void scroll_down(Window& window) {
  // With 12 rows and 8 in view, top stops at 4, when rows 4 to 11 are shown.
  if (window.top + window.visible_rows < window.item_count) ++window.top;
}

void draw_window(Surface& target, Font& item_font, Window& window) {
  // Both fallbacks are written back into the record, so they stay for later draws.
  if (!window.selected_font) window.selected_font = window.default_font;
  if (window.first_column_width == 0) window.first_column_width = kDefaultFirstColumnWidth;
  const int x = window.x;
  const int y = window.y;
  const int width = window.width;
  const int height = window.height;
  const int line = item_font.line_height;
  const std::uint16_t lines = rgb565(window.lines);
  const auto separator = [&](int at) { draw_line(target, lines, x + 3, at, x + width - 6, at); };

  if (window.flags & kShadedBackground) {
    shade_rectangle(target, x, y, width, height);
  } else {
    fill_rectangle(target, rgb565(window.background), x, y, width, height);
  }
  vertical_line(target, lines, x + 3, y + 3, height - 9);
  vertical_line(target, lines, x + width - 6, y + 3, height - 9);
  horizontal_line(target, lines, x + 3, y + 3, width - 9);
  horizontal_line(target, lines, x + 3, y + height - 6, width - 9);

  if (window.footer) {
    draw_text(&target, item_font, x + 5, y + height - 2 * line + 3, *window.footer);
    separator(y + height - 2 * line);
  }
  if (window.title) {
    Font& title_font = window.title_font ? *window.title_font : item_font;
    // The shadow goes down first, one pixel right and down, so the title text is drawn over it.
    if (window.flags & kTitleShadow)
      draw_text_shadow(target, title_font, x + 6, y + 6, *window.title);
    draw_text(&target, title_font, x + 5, y + 5, *window.title);
  }
  separator(y + 5 + line);
  int row_y = y + 8 + line;
  if (window.header) {
    draw_text(&target, item_font, x + 5, row_y, *window.header);
    separator(row_y + line);
    row_y += line + 3;
  }

  // The space runs from the first row to 2 pixels above the bottom two lines, which are kept
  // whether or not there is a footer. With y 0, height 240, a 10-pixel line and no header, row_y
  // is 18 and the space is 240 - 20 - 18 - 2 = 200, so 20 rows.
  window.visible_rows = rows_in(y + height - 2 * line - row_y - 2, item_font, window);
  for_rows_in_view(window, [&](std::int32_t row, const std::string& text) {
    Font* font = &item_font;
    if (row == window.selected) {
      fill_rectangle(target, rgb565(window.highlight), x + 5, row_y - 2, width - 10, line + 2);
      if (window.selected_font) font = window.selected_font;
    }
    // The first column is cut to first_column_width characters only on rows that have
    // second-column text; other rows pass 0.
    const bool beside_second = (window.flags & kTwoColumns) && second_column_text(window, row);
    const std::size_t kept =
        beside_second ? static_cast<std::size_t>(window.first_column_width) : 0;
    draw_text(&target, *font, x + 10, row_y, text, kept);
    draw_second_column(target, *font, window, row, row_y);
    row_y += line;
  });
}

void draw_list(Surface& target, Font& item_font, Window& window) {
  const int line = item_font.line_height;
  window.visible_rows = rows_in(window.height - 2 * line - 2, item_font, window);
  if (window.second_column_x == 0) {
    // On the first draw with no position set, the second column goes a third of the inner width
    // across. x 0 and width 300 give 282 / 3 + 10 = 104, which is kept for later draws.
    window.second_column_x = static_cast<std::uint16_t>(window.x + (window.width - 18) / 3 + 10);
  }
  int row_y = window.y;
  for_rows_in_view(window, [&](std::int32_t row, const std::string& text) {
    const int text_width = draw_text(&target, item_font, window.x + 10, row_y, text);
    draw_second_column(target, item_font, window, row, row_y);
    if (window.cursor && row == window.selected) {
      blit_alpha(target, *window.cursor, window.x + text_width + 15, row_y - line / 2 - 2);
    }
    row_y += line;
  });
}

std::int32_t& list_paging() {
  static std::int32_t rows = 0;
  return rows;
}

bool list_key_step(Window& window, std::uint32_t buttons) {
  std::int32_t& paging = list_paging();
  // Readings are matched whole. A diagonal, or a direction held with another button, counts as no
  // direction and only spends paging.
  switch (buttons) {
    case platform::kUp:
      paging = 0;
      select_previous(window);
      scroll_up(window);
      return true;
    case platform::kDown:
      paging = 0;
      select_next(window);
      scroll_down(window);
      return true;
    case platform::kLeft:
      // LEFT drops any paging down and adds a page up: from 3 with 8 rows in view the counter
      // becomes -8, and a second LEFT makes it -16.
      paging = std::min(paging, 0) - window.visible_rows;
      return true;
    case platform::kRight:
      paging = std::max(paging, 0) + window.visible_rows;
      return true;
    default:
      if (paging < 0) {
        select_previous(window);
        scroll_up(window);
        ++paging;
      } else if (paging > 0) {
        select_next(window);
        scroll_down(window);
        --paging;
      }
      return false;
  }
}

std::int32_t run_menu(Surfaces& surfaces, Window& window, const MenuScreen& screen) {
  for (;;) {
    screen.draw();
    present(surfaces.back_buffer, surfaces.screen);
    // A page asked for by LEFT or RIGHT plays out one row per frame.
    if (list_paging() != 0) {
      // Waits one tick and steps with an empty reading, then draws again without reading the
      // buttons.
      delay(kTickMilliseconds);
      list_key_step(window, 0);
      continue;
    }
    wait_for_release(0);
    const std::uint32_t buttons = wait_for_button();
    wait_for_release(0);
    if (buttons == platform::kX) {
      if (window.selected >= 0) return window.selected;
    } else if (buttons == platform::kB && screen.cancel) {
      return kMenuCancelled;
    } else if (!(screen.other && screen.other(buttons))) {
      list_key_step(window, buttons);
    }
  }
}

std::int32_t run_menu_over_screen(Surfaces& surfaces, Window& window, MenuScreen screen) {
  const Image behind = wrap_surface(surfaces.back_buffer);
  // The caller's draw is moved into a local, and the new draw captures it and `behind` by
  // reference. Both live until run_menu returns, which covers every call.
  const std::function<void()> draw = std::move(screen.draw);
  screen.draw = [&] {
    blit_pairs(surfaces.back_buffer, behind, 0, 0);
    draw();
  };
  return run_menu(surfaces, window, screen);
}

}  // namespace orbrand
