#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/options.h"

namespace host {

// Fills `bytes` with signed 16-bit mono samples; runs on the audio thread.
using AudioCallback = std::function<void(std::span<std::uint8_t> bytes)>;

// The desktop stand-in for the handheld: a window (or none, headless) showing
// 320 × 240 RGB565 frames at a steady 60 Hz vertical blank, the button word
// from keyboard, game controllers or a replay file, the clock, and the audio
// device. A headless host runs on a virtual clock, so its runs are
// deterministic and as fast as the CPU allows.
class Host {
 public:
  struct Created {
    std::unique_ptr<Host> host;
    std::string error;  // why the host could not be made (with host == nullptr)
  };

  // Opens the replay and record files and, unless headless, the window.
  // Without a display the host falls back to headless.
  static Created create(const Options& options, const GameInfo& game);

  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  bool headless() const;

  // Microseconds since the host was created. Each reading of a virtual clock
  // advances it by one microsecond, so that a program waiting on the clock or
  // on a button makes progress.
  std::int64_t now_microseconds();

  // Sleeps until the clock reaches `time` (a virtual clock jumps there).
  void wait_until_microseconds(std::int64_t time);
  // Sleeps for `duration` microseconds from now: how a program that polls
  // leaves the processor alone while it waits.
  void rest_microseconds(std::int64_t duration);

  // Waits for the next 60 Hz vertical blank and shows the frame (320 × 240
  // RGB565). Writes requested screenshots and counts the frame.
  void present(const std::uint16_t* pixels);
  std::uint64_t frames_presented() const;

  // The button word of the current 60 Hz tick. Never blocks.
  std::uint32_t buttons();

  // True once the window was closed, SIGINT or SIGTERM arrived, or the frame
  // limit was reached: the program should end through its normal end path.
  bool quit_requested() const;

  // The seed given with --seed, if any.
  std::optional<std::uint32_t> seed() const;

  // Opens the audio device for signed 16-bit mono output at `frequency`;
  // false when there is none (always so when headless): the program then
  // runs silent.
  bool open_audio(int frequency, int buffer_samples, AudioCallback callback);
  void pause_audio(bool paused);
  void close_audio();

 private:
  struct State;
  explicit Host(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// A program's start: its flags taken from the command line and its host made.
struct Started {
  std::unique_ptr<Host> host;               // nullptr: end with exit_status
  std::vector<std::string> game_arguments;  // the words meant for the game
  int exit_status = 0;                      // 0 after --help or --version, 2 after a usage error
};

// Makes standard output line-buffered (diagnostic lines are read as they
// happen, also through a pipe), parses the flags and creates the host,
// reporting a failure on standard error.
Started start_host(int argc, char** argv, const GameInfo& game);

}  // namespace host
