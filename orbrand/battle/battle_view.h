#pragma once

#include <cstdint>
#include <string_view>

namespace orbrand {

enum class Side : std::uint32_t { kPlayer = 0, kCpu = 1 };

// What the rules show and play while they work: the battle screen, its
// animations and the sound effects stand behind it. Every call returns once
// what it shows is over. The base shows nothing, which is all the rules need
// to run on their own.
class BattleView {
 public:
  virtual ~BattleView() = default;

  // Draws the battle screen as the state stands and presents it.
  virtual void redraw() {}
  virtual void wait(std::uint32_t /*milliseconds*/) {}
  virtual void play_sound(std::string_view /*effect*/) {}
  // A notice picture, by name, fading out over the board.
  virtual void show_notice(std::string_view /*picture*/) {}
  // A text rising from the middle of the screen for one side.
  virtual void add_message(Side /*side*/, std::string_view /*text*/) {}
  // A box over the lower screen, kept until the player dismisses it.
  virtual void lower_message_box(std::string_view /*text*/) {}
  // The flash of a cast: the pentagram fading in over the battle screen
  // (alpha from 100 up by 20 a frame for 6 frames, redrawing the screen under
  // it each frame), then out (from 210 down by 20 for 10 frames).
  virtual void cast_flash() {}
  // The pieces above a cleared run falling into it, before the cells change;
  // no cell is left hidden afterwards.
  virtual void animate_fall(int /*x*/, int /*y*/, int /*length*/, bool /*horizontal*/) {}
  // The pieces of a refused swap of (x, y) with (x + dx, y + dy) sliding back,
  // before the cells change back.
  virtual void animate_swap_back(int /*x*/, int /*y*/, int /*dx*/, int /*dy*/) {}
};

// The view that shows nothing.
BattleView& silent_view();

}  // namespace orbrand
