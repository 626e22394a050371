#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace orbrand::platform {

// The handheld's screen: 320 × 240 RGB565 pixels, rows without padding.
inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 240;

// Sound: one stream of signed 16-bit mono samples at 44,100 Hz.
inline constexpr int kSoundRate = 44100;
inline constexpr std::size_t kMaxSoundBytes = 8192;

// Mixer volume: 0 is silent, 100 leaves the samples as the game made them.
inline constexpr int kMaxMixerVolume = 100;

// Button bits of a reading; a set bit means held. A stick diagonal sets its
// two neighbouring directions.
enum Button : std::uint32_t {
  kUp = 0x1,
  kLeft = 0x4,
  kDown = 0x10,
  kRight = 0x40,
  kStart = 0x100,
  kSelect = 0x200,
  kL = 0x400,
  kR = 0x800,
  kA = 0x1000,
  kB = 0x2000,
  kX = 0x4000,
  kY = 0x8000,
  kVolumeDown = 0x400000,
  kVolumeUp = 0x800000,
  // The stick's press has a bit of its own, away from every bit the game
  // reads, so that it reaches no screen but still shows in a raw reading.
  kStickPress = 0x8000000,
};

// Fills `buffer` (even length, at most kMaxSoundBytes) with the next samples
// of the game's sound; runs on the sound thread.
using SoundOutput = void (*)(std::span<std::uint8_t> buffer);

// What the game needs of the handheld. The desktop layer gives these over the
// host; tests give a fake with their own clock and buttons. Everything but the
// sound output runs on the main thread.
class Handheld {
 public:
  virtual ~Handheld() = default;

  // The 320 × 240 RGB565 frame buffer that show_frame puts on the display.
  virtual std::uint16_t* frame_buffer() = 0;
  virtual void show_frame() = 0;

  // The button bits held now; never blocks.
  virtual std::uint32_t buttons() = 0;

  // Milliseconds since start-up (a 1000-tick timer).
  virtual std::uint32_t milliseconds() = 0;

  // Sleeps about a millisecond, so that a loop polling the buttons or the
  // clock waits without keeping a core busy.
  virtual void idle() = 0;

  // Sleeps about `milliseconds` at once, for waits whose length is known: one
  // wake-up instead of one a millisecond. A handheld without a longer sleep
  // idles that many times.
  virtual void rest(std::uint32_t milliseconds) {
    for (std::uint32_t slept = 0; slept < milliseconds; ++slept) idle();
  }

  // The seed the player fixed for a reproducible run, if any.
  virtual std::optional<std::uint32_t> fixed_seed() = 0;

  // The sound thread calls `output` (nullptr: silence) for every piece it
  // plays, while not paused; sound starts paused.
  virtual void set_sound_output(SoundOutput output) = 0;
  virtual void pause_sound(bool paused) = 0;

  // Levels 0 to kMaxMixerVolume for the left and right channel.
  virtual void set_mixer_volume(int left, int right) = 0;

  // Ends the game and hands the handheld back to its menu.
  [[noreturn]] virtual void return_to_menu() = 0;
};

}  // namespace orbrand::platform
