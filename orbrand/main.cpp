/*
 * Reads the program's words, sets up the handheld (or an autoplayer wrapped around it), the
 * surfaces, the font and the artwork, shows the splash, then runs battle after battle for one
 * player character. read_words turns the autoplay flag and "battles=N" into GameWords. Summary
 * gathers each battle's stats and prints one line at the end, but only when a battle count was
 * asked for. The autoplayer is attached before anything reads input, and its plan_turn is handed
 * to run_battle as the input hook.
 */
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orbrand/battle/battle_state.h"
#include "orbrand/battle/character.h"
#include "orbrand/battle/screens/autoplayer.h"
#include "orbrand/battle/screens/battle_screen.h"
#include "orbrand/battle/screens/match_loop.h"
#include "orbrand/media/loader/artwork.h"
#include "orbrand/media/loader/image_registry.h"
#include "orbrand/media/screen/blit.h"
#include "orbrand/media/screen/input.h"
#include "orbrand/media/screen/surface.h"
#include "orbrand/media/text/font.h"
#include "orbrand/platform/platform.h"

namespace orbrand {
namespace {

// The player's character until the main menu lets one be chosen or loaded.
constexpr std::uint32_t kGladiator = 2;

// The word that ends the game after that many battles, with a summary line:
// "battles=N".
constexpr std::string_view kBattlesWord = "battles=";

// What the program's words asked for; battles stays empty unless a positive whole count was given.
struct GameWords {
  bool autoplay = false;
  std::optional<unsigned> battles;
};

// A later valid "battles=" replaces an earlier one. An invalid one, such as "battles=0",
// "battles=3x", "battles=" or a number too big for unsigned, is skipped and leaves any earlier
// count in place.
GameWords read_words(std::span<const std::string> words) {
  GameWords game;
  for (const std::string& word : words) {
    if (word == platform::kAutoplayFlag) game.autoplay = true;
    if (!word.starts_with(kBattlesWord)) continue;
    unsigned count = 0;
    const char* first = word.data() + kBattlesWord.size();
    const char* last = word.data() + word.size();
    // from_chars takes no sign or leading space for unsigned, so "battles=+4" and "battles= 4" are
    // refused; end == last refuses trailing text.
    const auto [end, error] = std::from_chars(first, last, count);
    if (error == std::errc() && end == last && count > 0) game.battles = count;
  }
  return game;
}

// What a series of battles came to, as one line.
class Summary {
 public:
  // Counts one battle and adds its totals, which print later turns into averages.
  void add(const BattleStats& stats) {
    ++battles_;
    turns_ += stats.turns;
    settles_ += stats.settles;
    cascades_ += stats.cascades;
  }
  unsigned battles() const { return battles_; }

  // Wins, losses and ties come from the player rather than from the added stats. Both divisors are
  // at least 1, so zero battles print 0.0 instead of dividing by zero; 3 battles with 45 turns
  // print 15.0 turns a battle, and "runs a settle" is cascades over settles.
  void print(const Character& player) const {
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start_;
    std::printf(
        "%u battles: %u wins, %u losses, %u ties, %.1f turns a battle, %.2f runs a settle, "
        "%.1f s\n",
        battles_, player.wins, player.losses, player.ties,
        static_cast<double>(turns_) / std::max(battles_, 1u),
        static_cast<double>(cascades_) / std::max(settles_, 1ul), seconds.count());
  }

 private:
  // Taken when the Summary is made, just before the first battle, so the printed seconds cover the
  // whole series.
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  unsigned battles_ = 0;
  unsigned long turns_ = 0;
  unsigned long settles_ = 0;
  unsigned long cascades_ = 0;
};

// Start-up as far as the game goes so far: after the splash, battle after
// battle for a new Gladiator, until "Quit game entirely" (or the battles
// asked for are over).
void run_game(platform::Handheld& handheld, std::span<const std::string> words) {
  const GameWords game = read_words(words);
  std::optional<Autoplayer> autoplayer;
  // The autoplayer wraps the real handheld and is attached in its place, so all later input goes
  // through it.
  if (game.autoplay) autoplayer.emplace(handheld);
  // The cast gives both arms of the conditional the same reference type.
  attach_handheld(autoplayer ? static_cast<platform::Handheld&>(*autoplayer) : handheld);
  Surfaces surfaces = create_surfaces();
  present(surfaces.back_buffer, surfaces.screen);
  seed_random();
  ImageRegistry& registry = image_registry();
  const bool font = set_up_font(registry) != nullptr;
  const std::optional<Artwork> artwork = load_artwork(registry, kArtworkFolder);
  // A null font or absent artwork ends the game after one message, before the splash.
  if (!font || !artwork) {
    std::puts("Couldn't set up loadable artwork!");
    return;
  }
  set_button_glyphs(artwork->button_glyphs);
  blit_pairs(surfaces.back_buffer, *artwork->picture("expo2007splash"), 0, 0);
  present(surfaces.back_buffer, surfaces.screen);
  // The splash stays up until a button is pressed and then released.
  wait_for_button();
  wait_for_release(0);

  Character player = character_new("Player 1", kGladiator);
  BattleState state = battle_state_new();
  // The state keeps raw pointers to player and screen, both locals here, so it must not outlive
  // run_game.
  state.player = &player;
  // The loop below runs while this stays 1; any other value run_battle leaves here ends the game.
  state.menu_active = 1;
  BattleScreen screen(state, surfaces, *artwork);
  state.view = &screen;
  PlayerInputHook before_input;
  // Without autoplay the hook stays empty.
  if (autoplayer) before_input = [&](const BattleState& battle) { autoplayer->plan_turn(battle); };
  Summary summary;
  while (state.menu_active == 1) {
    summary.add(run_battle(state, screen, surfaces, *artwork, before_input));
    // With "battles=3" the loop stops after the third battle even while the menu is still active.
    if (game.battles && summary.battles() >= *game.battles) break;
  }
  // Without a requested count nothing is printed.
  if (game.battles) summary.print(player);
}

}  // namespace
}  // namespace orbrand

int main(int argc, char** argv) {
  return orbrand::platform::run_program(argc, argv, orbrand::run_game);
}
