/*
 * Draws the screens around the play: splash, title, instructions, pause and game over. Each one
 * draws into the frame and presents it with show_screen. The modal screens then busy-wait on
 * key_state until their key has gone through a full press and release, so that key is already up
 * when the caller next reads keys. Text drawn in the banner font switches back to the text font
 * before the frame is shown, so later drawing uses font 0 again.
 */
#include "kestro/game/screens.h"

#include "kestro/game/battlefield.h"
#include "kestro/runtime/core/program_frame.h"
#include "kestro/runtime/core/script_math.h"
#include "kestro/runtime/core/script_text.h"

namespace kestro::game {
namespace {

// Font slots 0 and 1 and sprite slots 20 to 22 follow the order in which load_assets fills them.
constexpr ScriptNumber kTextFont = 0;
constexpr ScriptNumber kBannerFont = 1;
constexpr ScriptNumber kPauseSprite = 20;
constexpr ScriptNumber kBannerSprite = 21;
constexpr ScriptNumber kLogoSprite = 22;

constexpr ScriptNumber kBannerBlue = 0xFA0000;

// The program's own credit and contact lines, under the title and the pause
// picture.
void draw_credits() {
  draw_text("          kestro - a garden defense game, 2026", 0, 210);
  draw_text("      made by a small studio: thanks for playing!", 0, 220);
}

// Text lines at x 20.
struct InstructionLine {
  const char* text;
  ScriptNumber y;
};

constexpr InstructionLine kInstructions[] = {
    {"The ancient garden of Lyta City is under attack!", 10},
    {"The Dirons, longtime enemies, seek to pound the ", 25},
    {"garden into burned  pieces.                     ", 40},
    {"But not if you have anything to say about it!   ", 55},
    {"Use the guns-tower for destory the Dirigibles   ", 70},
    {"Remember, save the Apples Tree!                 ", 85},
    {"How many days can you survive?!                 ", 100},
    {"           (JOY)Moves the crosshairs            ", 190},
    {" (A)Fires the left gun - (B)Fires the right gun ", 200},
    {" (X)Pause the game     - (Y)Quit the game       ", 210},
    {"               press B to play                  ", 230},
};

}  // namespace

void wait_until_held(ScriptNumber code) {
  while (key_state(code) == 0) {
  }
}

void wait_until_released(ScriptNumber code) {
  while (key_state(code) != 0) {
  }
}

void show_splash() {
  load_background("grafica/GP2X-2_Sora.png");
  show_screen();
  wait_until_held(kKeyB);
  wait_until_released(kKeyB);
}

void draw_title_frame(const Title& title) {
  draw_sprite(kLogoSprite, 40, 0);
  fill_rectangle(0, 92, 319, 180, kBannerBlue);
  draw_sprite(kBannerSprite, title.banner_x, 110);
  select_font(kBannerFont);
  // best_days can hold a half day, so only its whole part is shown.
  draw_text(ScriptString("DAY ") + integer_part(title.best_days), title.banner_x + 36, 130);
  // The points, centred within 11 characters.
  const ScriptString points = ScriptString(" ") + title.best_points;
  // For 42 the text " 42" has 3 characters, so (11 - 3) * 0.5 gives 4 spaces before "42"; an odd
  // count rounds down, as with " 123" giving 3.
  const ScriptNumber padding = integer_part((11 - text_length(points)) * 0.5);
  draw_text(spaces(padding) + number_to_text(title.best_points), title.banner_x + 24, 140);
  select_font(kTextFont);
  draw_credits();
  show_screen();
}

ScriptNumber next_banner_x(ScriptNumber banner_x) {
  banner_x -= 1;
  // From -200 the step gives -201, which wraps to 319; from -199 it gives -200, which stays.
  return banner_x < -200 ? 319 : banner_x;
}

void show_instructions() {
  clear_screen();
  load_background("grafica/0_istruzioni.png");
  for (const InstructionLine& line : kInstructions) draw_text(line.text, 20, line.y);
  show_screen();
  wait_until_held(kKeyB);
  wait_until_released(kKeyB);
}

void show_pause() {
  draw_sprite(kPauseSprite, 40, 80);
  draw_text("                  press x to play", 0, 190);
  draw_credits();
  show_screen();
  // X is still down from the press that opened the pause; without this first wait, that same press
  // would end the pause at once.
  wait_until_released(kKeyX);
  wait_until_held(kKeyX);
  wait_until_released(kKeyX);
}

std::vector<RatingLine> rating_lines(ScriptNumber whole_days) {
  const ScriptNumber d = whole_days;
  // Whole days fall into four ranges: 0 to 2, 3 to 5, 6 to 10, and 11 up. A negative count gets no
  // lines. Two-line ratings sit at 133 and 153, and one-line ratings sit at 143, between them.
  if (d >= 0 && d <= 2) return {{"Not too good!", 133}, {"    only     ", 153}};
  if (d > 2 && d <= 5) return {{"Not too bad!", 143}};
  if (d >= 6 && d <= 10) return {{"   GREAT!", 143}};
  if (d >= 11) return {{"  You're a ", 133}, {"  magician ", 153}};
  return {};
}

void show_game_over(ScriptNumber days) {
  clear_screen();
  load_background("grafica/0_finegioco.png");
  select_font(kBannerFont);
  const ScriptNumber whole_days = integer_part(days);
  for (const RatingLine& line : rating_lines(whole_days)) draw_text(line.text, 103, line.y);
  draw_text(ScriptString("   ") + whole_days + " days", 103, 173);
  select_font(kTextFont);
  show_screen();
  // B may still be held from firing when the garden was lost, so it has to go up before a fresh
  // press counts.
  wait_until_released(kKeyB);
  wait_until_held(kKeyB);
  wait_until_released(kKeyB);
}

}  // namespace kestro::game
