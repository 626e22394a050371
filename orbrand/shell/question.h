#pragma once

#include <optional>
#include <string_view>

#include "orbrand/media/loader/artwork.h"
#include "orbrand/media/screen/surface.h"

// The two-choice question over the screen, as the store and the refill
// question ask it.
namespace orbrand {

struct Question {
  std::string_view title;   // kept in the list's record, not drawn
  std::string_view header;  // the dialog's title line
  std::string_view footer;
  std::string_view first;
  std::string_view second;
  std::optional<std::string_view> help;  // shown with Y; without it Y moves nothing
};

// 1 or 2 for the option chosen with X, 0 for B.
int question(Surfaces& surfaces, const Artwork& artwork, const Question& asked);

inline constexpr std::string_view kRefillHelp =
    "The default is to refill, meaning that cleared pieces will be replaced with new pieces and "
    "the board is never empty. Alternatively, you can select non-refill mode where the board "
    "will quickly become empty. A board with no moves always refills fully, but many enjoy a "
    "board that empties as you play, for more strategic control or being easier to spot moves "
    "upon.";

// Whether the board refills before a battle: 0 for refill ("Yes"), non-zero
// for a board that empties ("No", or B).
int refill_question(Surfaces& surfaces, const Artwork& artwork);

}  // namespace orbrand
