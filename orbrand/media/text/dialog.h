#pragma once

#include <optional>
#include <string_view>

#include "orbrand/media/images/image.h"
#include "orbrand/media/loader/artwork.h"
#include "orbrand/media/screen/surface.h"

// Framed panels and messages: the dialog frame laid out of whole skin tiles,
// a dialog with title and footer lines, and the message box.
namespace orbrand {

struct ContentOrigin {
  int x = 0;
  int y = 0;
};

// Draws the header picture (if any) at (x, y) with the frame's top over its
// lowest 10 rows, then the frame in whole tiles: as many edge strips as fit
// between the corners, so the frame may come out narrower or shorter than
// asked. Returns where the frame's inside starts.
ContentOrigin dialog_frame(Surface& target, const DialogSkin& skin, int x, int y, int width,
                           int height, const Image* header = nullptr);

// A dialog frame with the title (if any) at the top of its inside and the
// footer (if any) at the bottom, each set off by a faint white line, in the
// game font. Returns where the inside starts, below the title.
ContentOrigin dialog(Surface& target, const DialogSkin& skin, const Image* header,
                     std::optional<std::string_view> title, std::optional<std::string_view> footer,
                     int x, int y, int width, int height);

// A "Message" window over what the target holds, darkening what lies under
// it, with `text` and `footer`.
void draw_message_box(Surface& target, std::string_view text, std::string_view footer);

// The same over the current frame, presented at once.
void message_box(Surfaces& surfaces, std::string_view text, std::string_view footer);

// A message box that waits for X or B.
inline constexpr std::string_view kContinuePrompt = "Push &x or &b to continue.";
void message(Surfaces& surfaces, std::string_view text);

}  // namespace orbrand
