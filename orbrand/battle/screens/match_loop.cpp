#include "orbrand/battle/screens/match_loop.h"

#include <cstdio>
#include <optional>

#include "orbrand/battle/combat.h"
#include "orbrand/battle/cpu.h"
#include "orbrand/battle/matching.h"
#include "orbrand/battle/screens/battle_menus.h"
#include "orbrand/battle/screens/spell_screens.h"
#include "orbrand/battle/spells.h"
#include "orbrand/media/random/random.h"
#include "orbrand/media/screen/input.h"
#include "orbrand/media/trace/trace.h"
#include "orbrand/platform/handheld.h"

namespace orbrand {
namespace {

using namespace platform;

// The idle clock: an animation frame at most every 4 ticks of 30 ms; between
// them the loop only keeps the music topped up, resting between polls. The
// buttons change at most once a display frame (about 16.7 ms), so a poll
// every 12 ms still sees every change.
constexpr std::uint32_t kIdleFrameTicks = 4;
constexpr std::uint32_t kIdlePollMilliseconds = 12;
// Key repeat: a held button counts again after this many ticks.
constexpr std::uint32_t kKeyRepeatTicks = 8;

constexpr std::string_view kSheetsLater = "Character sheets come with the next version.";

// How the player's phase ended.
enum class PlayerPhase {
  kTurnTaken,  // a move, a cast or a forfeit: the CPU's phase follows
  kAgain,      // a sheet or the help was shown: the phase starts over
  kQuit,       // "Quit game entirely"
};

bool diagonal(std::uint32_t buttons) {
  return (buttons & (kLeft | kRight)) && (buttons & (kUp | kDown));
}

// The step a direction reading makes from (x, y) within the board: right
// wins over left, down over up.
struct Step {
  int dx = 0;
  int dy = 0;
};
Step step_within_board(std::uint32_t buttons, int x, int y, const Board& board) {
  Step step;
  if ((buttons & kRight) && x < board.width - 1) {
    step.dx = 1;
  } else if ((buttons & kLeft) && x > 0) {
    step.dx = -1;
  }
  if ((buttons & kDown) && y < board.height - 1) {
    step.dy = 1;
  } else if ((buttons & kUp) && y > 0) {
    step.dy = -1;
  }
  return step;
}

class MatchLoop {
 public:
  MatchLoop(BattleState& state, BattleScreen& screen, Surfaces& surfaces, const Artwork& artwork,
            const PlayerInputHook& before_input)
      : state_(state),
        screen_(screen),
        surfaces_(surfaces),
        artwork_(artwork),
        before_input_(before_input) {}

  const BattleStats& stats() const { return stats_; }

  void start() {
    trace("mlb megat\n");
    state_.running = 1;
    state_.background = static_cast<std::uint8_t>(random_number(2));
    recompute(*state_.player);
    screen_.show_notice("text_gamestart");
    trace("mlb ren1\n");
    state_.cpu = make_opponent();
    recompute(*state_.cpu);
    trace("mlb pbc1\n");
    screen_.redraw();
  }

  // The turns until the battle ends; false when the game is to end at once.
  bool play() {
    trace("mlb while\n");
    while (state_.running == 1) {
      if (state_.menu_active == 0) return false;
      if (player_phase() == PlayerPhase::kQuit) return false;
      if (!cpu_phase()) break;
    }
    return state_.menu_active != 0;
  }

 private:
  PlayerPhase player_phase() {
    trace("ml.player\n");
    ++stats_.turns;
    SideState& player = side_state(state_, Side::kPlayer);
    if (player.missed_moves > 0) {
      --player.missed_moves;
      trace("* Player misses a move.\n");
      return PlayerPhase::kTurnTaken;
    }
    for (;;) {
      const PlayerPhase phase = player_turn();
      if (phase != PlayerPhase::kAgain) return phase;
    }
  }

  PlayerPhase player_turn() {
    trace("PLAYER IS UP ----------------------------------\n");
    state_.turn = Side::kPlayer;
    ensure_moves(state_);
    trace("ml.p.pre\n");
    // The battle as it stands, also after a help window or a sheet.
    screen_.redraw();
    std::uint32_t last_frame = ticks();
    if (before_input_) before_input_(state_);
    for (;;) {
      trace("ml.p.inp\n");
      const std::uint32_t buttons = read_buttons();
      if (buttons == 0 || diagonal(buttons)) {
        // A frame that would show the same picture again is left out, so a
        // battle waiting for the player costs next to nothing.
        if (ticks() - last_frame < kIdleFrameTicks || !screen_.animating()) {
          delay(kIdlePollMilliseconds);
        } else {
          screen_.idle_frame();
          last_frame = ticks();
        }
        continue;
      }
      wait_for_release(kKeyRepeatTicks);
      if (const auto phase = handle(buttons)) return *phase;
      if (before_input_) before_input_(state_);
    }
  }

  // What one reading of the buttons does; nothing while the turn goes on.
  std::optional<PlayerPhase> handle(std::uint32_t buttons) {
    if (buttons & kStart) {
      options_menu(state_, surfaces_, artwork_);
      if (state_.menu_active == 0) return PlayerPhase::kQuit;
      if (state_.player->hit_points < 1) return PlayerPhase::kTurnTaken;  // forfeit
      screen_.redraw();
    }
    if (buttons & kSelect) {
      build_options(state_);
      print_options(state_);
      screen_.redraw();
      wait_for_release(0);
    }
    trace("ml.p.char\n");
    if (buttons & (kL | kR)) {
      screen_.lower_message_box(kSheetsLater);
      return PlayerPhase::kAgain;
    }
    trace("ml.p.help?\n");
    if (buttons & kY) {
      help_window(surfaces_, artwork_, kGameHelp);
      return PlayerPhase::kAgain;
    }
    if (state_.selection_glow != 0) {
      if (const auto moved = selected_piece(buttons)) return moved;
    } else {
      move_cursor(buttons);
    }
    if (buttons & kB) {
      wait_for_release(0);
      if (spell_menu(state_, surfaces_, artwork_)) {
        settle();
        return PlayerPhase::kTurnTaken;
      }
      screen_.redraw();
    }
    return std::nullopt;
  }

  // With a piece selected: X lets go of it, a direction moves it.
  std::optional<PlayerPhase> selected_piece(std::uint32_t buttons) {
    if (buttons & kX) {
      state_.selection_glow = 0;
      screen_.redraw();
    }
    const int x = state_.cursor_x;
    const int y = state_.cursor_y;
    const Step step = step_within_board(buttons, x, y, state_.board);
    if (step.dx == 0 && step.dy == 0) return std::nullopt;
    // One axis per move; a diagonal never reaches here.
    trace("ml.p.push\n");
    trace("attempt %u,%u delta %d,%d\n", static_cast<unsigned>(x), static_cast<unsigned>(y),
          step.dx, step.dy);
    screen_.play_sound("move_switch");
    screen_.animate_swap(x, y, step.dx, step.dy);
    if (!try_swap(state_, x, y, step.dx, step.dy)) std::puts("*** BAD MOVE ***");
    state_.selection_glow = 0;
    state_.cursor_x = static_cast<std::uint8_t>(x + step.dx);
    state_.cursor_y = static_cast<std::uint8_t>(y + step.dy);
    screen_.redraw();
    trace("ml.p.post\n");
    settle();
    return PlayerPhase::kTurnTaken;
  }

  // Without a selection: directions move the cursor, X picks up the piece.
  void move_cursor(std::uint32_t buttons) {
    const Step step = step_within_board(buttons, state_.cursor_x, state_.cursor_y, state_.board);
    state_.cursor_x = static_cast<std::uint8_t>(state_.cursor_x + step.dx);
    state_.cursor_y = static_cast<std::uint8_t>(state_.cursor_y + step.dy);
    if ((buttons & kX) && state_.board.at(state_.cursor_x, state_.cursor_y) != piece::kEmpty) {
      state_.selection_glow = 1;
    }
    screen_.redraw();
  }

  // The CPU's turn; false when the battle is over.
  bool cpu_phase() {
    trace("ml.enemy\n");
    ++stats_.turns;
    SideState& cpu = side_state(state_, Side::kCpu);
    if (cpu.missed_moves > 0) {
      --cpu.missed_moves;
      trace("* Enemy misses a move. (%u)\n", static_cast<unsigned>(cpu.missed_moves));
      return true;
    }
    if (state_.running == 0) return false;
    trace("ENEMY IS UP ----------------------------------\n");
    state_.turn = Side::kCpu;
    trace("ml.e.pre\n");
    ensure_moves(state_);
    trace("ml.e.ai\n");
    build_options(state_);
    trace("ml.e.ai-c-o-m\n");
    if (const std::uint32_t spell = decide_cast(state_)) {
      trace("  *** AI suggests casting spell '%s'\n", spell_by_id(spell)->name.data());
      trace("ml.e.cast\n");
      cast(state_, spell, Side::kCpu, pick_spell_target(state_));
    } else {
      trace("ml.e.pick\n");
      const MoveOption& option = state_.move_options[pick_option(state_)];
      if (const auto direction = swap_direction(option.directions)) {
        trace("ml.e.animsel\n");
        walk_cursor(state_, option);
        trace("ml.e.push\n");
        screen_.play_sound("move_switch");
        screen_.animate_swap(option.x, option.y, direction->dx, direction->dy);
        try_swap(state_, option.x, option.y, direction->dx, direction->dy);
      }
    }
    trace("ml.e.post\n");
    settle();
    return true;
  }

  void settle() {
    stats_.cascades += settle_board(state_);
    ++stats_.settles;
  }

  BattleState& state_;
  BattleScreen& screen_;
  Surfaces& surfaces_;
  const Artwork& artwork_;
  const PlayerInputHook& before_input_;
  BattleStats stats_;
};

}  // namespace

BattleStats run_battle(BattleState& state, BattleScreen& screen, Surfaces& surfaces,
                       const Artwork& artwork, const PlayerInputHook& before_input) {
  MatchLoop match(state, screen, surfaces, artwork, before_input);
  match.start();
  if (!match.play()) return match.stats();
  trace("ml.amc1\n");
  results_screen(state, surfaces, artwork);
  tally_battle(state);
  reset_after_battle(state);
  trace("ml.amc2\n");
  return match.stats();
}

}  // namespace orbrand
