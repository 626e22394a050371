#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "orbrand/battle/battle_view.h"
#include "orbrand/battle/board.h"
#include "orbrand/battle/character.h"

namespace orbrand {

// What one move or cast did to a side, applied and cleared by apply_bundles.
struct ResultBundle {
  std::int32_t hit_points = 0;
  std::array<std::int32_t, kManaBanks> mana{};
};

// What a side gathers during a battle besides its character.
struct SideState {
  std::uint8_t missed_moves = 0;  // turns the side must skip
  std::uint32_t gold_found = 0;   // rings cleared this battle, plus treasure gold
  ResultBundle bundle;
};

// A move the CPU may make, with what it thinks of it.
struct MoveOption {
  std::uint8_t x = 0;
  std::uint8_t y = 0;
  std::uint8_t directions = 0;  // kMoveLeft .. kMoveDown
  std::uint32_t score = 0;
};

inline constexpr std::uint8_t kNonRefill = 1;  // cleared cells stay empty
inline constexpr std::uint8_t kCanCast = 2;    // the player could cast a spell now

// The most turns a run of four or more can make the opponent skip.
inline constexpr std::uint8_t kMaxFreeMoves = 5;

// Everything a battle works on; one for the whole run of the program.
struct BattleState {
  std::uint8_t running = 0;      // 1 while the current battle goes on
  std::uint8_t menu_active = 0;  // 0 ends the menu loop and abandons a battle
  Side turn = Side::kPlayer;
  Board board;
  std::uint8_t background = 0;  // which battle background is shown
  std::uint8_t cursor_x = 0;
  std::uint8_t cursor_y = 0;
  std::int32_t selection_glow = 0;  // 0: no piece selected
  std::uint8_t glow_direction = 0;
  std::uint8_t cpu_cursor_x = 0;
  std::uint8_t cpu_cursor_y = 0;
  Character* player = nullptr;   // owned by the shell
  std::optional<Character> cpu;  // only during a battle
  std::array<SideState, 2> sides{};
  std::array<MoveOption, 10> move_options{};
  std::uint8_t flags = 0;  // kNonRefill, kCanCast
  BattleView* view = &silent_view();
};

// A state with a dealt board and the cursor in the middle of it.
BattleState battle_state_new();

constexpr Side opponent(Side side) {
  return side == Side::kPlayer ? Side::kCpu : Side::kPlayer;
}
inline SideState& side_state(BattleState& state, Side side) {
  return state.sides[static_cast<std::size_t>(side)];
}
inline Character& side_character(BattleState& state, Side side) {
  return side == Side::kPlayer ? *state.player : *state.cpu;
}

}  // namespace orbrand
