/*
 * Looks up spells and carries out a cast. cast finds the spell, checks the required status and
 * then the mana, and shows a message box on the view if either check fails. When both pass, it
 * removes the spell's listed statuses, pays the mana and hit points, flashes and posts a message,
 * then applies each target effect against the caster's opponent and each self effect to the
 * caster. Paying updates the kCanCast flag and the low-health notice only for the player.
 */
#include "orbrand/battle/spells.h"

#include <algorithm>
#include <string>

#include "orbrand/battle/combat.h"
#include "orbrand/battle/matching.h"
#include "orbrand/battle/table_lookup.h"

namespace orbrand {
namespace {

// The most a missed-move counter holds; more turns to skip are not kept.
constexpr std::uint8_t kMostMissedMoves = 255;

// A required_status of 0 means the spell needs no status.
bool has_required_status(const Character& character, const Spell& spell) {
  return spell.required_status == 0 || find_status(character, spell.required_status);
}

// Every bank must hold at least the spell's cost in that bank. One short bank refuses the cast.
bool banks_cover(const Character& character, const Spell& spell) {
  const auto costs = spell.mana_costs();
  for (std::size_t bank = 0; bank < kManaBanks; ++bank) {
    if (character.mana[bank] < costs[bank]) return false;
  }
  return true;
}

// Stores an effect as a status in the first free slot; with none free it is
// lost.
void add_status(Character& character, const SpellEffect& effect) {
  if (const auto slot = find_status(character, 0)) {
    character.statuses[*slot] = {effect.type, effect.parameter, effect.amount, 0};
  }
}

// Without this early return, a mask of 0 would match a free slot. Clearing that slot leaves it
// free, so the loop would never end.
void remove_statuses(Character& character, std::uint32_t mask) {
  if (mask == 0) return;
  while (const auto slot = find_status(character, mask)) character.statuses[*slot] = {};
}

// Hit points are paid along with the mana. The player's kCanCast flag is worked out again from the
// banks left after paying.
void pay(BattleState& state, const Spell& spell, Side caster) {
  Character& character = side_character(state, caster);
  const auto costs = spell.mana_costs();
  for (std::size_t bank = 0; bank < kManaBanks; ++bank) character.mana[bank] -= costs[bank];
  character.hit_points -= spell.hit_points;
  if (caster != Side::kPlayer) return;
  state.flags = static_cast<std::uint8_t>(can_cast_any(character) ? state.flags | kCanCast
                                                                  : state.flags & ~kCanCast);
  if (low_health(character)) state.view->show_notice("careful");
}

// Credits the cell to the caster and lets its column fall by one.
void destroy_piece(BattleState& state, int x, int y) {
  // The cell is credited before the collapse, which brings the piece above down into it.
  credit_piece(state, x, y);
  collapse(state, x, y, 1, true);
}

// Only amounts 1 and 9 destroy anything, and any other amount leaves the board alone without a
// fade. For example, a 9 aimed at (0, 0) is cut to the 2 × 2 block of x 0..1 and y 0..1. New
// pieces fade in once, after the last piece is destroyed.
void destroy_pieces(BattleState& state, Cell target, std::uint8_t amount) {
  const Board& board = state.board;
  if (!board.contains(target.x, target.y)) return;
  if (amount == 1) {
    destroy_piece(state, target.x, target.y);
  } else if (amount == 9) {
    // The block around the target, cut at the board's edges, row by row.
    for (int y = std::max(target.y - 1, 0); y <= std::min(target.y + 1, board.height - 1); ++y) {
      for (int x = std::max(target.x - 1, 0); x <= std::min(target.x + 1, board.width - 1); ++x) {
        destroy_piece(state, x, y);
      }
    }
  } else {
    return;
  }
  fade_in_new_pieces(state);
}

// Target effects land on the caster's opponent, or on the board. Types without a case of their own
// become a status on the opponent.
void apply_target_effect(BattleState& state, const SpellEffect& effect, Side caster, Cell target) {
  const Side opposed = opponent(caster);
  SideState& opposed_side = side_state(state, opposed);
  switch (effect.type) {
    case 0:
      return;
    case kEffectDamage:
      // Through the bundle, so that a stealthed opponent dodges it.
      opposed_side.bundle.hit_points -= effect.amount;
      return;
    case kEffectMissMoves:
      // The count is capped at 255: 250 owed plus 10 leaves 255.
      opposed_side.missed_moves = static_cast<std::uint8_t>(
          std::min<int>(opposed_side.missed_moves + effect.amount, kMostMissedMoves));
      return;
    case kEffectDestroyPieces:
      destroy_pieces(state, target, effect.amount);
      return;
    case kEffectBlueToGreen:
      board_replace_kind(state.board, piece::kBlue, piece::kGreen);
      return;
    default:
      add_status(side_character(state, opposed), effect);
  }
}

// Healing stops at max_hp. Other non-zero types become a status on the caster.
void apply_self_effect(Character& caster, const SpellEffect& effect) {
  if (effect.type == 0) return;
  if (effect.type == kEffectHeal) {
    caster.hit_points = std::min(caster.hit_points + effect.amount, max_hp(caster));
  } else {
    add_status(caster, effect);
  }
}

}  // namespace

const Spell* spell_by_id(std::uint32_t id) {
  // Returns null for an id not in kSpells.
  return find_by_id(kSpells, id);
}

bool can_cast(const Character& character, const Spell& spell) {
  return has_required_status(character, spell) && banks_cover(character, spell);
}

bool can_cast_any(const Character& character) {
  for (const std::uint32_t known : character.spells) {
    // An id of 0 ends the known spells, so nothing after it is checked. Unknown ids are skipped.
    if (known == 0) return false;
    const Spell* spell = spell_by_id(known);
    if (spell && can_cast(character, *spell)) return true;
  }
  return false;
}

// Returns false, with nothing paid, for an unknown id, a missing required status or mana the banks
// cannot cover. The status is checked before the mana.
bool cast(BattleState& state, std::uint32_t id, Side caster, Cell target) {
  const Spell* spell = spell_by_id(id);
  if (!spell) return false;
  Character& character = side_character(state, caster);
  if (!has_required_status(character, *spell)) {
    state.view->lower_message_box(kNeedsStatus);
    return false;
  }
  if (!banks_cover(character, *spell)) {
    state.view->lower_message_box(kNeedsMana);
    return false;
  }
  // The required status is checked before this removal, so a spell can both require a status and
  // remove it. Self effects come after the removal, so a status they add stays.
  remove_statuses(character, spell->removed_status);
  pay(state, *spell, caster);
  state.view->cast_flash();
  state.view->add_message(
      caster, (caster == Side::kPlayer ? "You cast " : "CPU casts ") + std::string(spell->name));
  // Target effects are applied before self effects.
  for (const SpellEffect& effect : spell->target_effects) {
    apply_target_effect(state, effect, caster, target);
  }
  for (const SpellEffect& effect : spell->self_effects) apply_self_effect(character, effect);
  return true;
}

}  // namespace orbrand
