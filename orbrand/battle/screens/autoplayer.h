#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>

#include "orbrand/battle/battle_state.h"
#include "orbrand/platform/handheld.h"

namespace orbrand {

// A player made of the game's own rules, in front of the real handheld: its
// buttons are what a person would press to play the player's side (cursor
// steps, X, a direction; B, the spell's row and X to cast), each held and let
// go as a person would, so that every screen is reached the normal way.
// Whenever it has nothing planned it presses X, which dismisses message boxes
// and the results. Everything but the buttons is the real handheld's.
class Autoplayer final : public platform::Handheld {
 public:
  explicit Autoplayer(platform::Handheld& real) : real_(real) {}

  // Plans the player's turn as the battle stands, unless a plan is under way;
  // the battle calls it whenever it waits for the player's buttons.
  void plan_turn(const BattleState& state);

  std::uint32_t buttons() override;

  std::uint16_t* frame_buffer() override { return real_.frame_buffer(); }
  void show_frame() override { real_.show_frame(); }
  std::uint32_t milliseconds() override { return real_.milliseconds(); }
  void idle() override { real_.idle(); }
  void rest(std::uint32_t milliseconds) override { real_.rest(milliseconds); }
  std::optional<std::uint32_t> fixed_seed() override { return real_.fixed_seed(); }
  void set_sound_output(platform::SoundOutput output) override { real_.set_sound_output(output); }
  void pause_sound(bool paused) override { real_.pause_sound(paused); }
  void set_mixer_volume(int left, int right) override { real_.set_mixer_volume(left, right); }
  [[noreturn]] void return_to_menu() override;

 private:
  platform::Handheld& real_;
  std::deque<std::uint32_t> planned_;
  std::uint32_t pressed_ = 0;  // held until held_until, then let go until free_at
  std::uint32_t held_until_ = 0;
  std::uint32_t free_at_ = 0;
};

}  // namespace orbrand
