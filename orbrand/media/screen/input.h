#pragma once

#include <cstdint>
#include <initializer_list>

#include "orbrand/platform/handheld.h"

namespace orbrand {

// The bits screens see: the four directions and the eight buttons. The
// volume keys are handled inside read_buttons and never reach a screen.
inline constexpr std::uint32_t kGameButtons = 0xFF55;

// A tick of the game's slower clock.
inline constexpr std::uint32_t kTickMilliseconds = 30;

// Output volume: both channels alike, changed in steps by the volume keys.
inline constexpr std::uint8_t kStartVolume = 50;
inline constexpr std::uint8_t kVolumeStep = 10;
inline constexpr std::uint8_t kMaxVolume = 90;

// Holding a volume key changes the volume once per this many milliseconds.
inline constexpr std::uint32_t kVolumeRepeatMilliseconds = 300;

// Attaches the handheld that frames, buttons, time and the mixer go to, and
// starts the input layer: the output volume is 50 and goes to the mixer, and
// the volume keys are handled from now on. Called once at start-up (tests
// call it again for a fresh start).
void attach_handheld(platform::Handheld& handheld);
platform::Handheld& attached_handheld();

// Renders music ahead into the buffer the sound thread plays from. Every wait
// calls it, so that the music keeps playing while a screen waits; until a
// music engine sets one, nothing happens.
using MusicTopUp = void (*)();
void set_music_top_up(MusicTopUp top_up);

// Tops the music up now; screens that draw frames of their own between
// waits call it once a frame.
void top_up_music();

// The held buttons masked with kGameButtons. At most once per 300 ms it also
// handles the volume keys (VOL+ wins when both are held) and tops up the
// music.
std::uint32_t read_buttons();

// The first reading with a button held.
std::uint32_t wait_for_button();

// Reads the buttons, resting between readings, until a reading is exactly
// one of `choices`, and returns it.
std::uint32_t wait_for_exactly(std::initializer_list<std::uint32_t> choices);

// A choice made by a whole press: waits until no button is held, then for a
// reading that is exactly one of `choices`, then until it is let go; returns
// that reading.
std::uint32_t wait_for_choice(std::initializer_list<std::uint32_t> choices);

// Returns once no button is held; with a limit other than 0 it gives up once
// the tick count has advanced by at least `limit_ticks`.
void wait_for_release(std::uint32_t limit_ticks);

// Tops up the music, waits half the time (rounded down), tops up again and
// waits the same half again.
void delay(std::uint32_t milliseconds);

// Milliseconds since start-up, and the same in 30-ms ticks.
std::uint32_t milliseconds();
std::uint32_t ticks();

// Seeds the game's random numbers (random.h) once at start-up: with the seed
// the player fixed, or else with the calendar time.
void seed_random();

// The output volume (0 to 90) and passing levels to the handheld's mixer.
std::uint8_t output_volume();
void set_output_volume(int left, int right);

}  // namespace orbrand
