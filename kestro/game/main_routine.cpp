#include "kestro/game/main_routine.h"

#include "kestro/runtime/core/input_device.h"
#include "kestro/runtime/core/isaac_random.h"
#include "kestro/runtime/core/program_frame.h"

namespace kestro::game {
namespace {

// Runtime colours: red + green × 256 + blue × 65536.
constexpr ScriptNumber colour(int red, int green, int blue) {
  return red + green * 256.0 + blue * 65536.0;
}

}  // namespace

// Until the garden arrives, the routine shows a calm test scene that
// exercises the runtime: a sky in bands, a lawn, a cross-hair the stick
// moves, and sparks drawn from the random generator.
void main_routine() {
  set_escape_chord(1);
  ScriptNumber aim_x = 160;
  ScriptNumber aim_y = 70;
  for (ScriptNumber frame = 0;; ++frame) {
    const std::uint32_t buttons = input_device()->button_word();
    aim_x += ((buttons & 0xE0) ? 1 : 0) - ((buttons & 0x0E) ? 1 : 0);
    aim_y += ((buttons & 0x38) ? 1 : 0) - ((buttons & 0x83) ? 1 : 0);
    aim_x = aim_x < 0 ? 0 : (aim_x > 319 ? 319 : aim_x);
    aim_y = aim_y < 0 ? 0 : (aim_y > 239 ? 239 : aim_y);

    for (int band = 0; band < 8; ++band) {
      fill_rectangle(0, band * 17, 319, band * 17 + 16,
                     colour(90 + band * 12, 150 + band * 8, 255));
    }
    fill_rectangle(0, 136, 319, 239, colour(70, 160, 60));
    for (int spark = 0; spark < 12; ++spark) {
      plot_pixel(random_number(319), random_number(135), colour(255, 255, 200));
    }
    const ScriptNumber sweep = static_cast<int>(frame) % 320;
    draw_line(sweep, 136, 319 - sweep, 239, colour(40, 110, 40));
    draw_line(aim_x - 6, aim_y, aim_x + 6, aim_y, colour(255, 0, 0));
    draw_line(aim_x, aim_y - 6, aim_x, aim_y + 6, colour(255, 0, 0));
    show_screen();
  }
}

}  // namespace kestro::game
