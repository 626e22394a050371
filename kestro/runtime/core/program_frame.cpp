#include "kestro/runtime/core/program_frame.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "host/host.h"
#include "kestro/runtime/core/archive.h"
#include "kestro/runtime/core/input_device.h"
#include "kestro/runtime/core/isaac_random.h"
#include "kestro/runtime/core/runtime_error.h"
#include "kestro/runtime/graphics/renderer.h"
#include "kestro/runtime/platform/platform.h"
#include "kestro/runtime/sound/sound_system.h"

namespace kestro {
namespace {

// The networking side of the runtime: the game opens no connection, so the
// object owns no thread and stopping it is immediate.
struct NetworkObject {
  void stop() {}
};

// The 3D side's scene: the game draws nothing in 3D, so only its per-frame
// flag is kept.
struct SceneObject {
  bool frame_flag = false;
};

// Values the start-up passes to the video; the title shows in no window on
// the handheld and names the desktop window through the host instead.
constexpr int kFrameRateLimit = 200;
constexpr int kFurtherStartUpInteger = 4;

struct FrameState {
  ScriptString command_line;
  ScriptString application_title;
  int screen_width = 320;
  int screen_height = 240;
  int full_screen = 0;
  bool escape_chord = false;
  int selected_font = 0;
  ScriptNumber current_frame_time = 0;
  ScriptNumber previous_frame_time = 0;
  ScriptNumber start_up_time = 0;
  ScriptNumber error_code = 0;
  std::filesystem::path program_directory;

  std::unique_ptr<host::Host> host;
  std::unique_ptr<OpenGLRainbows> renderer;
  std::unique_ptr<InputDevice> input;
  std::unique_ptr<SoundSystem> sound;
  std::unique_ptr<NetworkObject> network;
  std::unique_ptr<SceneObject> scene;
  bool ended = false;  // the end routine has handed the process back
};

FrameState& state() {
  static FrameState instance;
  return instance;
}

void on_runtime_error(int code) {
  state().error_code = code;
  run_end_routine();
}

void on_host_quit() {
  state().error_code = 0;
  run_end_routine();
}

void change_to_program_directory() {
  std::error_code ignored;
  if (!state().program_directory.empty())
    std::filesystem::current_path(state().program_directory, ignored);
}

// The console's menu program does not exist on the desktop: handing the
// process back to it means closing the window; the process then ends.
void hand_back() {
  FrameState& frame = state();
  change_to_program_directory();
  platform::attach_host(nullptr);
  frame.host.reset();
  frame.ended = true;
  std::fflush(stdout);
}

// Ending the process any other way (exit from a library, the end of main)
// still runs the shut-down and closes the window.
void on_process_exit() {
  if (state().ended) return;
  shut_down();
  hand_back();
}

// Loaders open what the resolver found: a loose file or an extracted archive
// member; when it finds neither they try the name as it was asked for.
std::filesystem::path resolved_path(const ScriptString& requested) {
  auto resolved = resolve_file_name(requested.view());
  return resolved ? *resolved : std::filesystem::path(requested.c_str());
}

void load_font_file(int number, std::string_view name) {
  state().renderer->load_font(number, resolve_file_name(name));
}

// Centred with the current font, which start-up has just loaded.
void draw_loading_text() {
  FrameState& frame = state();
  constexpr std::string_view kText = "Loading...";
  const FontSize cell = frame.renderer->font_size(frame.renderer->current_font());
  const auto text_width = static_cast<double>(kText.size()) * cell.width;
  frame.renderer->print(kText, static_cast<float>((frame.screen_width - text_width) * 0.5),
                        static_cast<float>((frame.screen_height - cell.height) * 0.5));
}

double millisecond_clock() {
  return state().renderer->milliseconds();
}

void start_up() {
  FrameState& frame = state();
  std::atexit(on_process_exit);
  frame.renderer = std::make_unique<OpenGLRainbows>();
  if (!frame.renderer->start_video(frame.screen_width, frame.screen_height, 0, kFrameRateLimit,
                                   kFurtherStartUpInteger)) {
    return;
  }
  frame.application_title = ScriptString("KESTRO");
  frame.input = std::make_unique<InputDevice>();
  frame.sound = std::make_unique<SoundSystem>();
  frame.sound->open();
  frame.network = std::make_unique<NetworkObject>();
  frame.scene = std::make_unique<SceneObject>();
  // A seed given to the host makes the run repeatable; otherwise the clock
  // seeds the generator, as it always did.
  const auto seed = platform::fixed_seed();
  script_random().seed(seed ? *seed : static_cast<std::uint32_t>(millisecond_clock()));
  frame.renderer->set_frame_owned(frame.full_screen != 0);
  frame.input->open();
  frame.program_directory = platform::program_directory();
  change_to_program_directory();
  // The program's folder is no archive: the first name that no loose file
  // answers disables it until the game names its archive.
  const ScriptString directory(frame.program_directory.string());
  set_archive(directory, directory);
  frame.renderer->clear_to_black();
  frame.current_frame_time = frame.previous_frame_time = frame.start_up_time = millisecond_clock();
  frame.renderer->present();
  frame.renderer->set_viewport(0, 0, 0, 0);
  // The empty name leaves the built-in font for when "smalfont.bmp" is
  // missing.
  load_font_file(0, "");
  load_font_file(0, "smalfont.bmp");
  draw_loading_text();
  show_screen();
  frame.current_frame_time = frame.previous_frame_time = frame.start_up_time = millisecond_clock();
  std::printf("Init OK\n");
}

}  // namespace

int run_program(int argc, char** argv, MainRoutine main_routine) {
  const host::GameInfo game{"kestro", GAMES_VERSION,
                            "Words:\n  fps                  show the frame rate while playing\n"};
  auto started = host::start_host(argc, argv, game);
  if (!started.host) return started.exit_status;
  start_runtime(std::move(started.host), started.game_arguments);
  main_routine();
  run_end_routine();
}

void start_runtime(std::unique_ptr<host::Host> host, const std::vector<std::string>& arguments) {
  FrameState& frame = state();
  frame.host = std::move(host);
  platform::attach_host(frame.host.get());
  platform::set_quit_handler(on_host_quit);
  set_runtime_error_handler(on_runtime_error);
  for (const auto& argument : arguments) {
    frame.command_line = frame.command_line + ScriptString(argument) + " ";
  }
  start_up();
  frame.error_code = 0;
}

namespace {

// Both volume buttons held end the program, when the script enabled that.
void honour_escape_chord() {
  const FrameState& frame = state();
  const std::uint32_t both_volume_buttons = kVolumeUpBit | kVolumeDownBit;
  if (frame.escape_chord &&
      (frame.input->button_word() & both_volume_buttons) == both_volume_buttons) {
    end_program();
  }
}

}  // namespace

void show_screen() {
  FrameState& frame = state();
  frame.previous_frame_time = frame.current_frame_time;
  frame.current_frame_time = millisecond_clock();
  frame.input->poll();
  frame.input->mark_polled();
  honour_escape_chord();
  frame.scene->frame_flag = false;
  if (frame.renderer->present() == 0) end_program();
  frame.renderer->set_alpha_value(0);
  frame.renderer->draw_background(0);
  frame.renderer->set_viewport(0, 0, 0, 0);
}

void end_program() {
  state().error_code = 0;
  run_end_routine();
}

void set_escape_chord(ScriptNumber enabled) {
  state().escape_chord = enabled != 0;
}

void set_screen(ScriptNumber width, ScriptNumber height, ScriptNumber full_screen) {
  FrameState& frame = state();
  frame.screen_width = to_int32(width);
  frame.screen_height = to_int32(height);
  frame.full_screen = to_int32(full_screen);
  for (int i = 0; i < 5; ++i) show_screen();
}

ScriptString command_line() {
  return state().command_line;
}

ScriptNumber frame_time() {
  const ScriptNumber elapsed = millisecond_clock() - state().previous_frame_time;
  return elapsed <= 0 ? 1 : elapsed;
}

void select_font(ScriptNumber font) {
  state().selected_font = std::clamp(to_int32(font), 0, 15);
}

void draw_text(const ScriptString& text, ScriptNumber x, ScriptNumber y) {
  OpenGLRainbows& drawing = *state().renderer;
  drawing.set_font(state().selected_font);
  drawing.print(text.view(), to_float(x), to_float(y));
}

void load_font(ScriptNumber number, const ScriptString& path) {
  load_font_file(to_int32(number), path.view());
}

FontSize font_size(ScriptNumber font) {
  return state().renderer->font_size(to_int32(font));
}

void plot_pixel(ScriptNumber x, ScriptNumber y, ScriptNumber colour) {
  state().renderer->plot_pixel(to_float(x), to_float(y), to_uint32(colour));
}

void draw_line(ScriptNumber x1, ScriptNumber y1, ScriptNumber x2, ScriptNumber y2,
               ScriptNumber colour) {
  state().renderer->draw_line(to_float(x1), to_float(y1), to_float(x2), to_float(y2),
                              to_uint32(colour));
}

void fill_rectangle(ScriptNumber x1, ScriptNumber y1, ScriptNumber x2, ScriptNumber y2,
                    ScriptNumber colour) {
  state().renderer->fill_rectangle(to_float(std::min(x1, x2)), to_float(std::min(y1, y2)),
                                   to_float(std::max(x1, x2)), to_float(std::max(y1, y2)),
                                   to_uint32(colour));
}

void clear_screen() {
  state().renderer->clear_to_black();
}

void load_background(const ScriptString& path) {
  state().renderer->load_background(resolved_path(path));
}

void load_sprite(ScriptNumber number, const ScriptString& path) {
  state().renderer->load_sprite(to_int32(number), resolved_path(path));
}

void draw_sprite(ScriptNumber number, ScriptNumber x, ScriptNumber y) {
  state().renderer->draw_sprite(to_int32(number), to_float(x), to_float(y));
}

ScriptNumber key_state(ScriptNumber code) {
  const int down = state().input->key_query(code);
  // Screens that wait for a button present nothing while they wait; the
  // chord must still end the program there.
  honour_escape_chord();
  return down;
}

void load_sound(const ScriptString& path, ScriptNumber number, ScriptNumber buffer_count) {
  state().sound->load_sound(resolved_path(path), to_int32(number), to_int32(buffer_count));
}

ScriptNumber play_sound(ScriptNumber number, ScriptNumber pan, ScriptNumber volume) {
  return state().sound->play_sound(to_int32(number), pan, volume);
}

ScriptNumber sound_playing(ScriptNumber identifier) {
  return state().sound->sound_playing(to_int32(identifier));
}

void stop_all_sounds() {
  state().sound->stop_all_sounds();
}

void play_music(const ScriptString& path) {
  state().sound->play_music(path.c_str());
}

void stop_music() {
  state().sound->stop_music();
}

void music_volume(ScriptNumber volume) {
  state().sound->set_music_volume(volume);
}

void shut_down() {
  FrameState& frame = state();
  std::printf("shutdown\n");
  std::fflush(stdout);
  if (frame.sound) frame.sound->stop_music();
  frame.renderer.reset();
  if (frame.input) frame.input->close();
  frame.input.reset();
  if (frame.sound) {
    frame.sound->release_sounds();
    frame.sound->close();
  }
  frame.sound.reset();
  if (frame.network) frame.network->stop();
  frame.network.reset();
  frame.scene.reset();
}

void run_end_routine() {
  shut_down();
  hand_back();
  std::exit(0);
}

OpenGLRainbows* renderer() {
  return state().renderer.get();
}
InputDevice* input_device() {
  return state().input.get();
}
SoundSystem* sound_system() {
  return state().sound.get();
}
int selected_font() {
  return state().selected_font;
}

}  // namespace kestro
