/*
 * One shared state, kept in a function-local static and reached only through state(), holds the
 * attached handheld, the music top-up callback, the volume and when the volume keys were last
 * handled. attach_handheld must come first, because attached_handheld() dereferences the stored
 * pointer unchecked. Every wait loop reads through read_buttons, which also applies the volume
 * keys and tops up the music on its timer, so the sound keeps flowing while screens wait.
 */
#include "orbrand/media/screen/input.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "orbrand/media/random/random.h"

namespace orbrand {
namespace {

struct InputState {
  platform::Handheld* handheld = nullptr;
  MusicTopUp top_up = nullptr;
  std::uint8_t volume = kStartVolume;
  std::uint32_t last_volume_handling = 0;
};

InputState& state() {
  static InputState instance;
  return instance;
}

// Sleeps for the rest of the time at once rather than spinning on the clock,
// and again if a sleep ends early.
void wait_milliseconds(std::uint32_t duration) {
  const std::uint32_t start = milliseconds();
  // Elapsed time is measured again after each rest, so a rest that ends early is followed by one
  // for just the remainder. The unsigned difference stays right across a wrap of the millisecond
  // counter.
  for (std::uint32_t waited = 0; waited < duration; waited = milliseconds() - start) {
    attached_handheld().rest(duration - waited);
  }
}

void handle_volume_keys(std::uint32_t bits) {
  InputState& input = state();
  // Volume up is checked first, so it wins when both keys are held. Starting at 50 in steps of 10,
  // the volume only ever takes the values 0, 10, … 90.
  if ((bits & platform::kVolumeUp) && input.volume < kMaxVolume) {
    input.volume += kVolumeStep;
    set_output_volume(input.volume, input.volume);
  } else if ((bits & platform::kVolumeDown) && input.volume != 0) {
    input.volume -= kVolumeStep;
    set_output_volume(input.volume, input.volume);
  }
}

}  // namespace

void attach_handheld(platform::Handheld& handheld) {
  InputState& input = state();
  input.handheld = &handheld;
  input.volume = kStartVolume;
  input.last_volume_handling = 0;
  set_output_volume(input.volume, input.volume);
}

platform::Handheld& attached_handheld() {
  return *state().handheld;
}

void set_music_top_up(MusicTopUp top_up) {
  state().top_up = top_up;
}

void top_up_music() {
  if (state().top_up) state().top_up();
}

std::uint32_t read_buttons() {
  InputState& input = state();
  const std::uint32_t bits = attached_handheld().buttons();
  const std::uint32_t now = milliseconds();
  // The time is stored even when no volume key is held. This makes a held key repeat every 300 ms
  // rather than at every read.
  if (now - input.last_volume_handling > kVolumeRepeatMilliseconds) {
    handle_volume_keys(bits);
    input.last_volume_handling = now;
    top_up_music();
  }
  return bits & kGameButtons;
}

std::uint32_t wait_for_button() {
  for (;;) {
    if (const std::uint32_t bits = read_buttons()) return bits;
    attached_handheld().idle();
  }
}

std::uint32_t wait_for_exactly(std::initializer_list<std::uint32_t> choices) {
  for (;;) {
    const std::uint32_t bits = read_buttons();
    if (std::ranges::find(choices, bits) != choices.end()) return bits;
    attached_handheld().idle();
  }
}

std::uint32_t wait_for_choice(std::initializer_list<std::uint32_t> choices) {
  wait_for_release(0);
  const std::uint32_t chosen = wait_for_exactly(choices);
  wait_for_release(0);
  return chosen;
}

void wait_for_release(std::uint32_t limit_ticks) {
  const std::uint32_t start = ticks();
  while (read_buttons() != 0) {
    if (limit_ticks != 0 && ticks() - start >= limit_ticks) return;
    attached_handheld().idle();
  }
}

void delay(std::uint32_t duration) {
  // An odd duration loses its last millisecond: 7 gives two waits of 3.
  const std::uint32_t half = duration / 2;
  top_up_music();
  wait_milliseconds(half);
  top_up_music();
  wait_milliseconds(half);
}

std::uint32_t milliseconds() {
  return attached_handheld().milliseconds();
}

std::uint32_t ticks() {
  return milliseconds() / kTickMilliseconds;
}

void seed_random() {
  const auto seed = attached_handheld().fixed_seed();
  seed_random_numbers(seed ? *seed : static_cast<unsigned>(std::time(nullptr)));
}

std::uint8_t output_volume() {
  return state().volume;
}

void set_output_volume(int left, int right) {
  attached_handheld().set_mixer_volume(left, right);
}

}  // namespace orbrand
