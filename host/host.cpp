/*
 * Runs the desktop host on SDL: window and texture, keyboard and controller input, audio, and a
 * microsecond clock that is the steady clock or, headless, a virtual counter. Host::create builds
 * a Host::State, and each public method forwards to it; its headless flag decides, method by
 * method, whether SDL is touched. Input goes from pump_events and live_buttons, or from a replay,
 * into latch, which fixes one word per 60 Hz tick and passes it to the recorder. present waits for
 * the next tick boundary in show, then counts the frame that quit_requested and the screenshot
 * requests check.
 */
#include "host/host.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>
#include <vector>

#include "host/bindings.h"
#include "host/buttons.h"
#include "host/input_log.h"
#include "host/screen.h"
#include "host/screenshot.h"

namespace host {
namespace {

// The handheld's vertical blank: 60 ticks a second. Tick k begins at the
// first whole microsecond at or after k / 60 s.
constexpr std::int64_t kTicksPerSecond = 60;
// Rounds up: tick 1 starts at (1'000'000 + 59) / 60 = 16667 µs, the first whole microsecond at or
// after 16666.67.
std::int64_t tick_start(std::int64_t tick) {
  return (tick * 1'000'000 + kTicksPerSecond - 1) / kTicksPerSecond;
}
// Rounds down, so tick_at(tick_start(k)) is k: 16666 µs gives tick 0 and 16667 µs gives tick 1.
std::int64_t tick_at(std::int64_t microseconds) {
  return microseconds * kTicksPerSecond / 1'000'000;
}

// Controller sticks: how far from the centre a direction counts as held.
constexpr int kStickThreshold = 12000;
constexpr int kTriggerThreshold = 16000;

std::atomic<bool> g_signalled{false};
extern "C" void on_end_signal(int) {
  g_signalled.store(true);
}

// Signals only set the flag, so the program ends through its own path; open_window tells SDL not
// to install handlers of its own.
void install_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = on_end_signal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool display_available() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// A requested scale wins; otherwise the largest whole factor fitting 90 % of display 0's usable
// area, at least 1, or 2 when SDL cannot report the bounds. For 1920 × 1040 usable and a 320 × 240
// screen: min(1728 / 320, 936 / 240) = min(5, 3) = 3.
int fitting_scale(int requested) {
  if (requested > 0) return requested;
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return 2;
  // Leave a margin for window decorations and panels.
  const int scale = std::min(bounds.w * 9 / 10 / kScreenWidth, bounds.h * 9 / 10 / kScreenHeight);
  return std::max(scale, 1);
}

// The d-pad or the left stick gives the directions, folded by stick_bit into one bit; SDL's stick
// axes have up negative, so LEFTY below -12000 means up.
std::uint32_t controller_buttons(SDL_GameController* controller) {
  const auto pressed = [&](SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) != 0;
  };
  const auto axis = [&](SDL_GameControllerAxis which) {
    return static_cast<int>(SDL_GameControllerGetAxis(controller, which));
  };
  Directions directions;
  directions.up =
      pressed(SDL_CONTROLLER_BUTTON_DPAD_UP) || axis(SDL_CONTROLLER_AXIS_LEFTY) < -kStickThreshold;
  directions.down =
      pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || axis(SDL_CONTROLLER_AXIS_LEFTY) > kStickThreshold;
  directions.left = pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ||
                    axis(SDL_CONTROLLER_AXIS_LEFTX) < -kStickThreshold;
  directions.right = pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ||
                     axis(SDL_CONTROLLER_AXIS_LEFTX) > kStickThreshold;

  // Face buttons by position: the handheld has A on the left, B on the
  // right, X at the bottom and Y at the top.
  struct ButtonRow {
    SDL_GameControllerButton button;
    std::uint32_t bit;
  };
  // SDL names face buttons by place, A bottom, B right, X left, Y top, hence the crossed pairs.
  static constexpr ButtonRow kButtons[] = {
      {SDL_CONTROLLER_BUTTON_X, kA},
      {SDL_CONTROLLER_BUTTON_B, kB},
      {SDL_CONTROLLER_BUTTON_A, kX},
      {SDL_CONTROLLER_BUTTON_Y, kY},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kL},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kR},
      {SDL_CONTROLLER_BUTTON_START, kStart},
      {SDL_CONTROLLER_BUTTON_BACK, kSelect},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, kStickPress},
  };
  std::uint32_t word = stick_bit(directions);
  for (const auto& row : kButtons) {
    if (pressed(row.button)) word |= row.bit;
  }
  if (axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerThreshold) word |= kVolumeDown;
  if (axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerThreshold) word |= kVolumeUp;
  return word;
}

// Folds the controls of several devices into one word with one stick bit.
std::uint32_t merge_buttons(std::uint32_t a, std::uint32_t b) {
  // When both words carry a stick bit, b's is dropped so a's direction wins and one stick bit
  // remains. live_buttons passes the keyboard word as a, so the keyboard, then the earliest
  // controller, owns the stick. kStickLeft | kA with kStickUp | kB gives kStickLeft | kA | kB.
  if ((a & kStickBits) && (b & kStickBits)) b &= ~kStickBits;
  return a | b;
}

}  // namespace

struct Host::State {
  GameInfo game;
  Options options;
  bool headless = true;
  std::filesystem::path start_directory;

  // Clock and ticks.
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::int64_t virtual_microseconds = 0;
  std::int64_t latched_tick = -1;
  std::uint32_t latched_buttons = 0;
  std::uint64_t frames = 0;
  bool window_closed = false;

  std::optional<InputReplay> replay;
  std::unique_ptr<InputRecorder> recorder;

  // Window, controls and audio; unused when headless.
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  Bindings bindings;
  std::vector<SDL_GameController*> controllers;
  // Set by F12 and served by show after the next frame is drawn, so the picture is that frame.
  bool screenshot_wanted = false;
  SDL_AudioDeviceID audio_device = 0;
  AudioCallback audio_callback;

  ~State();
  std::string open_window();
  std::int64_t now();
  void pump_events();
  void handle_key(const SDL_KeyboardEvent& key);
  std::uint32_t live_buttons();
  void latch(std::int64_t tick);
  void show(const std::uint16_t* pixels);
  void save_screenshot(const std::filesystem::path& path, const std::uint16_t* pixels);
};

// Frees in reverse order of creation. SDL_Quit runs only when headless is false: a headless host
// never called SDL_Init, while a window attempt that failed partway is still torn down here.
Host::State::~State() {
  if (audio_device != 0) SDL_CloseAudioDevice(audio_device);
  for (auto* controller : controllers) SDL_GameControllerClose(controller);
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (!headless) SDL_Quit();
}

// Empty string on success, SDL's error text otherwise, leaving whatever was made for the
// destructor; the hints are set before SDL_Init so that it sees them.
std::string Host::State::open_window() {
  // The host ends the program itself on SIGINT and SIGTERM.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return SDL_GetError();
  // Controllers are welcome but not needed.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

  const int scale = fitting_scale(options.scale);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow(game.name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            kScreenWidth * scale, kScreenHeight * scale, flags);
  if (!window) return SDL_GetError();
  SDL_SetWindowMinimumSize(window, kScreenWidth, kScreenHeight);
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return SDL_GetError();
  // Whole-factor scaling, letterboxed, whatever the window size.
  SDL_RenderSetLogicalSize(renderer, kScreenWidth, kScreenHeight);
  SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                              kScreenWidth, kScreenHeight);
  if (!texture) return SDL_GetError();

  // Bindings load only with a window, since a headless host never reads the keyboard; a missing or
  // damaged file still yields the defaults.
  auto loaded = load_bindings(bindings_path(game.name));
  if (!loaded.warning.empty()) std::cerr << game.name << ": " << loaded.warning << "\n";
  bindings = std::move(loaded.bindings);
  return {};
}

// Headless, returns the counter and then adds one, so a loop waiting on now() or buttons() reaches
// the next tick; otherwise steady-clock microseconds since the state was made.
std::int64_t Host::State::now() {
  if (headless) return virtual_microseconds++;
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

// Repeats are dropped so a held F11 toggles once; game keys are read from the keyboard state in
// live_buttons, not here.
void Host::State::handle_key(const SDL_KeyboardEvent& key) {
  if (key.repeat) return;
  const auto code = key.keysym.scancode;
  const bool alt_enter = code == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT);
  if (code == SDL_SCANCODE_F11 || alt_enter) {
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else if (code == SDL_SCANCODE_F12) {
    screenshot_wanted = true;
  }
}

void Host::State::pump_events() {
  if (headless) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        window_closed = true;
        break;
      case SDL_KEYDOWN:
        handle_key(event.key);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // On addition `which` is a device index, on removal a joystick instance id, hence the
        // comparison through the joystick below.
        if (auto* controller = SDL_GameControllerOpen(event.cdevice.which)) {
          controllers.push_back(controller);
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        std::erase_if(controllers, [&](SDL_GameController* controller) {
          const bool gone = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) ==
                            event.cdevice.which;
          if (gone) SDL_GameControllerClose(controller);
          return gone;
        });
        break;
      default:
        break;
    }
  }
}

std::uint32_t Host::State::live_buttons() {
  if (headless) return 0;
  int key_count = 0;
  const Uint8* keyboard = SDL_GetKeyboardState(&key_count);
  std::uint32_t word = buttons_from_keys(bindings, {keyboard, static_cast<std::size_t>(key_count)});
  for (auto* controller : controllers) word = merge_buttons(word, controller_buttons(controller));
  return word;
}

// The game sees one button word per tick: the word is taken when the clock
// enters a new tick, and that is also what the recorder writes and where the
// replay feeds its changes, so a replay meets the game at the same points.
void Host::State::latch(std::int64_t tick) {
  if (tick == latched_tick) return;
  latched_tick = tick;
  pump_events();
  // Tick 3 starts at 50000 µs, so 50 ms; replay and recorder both use this value, so a recorded
  // run replays at the same ticks. A replay replaces live input entirely.
  const std::int64_t milliseconds = tick_start(tick) / 1000;
  latched_buttons = replay ? replay->buttons_at(milliseconds) : live_buttons();
  if (recorder) recorder->note(milliseconds, latched_buttons);
}

void Host::State::save_screenshot(const std::filesystem::path& path, const std::uint16_t* pixels) {
  const std::string error = write_screenshot(path, pixels);
  if (!error.empty()) {
    std::cerr << game.name << ": cannot write screenshot " << path.string() << ": " << error
              << "\n";
  }
}

void Host::State::show(const std::uint16_t* pixels) {
  // The tick after the current one: at 20000 µs, in tick 1, the frame waits for tick 2 at 33334
  // µs; a late frame skips to the following boundary.
  const std::int64_t next_tick = tick_start(tick_at(now()) + 1);
  if (headless) {
    virtual_microseconds = std::max(virtual_microseconds, next_tick);
    return;
  }
  // Sleep, not spin, until the vertical blank; a late frame waits for the
  // one after, so the game keeps its speed on any monitor.
  std::this_thread::sleep_until(start + std::chrono::microseconds(next_tick));
  SDL_UpdateTexture(texture, nullptr, pixels, kScreenWidth * 2);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  // Pumping after presenting catches an F12 pressed during this frame.
  pump_events();
  if (screenshot_wanted) {
    screenshot_wanted = false;
    save_screenshot(start_directory / timestamped_screenshot_name(game.name), pixels);
  }
}

// The replay and record files are opened first, so their errors end creation before any window
// appears. If the window fails, the state is destroyed and create runs again with headless forced,
// reopening both files and truncating the record file again.
Host::Created Host::create(const Options& options, const GameInfo& game) {
  auto state = std::make_unique<State>();
  state->game = game;
  state->options = options;
  std::error_code error;
  state->start_directory = std::filesystem::current_path(error);

  if (!options.replay_path.empty()) {
    auto log = load_input_log(options.replay_path);
    if (!log.error.empty()) return {nullptr, log.error};
    state->replay.emplace(std::move(log.changes));
  }
  if (!options.record_path.empty()) {
    std::string record_error;
    state->recorder = InputRecorder::open(options.record_path, record_error);
    if (!state->recorder) return {nullptr, record_error};
  }

  state->headless = options.headless || !display_available();
  if (!state->headless) {
    if (std::string why = state->open_window(); !why.empty()) {
      std::cerr << game.name << ": no window (" << why << "); running headless\n";
      state.reset();
      Options fallback = options;
      fallback.headless = true;
      return create(fallback, game);
    }
  }
  install_signal_handlers();
  return {std::unique_ptr<Host>(new Host(std::move(state))), {}};
}

Host::Host(std::unique_ptr<State> state) : state_(std::move(state)) {}
Host::~Host() = default;

bool Host::headless() const {
  return state_->headless;
}

std::int64_t Host::now_microseconds() {
  return state_->now();
}

// Headless, the clock jumps to `time` but never back; with a window the thread sleeps, returning
// at once for a time already past.
void Host::wait_until_microseconds(std::int64_t time) {
  if (state_->headless) {
    state_->virtual_microseconds = std::max(state_->virtual_microseconds, time);
    return;
  }
  std::this_thread::sleep_until(state_->start + std::chrono::microseconds(time));
}

void Host::rest_microseconds(std::int64_t duration) {
  wait_until_microseconds(now_microseconds() + duration);
}

// Counted after show, so frames number from 1 and --screenshot N writes the Nth presented frame;
// every request for that frame is written.
void Host::present(const std::uint16_t* pixels) {
  state_->show(pixels);
  const std::uint64_t frame = ++state_->frames;
  for (const auto& request : state_->options.screenshots) {
    if (request.frame == frame) state_->save_screenshot(request.path, pixels);
  }
}

std::uint64_t Host::frames_presented() const {
  return state_->frames;
}

std::uint32_t Host::buttons() {
  state_->latch(tick_at(state_->now()));
  return state_->latched_buttons;
}

bool Host::quit_requested() const {
  const auto& limit = state_->options.frame_limit;
  // Headless, the limit also counts vertical blanks, so that a program
  // waiting for a button without drawing reaches it too. A window's blanks
  // pass in real time, also while the program loads.
  const bool blanks_reached =
      state_->headless && state_->latched_tick >= static_cast<std::int64_t>(limit.value_or(0));
  // With --frames 600 a window ends after 600 presented frames; headless also ends once tick 600
  // is latched, 10 virtual seconds in.
  const bool limit_reached = limit && (state_->frames >= *limit || blanks_reached);
  return state_->window_closed || g_signalled.load() || limit_reached;
}

std::optional<std::uint32_t> Host::seed() const {
  return state_->options.seed;
}

// Closes any open device first. The capture-free lambda serves as SDL's C callback and reaches the
// AudioCallback stored in State through userdata; with no obtained spec SDL converts to the wanted
// format. The device starts unpaused.
bool Host::open_audio(int frequency, int buffer_samples, AudioCallback callback) {
  if (state_->headless) return false;
  close_audio();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  state_->audio_callback = std::move(callback);
  SDL_AudioSpec wanted{};
  wanted.freq = frequency;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = static_cast<Uint16>(buffer_samples);
  wanted.userdata = &state_->audio_callback;
  wanted.callback = [](void* user, Uint8* stream, int length) {
    (*static_cast<AudioCallback*>(user))({stream, static_cast<std::size_t>(length)});
  };
  state_->audio_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (state_->audio_device == 0) return false;
  SDL_PauseAudioDevice(state_->audio_device, 0);
  return true;
}

void Host::pause_audio(bool paused) {
  if (state_->audio_device != 0) SDL_PauseAudioDevice(state_->audio_device, paused ? 1 : 0);
}

void Host::close_audio() {
  if (state_->audio_device == 0) return;
  SDL_CloseAudioDevice(state_->audio_device);
  state_->audio_device = 0;
}

// Status 2 when the host cannot be made; otherwise the parser's status, or 0 with the host and the
// game's words.
Started start_host(int argc, char** argv, const GameInfo& game) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const auto parsed = parse_command_line(argc, argv, game, std::cout, std::cerr);
  if (!parsed.options) return {nullptr, {}, parsed.exit_status};
  auto created = Host::create(*parsed.options, game);
  if (!created.host) {
    std::cerr << game.name << ": " << created.error << "\n";
    return {nullptr, {}, 2};
  }
  return {std::move(created.host), parsed.options->game_arguments, 0};
}

}  // namespace host
