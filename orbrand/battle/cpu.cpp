/*
 * Drives the CPU side of a battle. A cell's score combines the run length with weights for colours
 * the CPU's and player's classes favour, treasure and skulls. build_options keeps the highest
 * scores in the state's option list, best first. pick_option draws one of the top-scored entries,
 * and walk_cursor animates the cursor to it. decide_cast runs before the move and may spend a
 * potion or choose a spell, which pick_spell_target aims. make_opponent builds the CPU character
 * itself.
 */
#include "orbrand/battle/cpu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "orbrand/battle/combat.h"
#include "orbrand/battle/items.h"
#include "orbrand/media/random/random.h"
#include "orbrand/media/trace/trace.h"

namespace orbrand {
namespace {

// What a scoring rule adds for a piece besides the length of its run.
struct ScoringWeights {
  std::uint32_t own_colour;     // a colour the CPU's class prefers
  std::uint32_t treasure;       // worth nothing to the CPU, but kept from the player
  std::uint32_t player_colour;  // a colour the player's class prefers
};
// Under the standard rule a three-piece run in the CPU's colour scores 6 + 2 = 8; the dragon rule
// makes it 9 and adds 2 for treasure.
constexpr ScoringWeights kStandardWeights = {.own_colour = 2, .treasure = 0, .player_colour = 1};
constexpr ScoringWeights kDragonWeights = {.own_colour = 3, .treasure = 2, .player_colour = 1};

// Below this the player is close enough to death for skulls to count double.
constexpr std::int32_t kPlayerNearDeath = 20;

// The chance in 100 that a CPU able to cast does, by temperament.
constexpr int kCastChance = 40;
constexpr int kCastChancePerTemperament = 20;

constexpr std::uint32_t kCursorFirstMilliseconds = 100;
constexpr std::uint32_t kCursorStepMilliseconds = 10;

// A character of a class outside the table prefers no colour.
bool prefers(const Character& character, std::int32_t kind) {
  const CharacterClass* character_class = class_by_id(character.class_id);
  const auto bank = mana_bank_of(kind);
  // colour_preference is a bit set over the mana banks; kinds with no bank, such as skulls, never
  // match.
  return character_class && bank && (character_class->colour_preference & colour_bit(*bank));
}

std::uint32_t skull_value(const BattleState& state) {
  const std::uint32_t temperament = state.cpu->temperament;
  const Character& player = *state.player;
  // Pushover temperament is 0, so it never values skulls. A Maniac adds 4 when the player is under
  // 20 hit points, 2 while merely hurt, and 0 at full health.
  if (player.hit_points < kPlayerNearDeath) return 2 * temperament;
  return player.hit_points < max_hp(player) ? temperament : 0;
}

std::uint32_t score_move(const BattleState& state, int x, int y, const Move& move,
                         const ScoringWeights& weights) {
  // An empty mask means the piece cannot be moved into a run; scoring it 0 keeps it out of the
  // option list.
  if (move.mask == 0) return 0;
  const std::int32_t kind = state.board.at(x, y);
  std::uint32_t score = 2u * move.length;
  if (prefers(*state.cpu, kind)) score += weights.own_colour;
  if (kind == piece::kTreasure) score += weights.treasure;
  if (prefers(*state.player, kind)) score += weights.player_colour;
  if (kind == piece::kDamage) score += skull_value(state);
  return score;
}

// The rule of the CPU's class; a class outside the table plays the standard one.
const ScoringWeights& cpu_weights(const BattleState& state) {
  const CharacterClass* character_class = class_by_id(state.cpu->class_id);
  const bool dragon = character_class && character_class->scoring == MoveScoring::kDragon;
  return dragon ? kDragonWeights : kStandardWeights;
}

// The known spells the character can cast now, in the order it knows them.
std::vector<std::uint32_t> castable_spells(const Character& character) {
  std::vector<std::uint32_t> castable;
  for (const std::uint32_t known : character.spells) {
    if (known == 0) break;
    const Spell* spell = spell_by_id(known);
    if (spell && can_cast(character, *spell)) castable.push_back(known);
  }
  return castable;
}

void show_for(BattleView& view, std::uint32_t milliseconds) {
  view.redraw();
  view.wait(milliseconds);
}

}  // namespace

Character make_opponent() {
  const CharacterClass& character_class =
      kClasses[static_cast<std::size_t>(random_number(static_cast<int>(kClasses.size())))];
  trace("Enemy chose '%s' class\n", character_class.name.data());
  const std::string_view name = kOpponentNames[static_cast<std::size_t>(
      random_number(static_cast<int>(kOpponentNames.size())))];
  Character cpu = character_new(name, character_class.id);
  // Drawn after character_new, which leaves temperament at 0.
  cpu.temperament =
      static_cast<std::uint8_t>(random_number(static_cast<int>(kTemperamentNames.size())));
  deal_cpu_gear(cpu);
  return cpu;
}

std::uint32_t score_cell_standard(const BattleState& state, int x, int y) {
  return score_move(state, x, y, move_mask(state.board, x, y), kStandardWeights);
}

std::uint32_t score_cell_dragon(const BattleState& state, int x, int y) {
  return score_move(state, x, y, move_mask(state.board, x, y), kDragonWeights);
}

void build_options(BattleState& state) {
  auto& options = state.move_options;
  options = {};
  const ScoringWeights& weights = cpu_weights(state);
  for (int y = 0; y < state.board.height; ++y) {
    for (int x = 0; x < state.board.width; ++x) {
      const Move move = move_mask(state.board, x, y);
      const std::uint32_t score = score_move(state, x, y, move, weights);
      // Entries are only stored with a nonzero score, so a 0 entry means unused.
      if (score == 0) continue;
      // Unused entries score 0, so a list with room always has a lower one;
      // a full list whose last entry scores as much has no place for it.
      const auto place =
          std::find_if(options.begin(), options.end(),
                       [score](const MoveOption& entry) { return entry.score < score; });
      if (place == options.end()) continue;
      // Shifts the entries from place onward down by one and drops the last, opening a slot. With
      // scores 9, 8, 0, a new 8 lands in the third slot, after the existing 8, which keeps equals
      // in reading order.
      std::move_backward(place, options.end() - 1, options.end());
      *place = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), move.mask, score};
    }
  }
}

std::size_t pick_option(const BattleState& state) {
  const auto& options = state.move_options;
  const std::uint32_t best = options.front().score;
  if (best == 0) return 0;
  // The tied entries form a prefix because the list is sorted: with scores 7, 7, 5 this counts 2,
  // and a list entirely at the best score counts its full size.
  const auto ties = std::find_if(options.begin(), options.end(),
                                 [best](const MoveOption& entry) { return entry.score != best; }) -
                    options.begin();
  return static_cast<std::size_t>(random_number(static_cast<int>(ties)));
}

std::optional<Direction> swap_direction(std::uint8_t directions) {
  for (const Direction& direction : kDirections) {
    if (directions & direction.bit) return direction;
  }
  return std::nullopt;
}

std::uint32_t decide_cast(BattleState& state) {
  Character& cpu = *state.cpu;
  // Half is taken by integer division: with a maximum of 35 the potion is used at 16 hit points or
  // fewer. A CPU with no battle-usable item goes on to consider spells.
  if (cpu.hit_points < max_hp(cpu) / 2) {
    if (const int position = first_battle_usable(cpu); position >= 0) {
      use_consumable(state, cpu.backpack[static_cast<std::size_t>(position)]);
      // The potion's heal only goes into the bundle; it reaches hit points when the bundles are
      // applied.
      backpack_remove(cpu, static_cast<std::size_t>(position));
      return 0;
    }
  }
  const std::vector<std::uint32_t> castable = castable_spells(cpu);
  if (castable.empty()) {
    trace("  ***** Enemy can't cast yet\n");
    return 0;
  }
  trace("  ***** Enemy CAN cast yet\n");
  // The CPU casts when the draw is at most 40 + 20 × temperament: 40 for Pushover, 60 for Mean, 80
  // for Maniac.
  if (random_number(100) > kCastChance + kCastChancePerTemperament * cpu.temperament) {
    trace("     ** Enemy decides not to cast.\n");
    return 0;
  }
  return castable[static_cast<std::size_t>(random_number(static_cast<int>(castable.size())))];
}

Cell pick_spell_target(const BattleState& state) {
  const Board& board = state.board;
  for (int y = 0; y < board.height; ++y) {
    for (int x = 0; x < board.width; ++x) {
      // Cells are scanned row by row, lower y first, so the first skull in that order is chosen.
      if (board.at(x, y) == piece::kDamage) return {x, y};
    }
  }
  return {random_number(board.width), random_number(board.height)};
}

void walk_cursor(BattleState& state, const MoveOption& option) {
  BattleView& view = *state.view;
  show_for(view, kCursorFirstMilliseconds);
  // Each pass moves one cell along x until it matches, then along y. A path of n steps waits 100 +
  // 10 × (n + 1) milliseconds in all.
  while (state.cpu_cursor_x != option.x || state.cpu_cursor_y != option.y) {
    const bool across = state.cpu_cursor_x != option.x;
    std::uint8_t& cursor = across ? state.cpu_cursor_x : state.cpu_cursor_y;
    const std::uint8_t target = across ? option.x : option.y;
    cursor = static_cast<std::uint8_t>(cursor < target ? cursor + 1 : cursor - 1);
    show_for(view, kCursorStepMilliseconds);
  }
  show_for(view, kCursorStepMilliseconds);
}

void print_options(const BattleState& state) {
  for (std::size_t index = 0; index < state.move_options.size(); ++index) {
    const MoveOption& option = state.move_options[index];
    // Skipped entries still count toward the index, so the printed numbers are list positions.
    if (option.score == 0) continue;
    std::string letters;
    for (const Direction& direction : kDirections) {
      if (option.directions & direction.bit) letters += direction.letter;
    }
    trace("moveopt %u: (%u,%u) %s %u\n", static_cast<unsigned>(index),
          static_cast<unsigned>(option.x), static_cast<unsigned>(option.y), letters.c_str(),
          option.score);
  }
}

}  // namespace orbrand
