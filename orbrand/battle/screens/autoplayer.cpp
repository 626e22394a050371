#include "orbrand/battle/screens/autoplayer.h"

#include <cstdlib>

#include "orbrand/battle/board.h"
#include "orbrand/battle/cpu.h"
#include "orbrand/battle/spells.h"

namespace orbrand {
namespace {

using namespace platform;

// How long a press is held, and then let go, in milliseconds: longer than any
// frame the game draws between two readings.
constexpr std::uint32_t kHoldMilliseconds = 50;

std::uint32_t direction_button(int dx, int dy) {
  if (dx < 0) return kLeft;
  if (dx > 0) return kRight;
  return dy < 0 ? kUp : kDown;
}

// The first castable spell's row in the spell menu, if any.
std::optional<int> castable_row(const Character& player) {
  int row = 0;
  for (const std::uint32_t id : player.spells) {
    if (id == 0) break;
    const Spell* spell = spell_by_id(id);
    if (!spell) continue;
    if (can_cast(player, *spell)) return row;
    ++row;
  }
  return std::nullopt;
}

}  // namespace

void Autoplayer::plan_turn(const BattleState& state) {
  if (!planned_.empty()) return;
  // A press still held from a message box must not reach the board.
  pressed_ = 0;
  held_until_ = free_at_ = real_.milliseconds() + kHoldMilliseconds;

  if (const auto row = castable_row(*state.player)) {
    planned_.push_back(kB);
    planned_.insert(planned_.end(), static_cast<std::size_t>(*row), kDown);
    planned_.push_back(kX);
    return;
  }
  // The move the CPU's own rule rates best, as a Maniac of the player's
  // class would see it: the player in the CPU's place.
  BattleState mirrored = state;
  Character self = *state.player;
  self.temperament = kManiac;
  Character opponent_copy = *state.cpu;
  mirrored.cpu = self;
  mirrored.player = &opponent_copy;
  build_options(mirrored);
  const MoveOption& best = mirrored.move_options[0];
  const auto direction = swap_direction(best.directions);
  if (best.score == 0 || !direction) return;
  const int best_x = best.x;
  const int best_y = best.y;
  const int dx = best_x - state.cursor_x;
  const int dy = best_y - state.cursor_y;
  planned_.insert(planned_.end(), static_cast<std::size_t>(std::abs(dx)), direction_button(dx, 0));
  planned_.insert(planned_.end(), static_cast<std::size_t>(std::abs(dy)), direction_button(0, dy));
  planned_.push_back(kX);
  planned_.push_back(direction_button(direction->dx, direction->dy));
}

void Autoplayer::return_to_menu() {
  real_.return_to_menu();
  // The real handheld never comes back from its menu.
  std::abort();
}

std::uint32_t Autoplayer::buttons() {
  const std::uint32_t now = real_.milliseconds();
  if (now < held_until_) return pressed_;
  if (now < free_at_) return 0;
  if (planned_.empty()) {
    pressed_ = kX;
  } else {
    pressed_ = planned_.front();
    planned_.pop_front();
  }
  held_until_ = now + kHoldMilliseconds;
  free_at_ = held_until_ + kHoldMilliseconds;
  return pressed_;
}

}  // namespace orbrand
