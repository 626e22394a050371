/*
 * Plays whole battles through run_battle with button presses scripted on the fake handheld, then
 * checks the trace lines, captured stdout, the returned BattleStats and the player's tallies.
 * Random numbers are seeded before battle_state_new, so the dealt board and the CPU's choices
 * repeat from run to run, and find_swap can pick a legal or refused swap on that board ahead of
 * time. Presses builds the timed script: each press takes a 100 ms slot, and pauses leave time for
 * the CPU's turn and the animations. Most scripts end with quit() so that run_battle returns.
 */
#include "orbrand/battle/screens/match_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orbrand/battle/board.h"
#include "orbrand/battle/combat.h"
#include "orbrand/battle/tests/battle_fixtures.h"
#include "orbrand/media/random/random.h"
#include "orbrand/media/screen/input.h"
#include "orbrand/media/screen/tests/screen_fixtures.h"
#include "orbrand/media/text/tests/text_fixtures.h"

namespace orbrand {
namespace {

using platform::kB;
using platform::kDown;
using platform::kLeft;
using platform::kRight;
using platform::kStart;
using platform::kUp;
using platform::kX;
using platform::kY;
using testing::FakeHandheld;
using testing::TraceCapture;

// Presses one after another, each held 40 ms and let go for 60.
class Presses {
 public:
  // Each press is held from `at_` to `at_ + 40`, and the next press starts 100 ms later. A `times`
  // of 0 adds nothing.
  Presses& press(std::uint32_t buttons, int times = 1) {
    for (int i = 0; i < times; ++i) {
      list_.push_back({at_, at_ + 40, buttons});
      at_ += 100;
    }
    return *this;
  }
  // Time for the CPU's turn and the animations, when nothing reads the buttons.
  Presses& pause(std::uint32_t milliseconds) {
    at_ += milliseconds;
    return *this;
  }
  // The cursor's steps from one cell to another.
  Presses& walk(int from_x, int from_y, int to_x, int to_y) {
    // Walks the columns first, then the rows. An axis with no distance adds no presses.
    press(to_x > from_x ? kRight : kLeft, std::abs(to_x - from_x));
    return press(to_y > from_y ? kDown : kUp, std::abs(to_y - from_y));
  }
  // START, then "Quit game entirely".
  Presses& quit() { return press(kStart).press(kDown, 3).press(kX); }

  const std::vector<FakeHandheld::Press>& list() const { return list_; }

 private:
  std::uint32_t at_ = 100;
  std::vector<FakeHandheld::Press> list_;
};

// Horizontal wins when both deltas are set. With both at 0, the result is kDown.
std::uint32_t button_for(int dx, int dy) {
  if (dx != 0) return dx < 0 ? kLeft : kRight;
  return dy < 0 ? kUp : kDown;
}

// A swap the board takes or refuses, found on the board as dealt.
struct Swap {
  int x, y, dx, dy;
};
// Scans row by row and returns the first in-board neighbour whose direction bit in move_mask
// matches `legal`. The result is fixed for a given seed.
std::optional<Swap> find_swap(const Board& board, bool legal) {
  for (int y = 0; y < board.height; ++y) {
    for (int x = 0; x < board.width; ++x) {
      for (const Direction& direction : kDirections) {
        if (!board.contains(x + direction.dx, y + direction.dy)) continue;
        const bool takes = (move_mask(board, x, y).mask & direction.bit) != 0;
        if (takes == legal) return Swap{x, y, direction.dx, direction.dy};
      }
    }
  }
  return std::nullopt;
}

// Whether `later` comes after `earlier` among the trace lines.
bool comes_after(const std::vector<std::string>& lines, const std::string& earlier,
                 const std::string& later) {
  // The search for `later` starts at the first `earlier` itself, so lines before that point do not
  // count.
  const auto first = std::find(lines.begin(), lines.end(), earlier);
  return first != lines.end() && std::find(first, lines.end(), later) != lines.end();
}

// Builds the trace line the loop writes for a swap attempt. The tests match it exactly.
std::string attempt_line(const Swap& swap) {
  return "attempt " + std::to_string(swap.x) + "," + std::to_string(swap.y) + " delta " +
         std::to_string(swap.dx) + "," + std::to_string(swap.dy);
}

constexpr const char* kEnemyUp = "ENEMY IS UP ----------------------------------";

class MatchLoop : public testing::OnScreen {
 protected:
  void SetUp() override {
    // Seeded before battle_state_new deals the board, so find_swap sees the board that the run
    // will play.
    seed_random_numbers(7);
    OnScreen::SetUp();
    state_ = battle_state_new();
    state_.player = &player_;
    state_.menu_active = 1;
    // The spell code reaches the screen through `state.view`, for notices, flashes, messages and
    // message boxes.
    state_.view = &screen_;
  }

  BattleStats play(const Presses& presses) {
    handheld_.script(presses.list());
    return run_battle(state_, screen_, surfaces_, artwork(), before_input_);
  }

  Character player_ = character_new("Player 1", 2);  // a Gladiator
  BattleState state_;
  BattleScreen screen_{state_, surfaces_, artwork()};
  // Empty unless a test sets it. A test sets it to change the state before each player input.
  PlayerInputHook before_input_;
};

// The help (Y) starts the player's phase over, so its banner is traced twice, while the whole run
// stays one turn. Quitting records no win, loss or tie and leaves the CPU in place.
TEST_F(MatchLoop, OptionsHelpAndTheBackpackLeaveTheTurnAndQuittingTalliesNothing) {
  TraceCapture trace;
  const BattleStats stats = play(Presses()
                                     .press(kStart)
                                     .press(kX)  // "Return to match"
                                     .press(kY)
                                     .press(kB)  // the help closes
                                     .press(kStart)
                                     .press(kDown)
                                     .press(kX)  // "Use inventory item"
                                     .press(kX)  // the box: nothing usable
                                     .quit());
  EXPECT_EQ(state_.menu_active, 0);
  EXPECT_EQ(stats.turns, 1u) << "one player phase, never ended";
  EXPECT_EQ(player_.wins + player_.losses + player_.ties, 0u);
  EXPECT_TRUE(state_.cpu) << "no reset after a quit";
  const auto lines = trace.lines();
  EXPECT_EQ(
      std::count(lines.begin(), lines.end(), "PLAYER IS UP ----------------------------------"), 2)
      << "the help starts the phase over";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ml.amc1"), 0) << "no results";
}

TEST_F(MatchLoop, ARefusedSwapEndsTheTurnAndTheCursorFollowsIt) {
  const auto swap = find_swap(state_.board, false);
  ASSERT_TRUE(swap);
  TraceCapture trace;
  ::testing::internal::CaptureStdout();
  // The 3000 ms pause lets the CPU's turn play out before the quit is pressed.
  play(Presses()
           .walk(4, 4, swap->x, swap->y)
           .press(kX)
           .press(button_for(swap->dx, swap->dy))
           .pause(3000)
           .quit());
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("*** BAD MOVE ***\n"), std::string::npos);
  EXPECT_TRUE(comes_after(trace.lines(), attempt_line(*swap), kEnemyUp));
  // After a refused swap, the cursor is left on the cell the piece was pushed toward, and the
  // selection glow is cleared.
  EXPECT_EQ(state_.cursor_x, swap->x + swap->dx);
  EXPECT_EQ(state_.cursor_y, swap->y + swap->dy);
  EXPECT_EQ(state_.selection_glow, 0);
}

TEST_F(MatchLoop, ALegalSwapClearsItsRunAndTheCpuAnswers) {
  const auto swap = find_swap(state_.board, true);
  ASSERT_TRUE(swap);
  TraceCapture trace;
  ::testing::internal::CaptureStdout();
  const BattleStats stats = play(Presses()
                                     .walk(4, 4, swap->x, swap->y)
                                     .press(kX)
                                     .press(button_for(swap->dx, swap->dy))
                                     .pause(3000)
                                     .quit());
  EXPECT_EQ(::testing::internal::GetCapturedStdout().find("BAD MOVE"), std::string::npos);
  const auto lines = trace.lines();
  const auto attempt = std::find(lines.begin(), lines.end(), attempt_line(*swap));
  ASSERT_NE(attempt, lines.end());
  const auto enemy = std::find(attempt, lines.end(), kEnemyUp);
  // A match banner between the attempt and the CPU's banner shows that the run was cleared within
  // the player's turn.
  EXPECT_TRUE(std::any_of(attempt, enemy, [](const std::string& line) {
    return line.starts_with("=== MATCH");
  })) << "the run clears before the CPU's turn";
  EXPECT_NE(enemy, lines.end());
  EXPECT_GE(stats.cascades, 1u);
}

TEST_F(MatchLoop, AForfeitWhileTheCpuOwesMovesEndsAtTheNextSettle) {
  const auto swap = find_swap(state_.board, true);
  ASSERT_TRUE(swap);
  // With two missed moves owed, the CPU skips its next two turns. That is how the run reaches four
  // turns (player, skip, player, skip) before the forfeit takes effect.
  state_.sides[static_cast<std::size_t>(Side::kCpu)].missed_moves = 2;
  Presses presses;
  presses.press(kStart).press(kDown, 2).press(kX);  // "Forfeit match"
  presses.walk(4, 4, swap->x, swap->y).press(kX).press(button_for(swap->dx, swap->dy));
  // The pauses let the settle run before X dismisses the death box and then the results.
  presses.pause(500).press(kX);  // "Player has died."
  presses.pause(500).press(kX);  // the results
  const BattleStats stats = play(presses);
  EXPECT_EQ(player_.losses, 1u);
  EXPECT_EQ(stats.turns, 4u) << "player, CPU skips, player, CPU skips";
  // The CPU character is reset once the loss has been tallied.
  EXPECT_FALSE(state_.cpu) << "reset after the tally";
}

TEST_F(MatchLoop, APlayerWithManaCastsFromTheSpellMenu) {
  // The banks fill as the turn begins: a Gladiator's Thrust costs 3 white.
  before_input_ = [](const BattleState& state) {
    if (state.player->mana[kManaWhite] == 0) state.player->mana[kManaWhite] = 3;
  };
  const std::int32_t hit_points = max_hp(player_);
  TraceCapture trace;
  // B opens the spell menu and X casts the first spell. Nothing is swapped, yet the turn passes to
  // the CPU.
  play(Presses().press(kB).press(kX).pause(3000).quit());
  const auto lines = trace.lines();
  EXPECT_TRUE(comes_after(lines, "PLAYER IS UP ----------------------------------", kEnemyUp))
      << "the cast took the turn";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ml.p.push"), 0) << "no swap";
  EXPECT_LE(player_.hit_points, hit_points - 1) << "Thrust costs a hit point";
}

}  // namespace
}  // namespace orbrand
