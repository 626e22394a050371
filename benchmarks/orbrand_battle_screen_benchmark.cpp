#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "benchmarks/fastest.h"
#include "benchmarks/game_art.h"
#include "orbrand/battle/battle_state.h"
#include "orbrand/battle/character.h"
#include "orbrand/battle/screens/battle_screen.h"
#include "orbrand/media/loader/artwork.h"
#include "orbrand/media/loader/image_registry.h"
#include "orbrand/media/random/random.h"
#include "orbrand/media/screen/surface.h"
#include "orbrand/media/text/font.h"
#include "orbrand/platform/handheld.h"

namespace {

using namespace orbrand;

// A battle under way between a Gladiator and a Skelly, with mana on both
// sides, a selected piece, a notice and the pieces above a cleared row on
// their way down: ten live pictures.
struct Battle : GameArt {
  Battle() {
    if (!ready()) return;
    seed_random_numbers(2007);
    state = battle_state_new();
    state.player = &player;
    state.cpu = character_new("Kiwi", 9);
    player.mana = {12, 22, 5, 0, 31};
    state.cpu->mana = {3, 17, 0, 9, 1};
    state.flags = kCanCast;
    state.selection_glow = 51;
    screen.emplace(state, surfaces, *artwork);
    screen->show_notice("four-in-a-row");
    for (int x = 2; x < 5; ++x) {
      for (int y = 0; y < 3; ++y) {
        screen->start_picture({.kind = kFallingPiece,
                               .x = 48 + 28 * x,
                               .y = 2 + 28 * y + 14,
                               .dy = 14,
                               .step = 5,
                               .picture = artwork->orb_picture(state.board.at(x, y))});
      }
    }
  }
  // Four messages on the rise; they live 20 frames, so they are started again
  // once gone.
  void keep_messages() {
    if (screen->messages()[0].frames != 0) return;
    screen->add_message(Side::kPlayer, "You cast Thrust 1");
    screen->add_message(Side::kCpu, "CPU -3 HP");
    screen->add_message(Side::kPlayer, "PLAYER -1 HP");
    screen->add_message(Side::kCpu, "CPU casts Arrow 1");
  }

  Character player = character_new("Player 1", 2);
  BattleState state;
  std::optional<BattleScreen> screen;
};

// One whole frame of the battle screen: background, 64 cells, both sides'
// portraits, bars and figures, the hint, 10 pictures, 4 messages and the
// cursor.
void BM_BattleScreenDraw(benchmark::State& state) {
  static Battle battle;
  if (!battle.ready()) return state.SkipWithError("the artwork did not load");
  for (auto _ : state) {
    battle.keep_messages();
    battle.screen->draw();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BattleScreenDraw)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

}  // namespace
