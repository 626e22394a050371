/*
 * Draws framed panels from a DialogSkin: an optional header picture, four corners, edge strips
 * tiled between them and a background tiled inside, all in whole tiles sized by the top strip's
 * width and the left strip's height. `dialog` builds on `dialog_frame`, adding a title and a
 * footer in the game font, each set off by a faint rule. The message functions take another route:
 * they fill in a Window and hand it to the window layer, and `message` then presents the frame and
 * waits for X or B.
 */
#include "orbrand/media/text/dialog.h"

#include <string>

#include "orbrand/media/screen/blit.h"
#include "orbrand/media/screen/input.h"
#include "orbrand/media/text/font.h"
#include "orbrand/media/text/window.h"
#include "orbrand/platform/handheld.h"

namespace orbrand {
namespace {

// The frame's top overlaps this many rows at the bottom of a header picture.
constexpr int kHeaderOverlap = 10;

// Title and footer lines: white at a quarter strength.
constexpr std::uint16_t kRuleColour = 0xFFFF;
constexpr std::uint8_t kRuleWeight = 64;

// Whole tiles of `tile` that fit in `space`; none for a tile of no size.
int whole_tiles(int space, int tile) {
  // Integer division drops the remainder, so 50 across 16-wide tiles gives 3; negative space or a
  // zero tile gives 0, which also avoids dividing by zero.
  return tile > 0 && space > 0 ? space / tile : 0;
}

}  // namespace

ContentOrigin dialog_frame(Surface& target, const DialogSkin& skin, int x, int y, int width,
                           int height, const Image* header) {
  if (header) {
    blit_alpha(target, *header, x, y);
    // The frame moves down by the header's height less the overlap and shrinks by the same amount,
    // so y + height stays put; a 40-row header starts the frame 30 rows lower.
    y += header->height - kHeaderOverlap;
    height -= header->height - kHeaderOverlap;
  }
  const Image& top_left = *skin.top_left;
  // Every horizontal piece, including the bottom strip and the background, repeats at the top
  // strip's width, and every vertical piece at the left strip's height.
  const int columns = whole_tiles(width - skin.top_right->width - top_left.width, skin.top.width);
  const int rows =
      whole_tiles(height - skin.bottom_left->height - top_left.height, skin.left.height);
  const int inside_x = x + top_left.width;
  // The right column starts just after the last whole tile: width 100 with 8-wide corners and
  // 16-wide tiles leaves 84, so 5 tiles, right_x = x + 88, and the frame ends at x + 96.
  const int right_x = inside_x + columns * skin.top.width;

  const int inside_y = y + top_left.height;
  const int bottom_y = inside_y + rows * skin.left.height;
  const auto across = [&](const Image& strip, int at_y) {
    blit_alpha_tiles(target, strip, inside_x, at_y, columns, 1, skin.top.width, strip.height);
  };
  const auto down = [&](const Image& strip, int at_x) {
    blit_alpha_tiles(target, strip, at_x, inside_y, 1, rows, strip.width, skin.left.height);
  };

  // Drawn as the top row, then the middle band from left to right, then the bottom row; each piece
  // is blended through its alpha over whatever is already drawn.
  blit_alpha(target, top_left, x, y);
  across(skin.top, y);
  blit_alpha(target, *skin.top_right, right_x, y);
  down(skin.left, x);
  blit_alpha_tiles(target, *skin.background, inside_x, inside_y, columns, rows, skin.top.width,
                   skin.left.height);
  down(skin.right, right_x);
  blit_alpha(target, *skin.bottom_left, x, bottom_y);
  across(skin.bottom, bottom_y);
  blit_alpha(target, *skin.bottom_right, right_x, bottom_y);
  // The inside's corner, below any header.
  return {inside_x, inside_y};
}

ContentOrigin dialog(Surface& target, const DialogSkin& skin, const Image* header,
                     std::optional<std::string_view> title, std::optional<std::string_view> footer,
                     int x, int y, int width, int height) {
  ContentOrigin content = dialog_frame(target, skin, x, y, width, height, header);
  Font& font = game_font();
  const int line = font.line_height;
  // Spans the asked width less two top-left corner widths, not the width of the tiled frame.
  const int rule_length = width - 2 * skin.top_left->width;
  if (title) {
    draw_text(&target, font, content.x, content.y, *title);
    // The title takes one line; its rule sits 2 rows below that line, and the content starts 4
    // rows below it.
    content.y += line;
    blended_horizontal_line(target, kRuleColour, kRuleWeight, content.x, content.y + 2,
                            rule_length);
    content.y += 4;
  }
  if (footer) {
    // Uses the asked y and height; since the header shift keeps y + height unchanged, this is the
    // bottom of the asked area less the bottom corner's height, measured from the asked height
    // rather than the tiled frame's.
    const int bottom = y + height - skin.bottom_left->height;
    draw_text(&target, font, content.x, bottom - line, *footer);
    blended_horizontal_line(target, kRuleColour, kRuleWeight, content.x, bottom - line - 3,
                            rule_length);
  }
  // The footer does not move the returned origin; only a title does.
  return content;
}

void draw_message_box(Surface& target, std::string_view text, std::string_view footer) {
  Window window;
  set_up_window(window);
  Font& font = game_font();
  window.title = "Message";
  window.footer = std::string(footer);
  window.x = 10;
  window.y = 10;
  window.width = 300;
  window.height = 160;
  set_window_style(window, font);
  // Assigned after set_window_style, so this value replaces whatever that call left in flags.
  window.flags = kTitleShadow | kShadedBackground;
  window.item_count = 1;
  window.items = {std::string(text)};
  // Called once the items and count are in place, before drawing.
  reset_window(window);
  draw_window(target, font, window);
}

void message_box(Surfaces& surfaces, std::string_view text, std::string_view footer) {
  draw_message_box(surfaces.back_buffer, text, footer);
  present(surfaces.back_buffer, surfaces.screen);
}

void message(Surfaces& surfaces, std::string_view text) {
  message_box(surfaces, text, kContinuePrompt);
  // X and B are the buttons the prompt's &x and &b glyphs show.
  wait_for_choice({platform::kX, platform::kB});
}

}  // namespace orbrand
