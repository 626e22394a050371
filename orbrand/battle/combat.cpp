/*
 * Turns cleared board pieces into battle effects and settles how a battle ends. credit_piece adds
 * each cleared piece to a per-side result bundle and empties the cell, with skulls counted against
 * the opponent. apply_bundles then moves both bundles into the characters, clamps the results and
 * zeroes the bundles for the next round. After that, check_deaths may stop the battle, and
 * tally_battle and reset_after_battle read the final hit points to score it and prepare the next
 * one.
 */
#include "orbrand/battle/combat.h"

#include <algorithm>

#include "orbrand/battle/items.h"
#include "orbrand/battle/message_text.h"
#include "orbrand/battle/spells.h"
#include "orbrand/media/random/random.h"
#include "orbrand/media/trace/trace.h"

namespace orbrand {
namespace {

constexpr std::uint32_t kTreasureGold = 40;

// What a coloured piece adds, and the line logged when the CPU clears it.
struct ManaPiece {
  std::int32_t kind;
  ManaBank bank;
  const char* cpu_line;
};
constexpr std::array<ManaPiece, 5> kManaPieces = {{
    {piece::kRed, kManaRed, "  Enemy got red mana\n"},
    {piece::kGreen, kManaGreen, "  Enemy got green mana\n"},
    {piece::kWhite, kManaWhite, "  Enemy got white mana\n"},
    {piece::kBlack, kManaBlack, "  Enemy got black mana\n"},
    {piece::kBlue, kManaBlue, "  Enemy got blue mana\n"},
}};

const ManaPiece* find_mana_piece(std::int32_t kind) {
  const auto found = std::find_if(kManaPieces.begin(), kManaPieces.end(),
                                  [kind](const ManaPiece& entry) { return entry.kind == kind; });
  return found == kManaPieces.end() ? nullptr : &*found;
}

// Half the time an item (lost with a full backpack), else gold.
void find_treasure(BattleState& state) {
  if (random_number(100) >= 50) {
    const Item& item = *item_at(static_cast<std::size_t>(random_number(item_count())));
    // With a full backpack the item is dropped and no message is shown.
    if (backpack_add(*state.player, item.id))
      state.view->add_message(Side::kPlayer, message_text("PLAYER FINDS %s", item.name.data()));
    return;
  }
  // Gold goes to the found tally, not to the character; tally_battle banks it later, scaled by the
  // outcome.
  side_state(state, Side::kPlayer).gold_found += kTreasureGold;
  state.view->add_message(Side::kPlayer, message_text("PLAYER FINDS %u GOLD!", kTreasureGold));
}

void credit_mana(BattleState& state, const ManaPiece& mana) {
  side_state(state, state.turn).bundle.mana[mana.bank] += 1;
  if (state.turn == Side::kCpu) trace("%s", mana.cpu_line);
}

void apply_bundle(BattleState& state, Side side) {
  Character& character = side_character(state, side);
  const ResultBundle& bundle = side_state(state, side).bundle;
  const bool player = side == Side::kPlayer;
  if (bundle.hit_points < 0) {
    // A stealth status absorbs a whole round of damage, however large, and is used up: its slot is
    // freed and no damage message is shown.
    if (const auto stealth = find_status(character, kStatusStealth)) {
      character.statuses[*stealth].type = 0;
    } else {
      character.hit_points += bundle.hit_points;
      state.view->add_message(
          side, message_text(player ? "PLAYER %d HP" : "CPU %d HP", bundle.hit_points));
    }
  } else if (bundle.hit_points > 0) {
    // Healing is capped at the maximum, but the message shows the full amount: 28 of 32 hit points
    // healed by 10 ends at 32 and reports +10.
    character.hit_points = std::min(character.hit_points + bundle.hit_points, max_hp(character));
    // Each side's heal is named like its damage.
    state.view->add_message(
        side, message_text(player ? "PLAYER +%d HP" : "CPU +%d HP", bundle.hit_points));
  }
  for (std::size_t bank = 0; bank < kManaBanks; ++bank) {
    // Banks never go below 0: a bank at 1 with a change of -3 ends at 0.
    character.mana[bank] = std::max(character.mana[bank] + bundle.mana[bank], 0);
  }
  // check_deaths tests for exactly 0, so this clamp is what lets it see a killed side: 4 hit
  // points taking 7 damage ends at 0, not -3.
  character.hit_points = std::max(character.hit_points, 0);
  trace("%s result bundle: %d %d %d %d %d %d\n", player ? "Player" : "Enemy", bundle.hit_points,
        bundle.mana[kManaRed], bundle.mana[kManaBlack], bundle.mana[kManaGreen],
        bundle.mana[kManaBlue], bundle.mana[kManaWhite]);
}

bool changes_anything(const ResultBundle& bundle) {
  return bundle.hit_points != 0 ||
         std::any_of(bundle.mana.begin(), bundle.mana.end(), [](std::int32_t d) { return d; });
}

}  // namespace

std::optional<ManaBank> mana_bank_of(std::int32_t kind) {
  const ManaPiece* mana = find_mana_piece(kind);
  return mana ? std::optional(mana->bank) : std::nullopt;
}

void credit_piece(BattleState& state, int x, int y) {
  std::int32_t& cell = state.board.at(x, y);
  const bool cpu = state.turn == Side::kCpu;
  if (cell == piece::kGold) {
    side_state(state, state.turn).gold_found += 1;
    if (cpu) trace("  Enemy got gold\n");
  } else if (cell == piece::kDamage) {
    // A skull hurts the side not taking the turn, one point per skull.
    side_state(state, opponent(state.turn)).bundle.hit_points -= 1;
    if (cpu) trace("  Enemy caused damage\n");
  } else if (cell == piece::kTreasure) {
    // Treasure cleared by the CPU gives nothing.
    if (!cpu) find_treasure(state);
  } else if (const ManaPiece* mana = find_mana_piece(cell)) {
    credit_mana(state, *mana);
  }
  // The cell is emptied whatever it held, including kinds that credit nothing.
  cell = piece::kEmpty;
}

void apply_bundles(BattleState& state) {
  apply_bundle(state, Side::kPlayer);
  apply_bundle(state, Side::kCpu);
  // This must be read before the bundles are zeroed below; otherwise the cast flag and the
  // low-health notice would never update.
  if (changes_anything(side_state(state, Side::kPlayer).bundle)) {
    const Character& player = *state.player;
    state.flags = static_cast<std::uint8_t>(can_cast_any(player) ? state.flags | kCanCast
                                                                 : state.flags & ~kCanCast);
    if (low_health(player)) state.view->show_notice("careful");
  }
  for (SideState& side : state.sides) side.bundle = {};
}

void check_deaths(BattleState& state) {
  // Both sides are checked, so a double knockout shows both boxes.
  if (state.player->hit_points == 0) {
    state.view->lower_message_box("Player has died.");
    state.running = 0;
  }
  if (state.cpu->hit_points == 0) {
    state.view->lower_message_box("Enemy has died.");
    state.running = 0;
  }
}

Outcome battle_outcome(const BattleState& state) {
  // A living player wins outright. The CPU's health decides only when the player is at 0, and both
  // at 0 is a tie.
  if (state.player->hit_points > 0) return Outcome::kPlayerWins;
  if (state.cpu->hit_points > 0) return Outcome::kOpponentWins;
  return Outcome::kTie;
}

std::uint32_t gold_earned(const BattleState& state) {
  const std::uint32_t found = state.sides[static_cast<std::size_t>(Side::kPlayer)].gold_found;
  switch (battle_outcome(state)) {
    case Outcome::kPlayerWins:
      return found;
    case Outcome::kOpponentWins:
      // Integer division: 45 gold found earns 4 on a loss and 22 on a tie.
      return found / 10;
    case Outcome::kTie:
      break;
  }
  return found / 2;
}

void tally_battle(BattleState& state) {
  Character& player = *state.player;
  switch (battle_outcome(state)) {
    case Outcome::kPlayerWins:
      ++player.wins;
      break;
    case Outcome::kOpponentWins:
      ++player.losses;
      break;
    case Outcome::kTie:
      ++player.ties;
      break;
  }
  player.gold += gold_earned(state);
}

void reset_after_battle(BattleState& state) {
  state.cpu.reset();
  for (SideState& side : state.sides) {
    side.gold_found = 0;
    side.missed_moves = 0;
  }
  // Statuses are dropped, then recompute refills hit points and empties mana, so the player starts
  // the next battle fresh.
  state.player->statuses = {};
  recompute(*state.player);
  state.board = board_new(kBoardSize, kBoardSize).value();
}

}  // namespace orbrand
