#pragma once

#include <vector>

#include "kestro/runtime/core/script_number.h"
#include "kestro/runtime/core/script_string.h"

namespace kestro::game {

// Busy waits on one key, presenting nothing.
void wait_until_held(ScriptNumber code);
void wait_until_released(ScriptNumber code);

// The splash picture, shown until B is pressed and released.
void show_splash();

// What the title shows and where its banner is.
struct Title {
  ScriptNumber best_days = 0;
  ScriptNumber best_points = 0;
  ScriptNumber banner_x = 60;
};

// One frame of the title: logo, banner with the best result, credits.
void draw_title_frame(const Title& title);

// The banner moves one pixel left a frame and comes back at the right edge.
ScriptNumber next_banner_x(ScriptNumber banner_x);

// The instructions, shown until B is pressed and released.
void show_instructions();

// The pause picture, shown until X is released, pressed and released.
void show_pause();

struct RatingLine {
  const char* text;
  ScriptNumber y;
};

// The rating of a lost game by the whole days it lasted.
std::vector<RatingLine> rating_lines(ScriptNumber whole_days);

// The rating and the days survived, shown until B is released, pressed and
// released.
void show_game_over(ScriptNumber days);

}  // namespace kestro::game
