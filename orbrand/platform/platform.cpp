/*
 * Runs the game over a desktop host. The handheld turns the host's button word into game bits,
 * fills the host's audio callback from the game's sound output, and ends the process when the host
 * asks to quit. The sound output and volume are atomics, set on the main thread and read by the
 * audio callback. run_program starts the host, runs the game and always ends through
 * return_to_menu.
 */
#include "orbrand/platform/platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/buttons.h"
#include "host/host.h"

namespace orbrand::platform {
namespace {

struct ButtonRow {
  std::uint32_t host_bit;
  std::uint32_t game_bits;
};

// Every control of the host's word and the bits the game sees for it.
constexpr std::array<ButtonRow, 19> kButtonRows = {{
    {host::kStickUp, kUp},
    {host::kStickUpLeft, kUp | kLeft},
    {host::kStickLeft, kLeft},
    {host::kStickDownLeft, kDown | kLeft},
    {host::kStickDown, kDown},
    {host::kStickDownRight, kDown | kRight},
    {host::kStickRight, kRight},
    {host::kStickUpRight, kUp | kRight},
    {host::kStart, kStart},
    {host::kSelect, kSelect},
    {host::kL, kL},
    {host::kR, kR},
    {host::kA, kA},
    {host::kB, kB},
    {host::kX, kX},
    {host::kY, kY},
    {host::kVolumeUp, kVolumeUp},
    {host::kVolumeDown, kVolumeDown},
    {host::kStickPress, kStickPress},
}};

// About 23 ms of sound per device buffer: short enough for effects to start
// with the move that plays them.
constexpr int kDeviceSamples = 1024;
constexpr std::int64_t kIdleMicroseconds = 1000;

void scale_samples(std::span<std::uint8_t> buffer, int volume) {
  for (std::size_t at = 0; at + 2 <= buffer.size(); at += 2) {
    std::int16_t sample = 0;
    std::memcpy(&sample, buffer.data() + at, 2);
    // Volume is 0 to 100, so the product fits an int: a sample of 1000 at volume 50 becomes 500.
    sample = static_cast<std::int16_t>(sample * volume / kMaxMixerVolume);
    std::memcpy(buffer.data() + at, &sample, 2);
  }
}

class DesktopHandheld final : public Handheld {
 public:
  explicit DesktopHandheld(std::unique_ptr<host::Host> host)
      : start_microseconds_(host->now_microseconds()), host_(std::move(host)) {
    const bool opened = host_->open_audio(kSoundRate, kDeviceSamples, [this](auto buffer) {
      fill_sound(buffer, output_.load(), volume_.load());
    });
    // Sound starts paused, as the Handheld interface requires.
    if (opened) host_->pause_audio(true);
  }

  // The sound thread reads this object: it stops before anything goes.
  ~DesktopHandheld() override {
    // host_ is empty once return_to_menu has released it.
    if (host_) host_->close_audio();
  }

  DesktopHandheld(const DesktopHandheld&) = delete;
  DesktopHandheld& operator=(const DesktopHandheld&) = delete;

  std::uint16_t* frame_buffer() override { return frame_.data(); }

  void show_frame() override {
    host_->present(frame_.data());
    honour_quit_request();
  }

  std::uint32_t buttons() override {
    const std::uint32_t bits = game_buttons(host_->buttons());
    honour_quit_request();
    return bits;
  }

  std::uint32_t milliseconds() override {
    return static_cast<std::uint32_t>((host_->now_microseconds() - start_microseconds_) / 1000);
  }

  // A headless host's virtual clock jumps, so waiting there costs no time.
  void idle() override {
    host_->rest_microseconds(kIdleMicroseconds);
    honour_quit_request();
  }

  void rest(std::uint32_t milliseconds) override {
    host_->rest_microseconds(std::int64_t{milliseconds} * 1000);
    honour_quit_request();
  }

  std::optional<std::uint32_t> fixed_seed() override { return host_->seed(); }

  void set_sound_output(SoundOutput output) override { output_.store(output); }

  void pause_sound(bool paused) override { host_->pause_audio(paused); }

  // The host's sound is mono: both channels' levels make one.
  void set_mixer_volume(int left, int right) override {
    const auto level = [](int value) { return std::clamp(value, 0, kMaxMixerVolume); };
    // Levels are clamped first, then averaged: left 150 and right 40 give (100 + 40) / 2 = 70.
    volume_.store((level(left) + level(right)) / 2);
  }

  // On the desktop the menu is the shell the game was started from: the
  // window closes and the process ends.
  [[noreturn]] void return_to_menu() override {
    // std::exit does not unwind the stack, so the host is released here rather than by a
    // destructor.
    host_.reset();
    std::fflush(stdout);
    std::exit(0);
  }

 private:
  void honour_quit_request() {
    if (host_->quit_requested()) return_to_menu();
  }

  std::array<std::uint16_t, kScreenWidth * kScreenHeight> frame_{};
  std::atomic<SoundOutput> output_{nullptr};
  std::atomic<int> volume_{kMaxMixerVolume};
  std::int64_t start_microseconds_;
  std::unique_ptr<host::Host> host_;
};

}  // namespace

bool replace_file(std::string_view file_name, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path target(file_name);
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  // The temporary sits beside the target, so the rename stays within one filesystem. mkstemp
  // replaces the XXXXXX with a unique suffix.
  std::string temporary = (folder / (target.filename().string() + ".XXXXXX")).string();
  const int file = ::mkstemp(temporary.data());
  if (file < 0) return false;
  // mkstemp creates the file readable by its owner alone; 0644 gives the replaced file the usual
  // permissions.
  bool written = ::fchmod(file, 0644) == 0;
  for (std::size_t done = 0; written && done < bytes.size();) {
    const ssize_t wrote = ::write(file, bytes.data() + done, bytes.size() - done);
    // A write cut off by a signal is retried. Any other error, or a write of zero bytes, ends the
    // loop as a failure.
    if (wrote < 0 && errno == EINTR) continue;
    written = wrote > 0;
    if (written) done += static_cast<std::size_t>(wrote);
  }
  written = written && ::fsync(file) == 0;
  // close runs even after a failed write, so the descriptor is always released.
  written = ::close(file) == 0 && written;
  // On any failure the temporary is removed and the target keeps its old contents.
  if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  if (const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
  return true;
}

std::uint32_t game_buttons(std::uint32_t host_word) {
  std::uint32_t bits = 0;
  for (const auto& row : kButtonRows) {
    if (host_word & row.host_bit) bits |= row.game_bits;
  }
  return bits;
}

void fill_sound(std::span<std::uint8_t> buffer, SoundOutput output, int volume) {
  // An odd last byte holds no sample and stays silent.
  std::ranges::fill(buffer, std::uint8_t{0});
  // Only whole samples are handed out: 2049 bytes give 2048 usable.
  const std::size_t usable = buffer.size() & ~std::size_t{1};
  // The output gets at most kMaxSoundBytes at a time: 20000 usable bytes go out as 8192, 8192 and
  // 3616.
  for (std::size_t at = 0; output && at < usable; at += kMaxSoundBytes) {
    output(buffer.subspan(at, std::min(kMaxSoundBytes, usable - at)));
  }
  // Full volume skips the scaling; a negative volume is treated as silence.
  if (volume < kMaxMixerVolume) scale_samples(buffer, std::max(volume, 0));
}

std::unique_ptr<Handheld> create_handheld(std::unique_ptr<host::Host> host) {
  return std::make_unique<DesktopHandheld>(std::move(host));
}

int run_program(int argc, char** argv, GameMain game) {
  const host::GameInfo info{
      "orbrand",
      GAMES_VERSION,
      "Game flags:\n"
      "  --autoplay           the computer plays the player's side too, pressing the\n"
      "                       buttons a player would (for tests and balance)\n",
      {std::string(kAutoplayFlag)}};
  auto started = host::start_host(argc, argv, info);
  // Without a host, the exit status from start_host is returned unchanged.
  if (!started.host) return started.exit_status;
  const auto handheld = std::make_unique<DesktopHandheld>(std::move(started.host));
  game(*handheld, started.game_arguments);
  // Returning from the game ends the process here with status 0.
  handheld->return_to_menu();
}

}  // namespace orbrand::platform
