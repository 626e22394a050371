#include "kestro/game/main_routine.h"

#include "kestro/game/battlefield.h"
#include "kestro/game/best_result.h"
#include "kestro/game/screens.h"
#include "kestro/runtime/core/archive.h"
#include "kestro/runtime/core/program_frame.h"
#include "kestro/runtime/core/script_text.h"

namespace kestro::game {
namespace {

// Sprite slots in order; 7 and 8 are loaded but never drawn.
constexpr const char* kSpriteFiles[] = {
    "grafica/0_prato.png",       // 0 lawn
    "grafica/0_nuvola.png",      // 1 cloud
    "grafica/0_dirigibile.png",  // 2 dirigible
    "grafica/0_cursore.png",     // 3 cross-hair
    "grafica/0_albero1.png",     // 4 tree, healthy
    "grafica/0_albero2.png",     // 5 tree, damaged
    "grafica/0_albero3.png",     // 6 tree, destroyed
    "grafica/0_arciere3.png",    // 7
    "grafica/0_arciere1.png",    // 8
    "grafica/0_bomba1.png",      // 9 falling bomb frames
    "grafica/0_bomba2.png",      // 10
    "grafica/0_bomba3.png",      // 11
    "grafica/0_bomba4.png",      // 12
    "grafica/0_espb1.png",       // 13 explosion frames
    "grafica/0_espb2.png",       // 14
    "grafica/0_espb3.png",       // 15
    "grafica/0_espb4.png",       // 16
    "grafica/0_espb5.png",       // 17
    "grafica/0_colpo.png",       // 18 shot
    "grafica/0_cannone.png",     // 19 gun segment
    "grafica/0_pausa.png",       // 20 pause picture
    "grafica/0_dirihelp.png",    // 21 title banner
    "grafica/0_logo.png",        // 22 title logo
};

// The title repeats until B (instructions, then play) or A (the end).
struct Flow {
  ScriptNumber keep_running = 1;
  ScriptNumber title_running = 1;
  ScriptNumber game_running = 1;
};

void run_title(Flow& flow, Title& title) {
  while (flow.title_running == 1) {
    draw_title_frame(title);
    title.banner_x = next_banner_x(title.banner_x);
    if (key_state(kKeyB) != 0) {
      wait_until_released(kKeyB);
      flow.title_running = 0;
      show_instructions();
    }
    // Tested after B, so A held while leaving the instructions ends the
    // program.
    if (key_state(kKeyA) != 0) {
      wait_until_released(kKeyA);
      flow.title_running = 0;
      flow.game_running = 0;
      flow.keep_running = 0;
    }
  }
}

void run_game(Flow& flow, Battlefield& field, const BestResult& best) {
  while (flow.game_running == 1) {
    field.play_frame();
    if (field.garden_lost()) {
      if (field.days > best.days) save_best_result({field.days, field.points});
      show_game_over(field.days);
      flow.game_running = 0;
    }
    // The rest of the frame's handling runs even after the game is over.
    field.advance_day();
    field.handle_buttons();
    if (field.keys().state(kKeyX) == kPressedNow) show_pause();
    // Quitting never saves.
    if (field.keys().state(kKeyY) == kPressedNow) flow.game_running = 0;
  }
}

}  // namespace

void load_assets() {
  load_font(0, "grafica/PTF_b.bmp");
  load_font(1, "grafica/PTF_r.png");
  select_font(0);
  ScriptNumber slot = 0;
  for (const char* file : kSpriteFiles) load_sprite(slot++, file);
}

void main_routine() {
  set_escape_chord(1);
  set_archive("kestro.sbx", "");
  load_assets();
  Battlefield field;
  const ScriptString arguments = command_line();
  if (arguments.length() != 0 && find_text(arguments, "fps") != -1) field.show_frame_rate = 1;
  set_screen(320, 240, 0);
  show_splash();
  clear_screen();
  Flow flow;
  while (flow.keep_running == 1) {
    field.new_game();
    flow.title_running = 1;
    flow.game_running = 1;
    const BestResult best = load_best_result();
    Title title{best.days, best.points, 60};
    clear_screen();
    run_title(flow, title);
    clear_screen();
    run_game(flow, field, best);
  }
  end_program();
}

}  // namespace kestro::game
