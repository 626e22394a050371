#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kestro/runtime/core/script_number.h"
#include "kestro/runtime/core/script_string.h"
#include "kestro/runtime/graphics/bitmap_font.h"

namespace host {
class Host;
}

namespace kestro {

class InputDevice;
class OpenGLRainbows;
class SoundSystem;

// The script's main routine: the game itself.
using MainRoutine = void (*)();

// Process entry: takes the host's flags from the command line, starts the
// host and the runtime, runs `main_routine` and then the end routine. Returns
// only for --help, --version (status 0) and usage errors (status 2).
int run_program(int argc, char** argv, MainRoutine main_routine);

// Attaches the host and runs the runtime's start-up, up to "Init OK";
// `arguments` (argument 0 first) make the script's command line.
void start_runtime(std::unique_ptr<host::Host> host, const std::vector<std::string>& arguments);

// Operations offered to the script.
void show_screen();
[[noreturn]] void end_program();
void set_escape_chord(ScriptNumber enabled);
void set_screen(ScriptNumber width, ScriptNumber height, ScriptNumber full_screen);
ScriptString command_line();
ScriptNumber frame_time();

// Drawing commands: numbers converted at this boundary, drawing forwarded to
// the renderer.
void select_font(ScriptNumber font);
// Text is drawn with the selected font.
void draw_text(const ScriptString& text, ScriptNumber x, ScriptNumber y);
// The number is truncated and clamped to the 16 font slots, and that font
// becomes the renderer's current one; a name that cannot be resolved, or a
// file that is no picture, gives the built-in font.
void load_font(ScriptNumber number, const ScriptString& path);
FontSize font_size(ScriptNumber font);
void plot_pixel(ScriptNumber x, ScriptNumber y, ScriptNumber colour);
void draw_line(ScriptNumber x1, ScriptNumber y1, ScriptNumber x2, ScriptNumber y2,
               ScriptNumber colour);
void fill_rectangle(ScriptNumber x1, ScriptNumber y1, ScriptNumber x2, ScriptNumber y2,
                    ScriptNumber colour);
void clear_screen();
void load_background(const ScriptString& path);
void load_sprite(ScriptNumber number, const ScriptString& path);
void draw_sprite(ScriptNumber number, ScriptNumber x, ScriptNumber y);

// Buttons: 1 while the key with that code is down, read afresh each time.
ScriptNumber key_state(ScriptNumber code);

// Sound and music; names are resolved like every other file.
void load_sound(const ScriptString& path, ScriptNumber number, ScriptNumber buffer_count);
ScriptNumber play_sound(ScriptNumber number, ScriptNumber pan, ScriptNumber volume);
ScriptNumber sound_playing(ScriptNumber identifier);
void stop_all_sounds();
void play_music(const ScriptString& path);
void stop_music();
void music_volume(ScriptNumber volume);

// The end routine: shut-down, then return to the console menu, which on the
// desktop ends the process with status 0. Never returns.
[[noreturn]] void run_end_routine();

// Releases what the runtime holds and prints "shutdown"; safe to run twice.
void shut_down();

// The running runtime's parts; nullptr before start-up and after shut-down.
OpenGLRainbows* renderer();
SoundSystem* sound_system();
InputDevice* input_device();
int selected_font();

}  // namespace kestro
