/*
 * Tests what cast does for each spell: its effect, its mana and hit-point costs, its refusals, its
 * use of stealth and its effects on pieces on the board. Spells are cast by id through the Casting
 * fixture, which gives both sides kPlenty mana on the quiet board. Damage to the opponent goes
 * into that side's bundle first and lands on the character only when apply_bundles or settle_board
 * runs. Helpers rebuild the expected board and mana after pieces are destroyed, so each case can
 * be checked against cast's result.
 */
#include "orbrand/battle/spells.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "orbrand/battle/combat.h"
#include "orbrand/battle/matching.h"
#include "orbrand/battle/tests/battle_fixtures.h"

namespace orbrand {
namespace {

using testing::Battle;
using testing::kQuiet;
using testing::Rows;
using testing::rows_of;

using Banks = std::array<std::int32_t, kManaBanks>;

// Spell ids used by name in the tests below; ids 8 and 9 appear only in the effect table.
constexpr std::uint32_t kStealth = 1;
constexpr std::uint32_t kBackstab = 2;
constexpr std::uint32_t kThrust = 3;
constexpr std::uint32_t kLunge = 4;
constexpr std::uint32_t kArrow = 5;
constexpr std::uint32_t kEarthwarden = 6;
constexpr std::uint32_t kGaeasHeal = 7;
constexpr std::uint32_t kUndeadWill = 10;
constexpr std::uint32_t kWindBuffet = 11;

// Enough in every bank for each spell cast here, so cost never blocks a case by accident.
constexpr Banks kPlenty = {20, 20, 20, 20, 20};

// Uses the same parameter 3 and amount 0 that a cast of Stealth writes, as checked in the
// stealth-slot test.
void give_stealth(Character& character, std::size_t slot = 0) {
  character.statuses[slot] = {kStatusStealth, 3, 0, 0};
}

// A battle on the quiet board, the player a Druid with plenty of mana.
struct Casting : Battle {
  // Both sides get plenty of mana, so any side can cast without running short.
  explicit Casting(const Rows& rows = kQuiet, Side turn = Side::kPlayer) : Battle(rows, turn) {
    player.mana = kPlenty;
    cpu().mana = kPlenty;
  }
  Character& caster(Side side) { return side_character(state, side); }
};

// Each row gives the opponent's bundle hit points, the opponent's missed moves and the caster's
// hit points after casting from 20. For example, Lunge costs the caster 3 and puts -3 in the
// opponent's bundle, and Undead Will heals 3 and adds 3 missed moves.
TEST(Cast, EachEffectLandsWhereItShould) {
  const struct {
    std::uint32_t spell;
    std::int32_t opponent_bundle;  // hit points
    std::uint8_t opponent_missed;
    std::int32_t caster_hit_points;  // from 20 of 30
  } cases[] = {
      {kBackstab, -10, 0, 20},  {kThrust, -1, 0, 19},    {kLunge, -3, 0, 17},
      {kArrow, -3, 0, 20},      {8, -3, 0, 20},          {9, -3, 0, 20},
      {kGaeasHeal, 0, 0, 25},   {kUndeadWill, 0, 3, 23}, {kWindBuffet, 0, 3, 20},
      {kEarthwarden, 0, 0, 20}, {kStealth, 0, 0, 20},
  };
  for (const Side caster : {Side::kPlayer, Side::kCpu}) {
    for (const auto& c : cases) {
      Casting battle(kQuiet, caster);
      Character& self = battle.caster(caster);
      self.hit_points = 20;
      // Backstab refuses without stealth, so every case starts stealthed to let it cast.
      give_stealth(self);
      const Banks before = self.mana;
      const std::string what =
          std::string(spell_by_id(c.spell)->name) + (caster == Side::kCpu ? " by the cpu" : "");
      ASSERT_TRUE(cast(battle.state, c.spell, caster, {3, 4})) << what;

      const Side other = opponent(caster);
      EXPECT_EQ(battle.side(other).bundle.hit_points, c.opponent_bundle) << what;
      EXPECT_EQ(battle.side(other).missed_moves, c.opponent_missed) << what;
      EXPECT_EQ(self.hit_points, c.caster_hit_points) << what;
      const auto costs = spell_by_id(c.spell)->mana_costs();
      for (std::size_t bank = 0; bank < kManaBanks; ++bank) {
        // Each bank drops by exactly the spell's listed cost, whichever side casts.
        EXPECT_EQ(self.mana[bank], before[bank] - costs[bank]) << what << " bank " << bank;
      }
      const std::string announcement =
          caster == Side::kPlayer ? "player: You cast " : "cpu: CPU casts ";
      EXPECT_EQ(battle.view.only("flash").size(), 1u) << what;
      EXPECT_EQ(battle.view.only(announcement),
                std::vector<std::string>{announcement + std::string(spell_by_id(c.spell)->name)})
          << what;
    }
  }
}

// A refusal shows one box and changes nothing else. Backstab without stealth gives the effect
// message even with empty banks, so the effect check comes before the mana check. Lunge with 5 in
// one bank is one short of its 6.
TEST(Cast, RefusalsSayWhyAndCostNothing) {
  const struct {
    std::uint32_t spell;
    Banks mana;
    const char* box;
  } cases[] = {
      {kBackstab, kPlenty, "box Action requires another effect first."},
      {kBackstab, {0, 0, 0, 0, 0}, "box Action requires another effect first."},
      {kLunge, {6, 0, 0, 5, 0}, "box More mana needs to be banked up."},
  };
  for (const Side caster : {Side::kPlayer, Side::kCpu}) {
    for (const auto& c : cases) {
      Casting battle(kQuiet, caster);
      Character& self = battle.caster(caster);
      self.mana = c.mana;
      const Character before = self;
      EXPECT_FALSE(cast(battle.state, c.spell, caster, {0, 0}));
      EXPECT_EQ(battle.view.calls, std::vector<std::string>{c.box});
      EXPECT_EQ(self.mana, before.mana);
      EXPECT_EQ(self.hit_points, before.hit_points);
      EXPECT_EQ(rows_of(battle.state.board), rows_of(kQuiet));
    }
  }
  Casting battle;
  // An unknown id returns false without any view call.
  EXPECT_FALSE(cast(battle.state, 99, Side::kPlayer, {0, 0}));
  EXPECT_TRUE(battle.view.calls.empty()) << "an unknown spell does nothing";
}

// Backstab removes every stealth status on the caster, here in slots 2 and 6. A stealthed target
// loses its stealth instead of the 10 damage.
TEST(Cast, BackstabTakesTheStealthAndAStealthedTargetDodgesIt) {
  for (const bool target_stealthed : {false, true}) {
    Casting battle;
    give_stealth(battle.player, 2);
    give_stealth(battle.player, 6);  // every stealth status goes
    if (target_stealthed) give_stealth(battle.cpu());
    const std::int32_t cpu_hit_points = battle.cpu().hit_points;
    ASSERT_TRUE(cast(battle.state, kBackstab, Side::kPlayer, {0, 0}));
    EXPECT_FALSE(find_status(battle.player, kStatusStealth));
    // The damage sits in the bundle until applied, so hit points are compared only after this
    // call.
    apply_bundles(battle.state);
    if (target_stealthed) {
      EXPECT_EQ(battle.cpu().hit_points, cpu_hit_points);
      EXPECT_FALSE(find_status(battle.cpu(), kStatusStealth)) << "the dodge used it up";
    } else {
      EXPECT_EQ(battle.cpu().hit_points, cpu_hit_points - 10);
    }
  }
}

// Stealth takes the first slot whose type is free. With every slot taken, the cast still succeeds
// but adds no stealth.
TEST(Cast, StealthGoesIntoAFreeStatusSlotIfThereIsOne) {
  Casting battle;
  battle.player.statuses[0] = {512, 1, 1, 0};
  ASSERT_TRUE(cast(battle.state, kStealth, Side::kPlayer, {0, 0}));
  EXPECT_EQ(battle.player.statuses[1].type, kStatusStealth);
  EXPECT_EQ(battle.player.statuses[1].parameter, 3);
  EXPECT_EQ(battle.player.statuses[1].amount, 0);

  Casting full;
  for (StatusSlot& status : full.player.statuses) status = {512, 1, 1, 0};
  ASSERT_TRUE(cast(full.state, kStealth, Side::kPlayer, {0, 0}));
  EXPECT_FALSE(find_status(full.player, kStatusStealth));
}

// A hit-point cost equal to the caster's hit points leaves it at 0, and the next settle stops the
// battle.
TEST(Cast, HitPointCostsMayLeaveTheCasterDeadAtTheNextSettle) {
  for (const auto& [spell, hit_points] : {std::pair{kThrust, 1}, std::pair{kLunge, 3}}) {
    Casting battle;
    battle.player.hit_points = hit_points;
    ASSERT_TRUE(cast(battle.state, spell, Side::kPlayer, {4, 4}));
    EXPECT_EQ(battle.player.hit_points, 0);
    settle_board(battle.state);
    EXPECT_EQ(battle.state.running, 0) << spell;
  }
}

// Healing stops at max_hp, while missed moves from a spell go past the cap of 5 that runs keep: 5
// becomes 8.
TEST(Cast, HealsStopAtTheMaximumAndMissedMovesHaveNoCap) {
  Casting battle(kQuiet, Side::kCpu);
  Character& skelly = battle.cpu();
  skelly.hit_points = max_hp(skelly) - 1;
  battle.side(Side::kPlayer).missed_moves = 5;
  ASSERT_TRUE(cast(battle.state, kUndeadWill, Side::kCpu, {0, 0}));
  EXPECT_EQ(skelly.hit_points, max_hp(skelly));
  EXPECT_EQ(battle.side(Side::kPlayer).missed_moves, 8);
}

TEST(Cast, ExactCostsLeaveTheBanksEmpty) {
  Casting battle;
  battle.player.mana = {6, 0, 0, 6, 0};
  ASSERT_TRUE(cast(battle.state, kLunge, Side::kPlayer, {4, 4}));
  EXPECT_EQ(battle.player.mana, (Banks{0, 0, 0, 0, 0}));
}

// From 8 hit points, Lunge's cost of 3 leaves 5, which gives the "careful" notice. With both banks
// emptied, kCanCast is cleared, and other flags are kept.
TEST(Cast, ThePlayersCastSetsTheCanCastFlagAndWarnsAtLowHealth) {
  Casting battle;
  battle.state.flags = kCanCast | kNonRefill;
  battle.player.mana = {6, 0, 0, 6, 0};
  battle.player.hit_points = 8;  // 5 after the cost
  ASSERT_TRUE(cast(battle.state, kLunge, Side::kPlayer, {4, 4}));
  EXPECT_EQ(battle.state.flags, kNonRefill) << "a Druid with nothing banked casts nothing";
  EXPECT_EQ(battle.view.only("notice"), std::vector<std::string>{"notice careful"});

  Casting rich;
  rich.player.hit_points = 30;
  ASSERT_TRUE(cast(rich.state, kArrow, Side::kPlayer, {0, 0}));
  EXPECT_EQ(rich.state.flags & kCanCast, kCanCast);
  EXPECT_TRUE(rich.view.only("notice").empty());
}

// The board after `cells` were destroyed in order on a board that does not
// refill: each column loses them and empties from the top.
std::vector<std::string> after_destroying(const Rows& rows,
                                          const std::vector<std::pair<int, int>>& cells) {
  // Destroying top to bottom keeps each later, lower cell the original piece, since only cells
  // above a destroyed one move.
  std::vector<std::string> board = rows_of(rows);
  for (const auto& [x, y] : cells) {
    for (int row = y; row > 0; --row) board[row][x] = board[row - 1][x];
    board[0][x] = '.';
  }
  return board;
}

// The mana a board's white, black and blue pieces are worth.
Banks banks_on(const std::vector<std::string>& rows) {
  // One point per white, black or blue piece, the only letters on the quiet board.
  Banks banks{};
  for (const std::string& row : rows) {
    for (const char letter : row) {
      if (letter == 'W') banks[kManaWhite] += 1;
      if (letter == 'K') banks[kManaBlack] += 1;
      if (letter == 'B') banks[kManaBlue] += 1;
    }
  }
  return banks;
}

// Thrust destroys one cell, and Lunge destroys the 3 by 3 block round the target, cut at the
// board's edges. An off-board target still casts, but destroys nothing.
TEST(Cast, DestroyingPiecesTakesTheCellOrTheBlockCutAtTheEdges) {
  const struct {
    const char* what;
    std::uint32_t spell;
    Cell target;
    std::vector<std::pair<int, int>> destroyed;  // in the order they go
  } cases[] = {
      {"thrust", kThrust, {5, 6}, {{5, 6}}},
      {"thrust in the top row", kThrust, {2, 0}, {{2, 0}}},
      {"lunge in the middle",
       kLunge,
       {3, 4},
       {{2, 3}, {3, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}, {2, 5}, {3, 5}, {4, 5}}},
      {"lunge in the top left corner", kLunge, {0, 0}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {"lunge in the bottom right corner", kLunge, {7, 7}, {{6, 6}, {7, 6}, {6, 7}, {7, 7}}},
      {"lunge in the top row", kLunge, {4, 0}, {{3, 0}, {4, 0}, {5, 0}, {3, 1}, {4, 1}, {5, 1}}},
      {"lunge at the left edge", kLunge, {0, 5}, {{0, 4}, {1, 4}, {0, 5}, {1, 5}, {0, 6}, {1, 6}}},
      {"aimed off the board", kThrust, {8, 2}, {}},
  };
  for (const auto& c : cases) {
    Casting battle;
    const Board before = battle.state.board;
    ASSERT_TRUE(cast(battle.state, c.spell, Side::kPlayer, c.target)) << c.what;
    EXPECT_EQ(rows_of(battle.state.board), after_destroying(kQuiet, c.destroyed)) << c.what;
    // Every piece that left the board was credited to the caster.
    Banks left = banks_on(rows_of(before));
    const Banks still = banks_on(rows_of(battle.state.board));
    for (std::size_t bank = 0; bank < kManaBanks; ++bank) left[bank] -= still[bank];
    // The destroyed pieces' mana goes into the caster's bundle, not yet onto the character.
    EXPECT_EQ(battle.side(Side::kPlayer).bundle.mana, left) << c.what;
    // One fall per destroyed piece, and a fade-in (redraws) only when something was destroyed.
    EXPECT_EQ(battle.view.only("fall").size(), c.destroyed.size()) << c.what;
    EXPECT_EQ(battle.view.only("redraw").empty(), c.destroyed.empty()) << c.what << ": fade-in";
  }
}

// Every blue piece becomes green. Without blue pieces the cast still succeeds and still costs 3
// red and 3 green, taking both from 20 to 17.
TEST(Cast, EarthwardenTurnsBlueToGreenAndCostsEvenWithoutBlue) {
  Casting battle;
  ASSERT_TRUE(cast(battle.state, kEarthwarden, Side::kPlayer, {0, 0}));
  std::vector<std::string> expected = rows_of(kQuiet);
  for (std::string& row : expected) std::replace(row.begin(), row.end(), 'B', 'G');
  EXPECT_EQ(rows_of(battle.state.board), expected);

  const Rows no_blue = {"WKRWKRWK", "KRWKRWKR", "RWKRWKRW", "WKRWKRWK",
                        "KRWKRWKR", "RWKRWKRW", "WKRWKRWK", "KRWKRWKR"};
  Casting without(no_blue);
  ASSERT_TRUE(cast(without.state, kEarthwarden, Side::kPlayer, {0, 0}));
  EXPECT_EQ(rows_of(without.state.board), rows_of(no_blue));
  EXPECT_EQ(without.player.mana[kManaRed], 17);
  EXPECT_EQ(without.player.mana[kManaGreen], 17);
}

}  // namespace
}  // namespace orbrand
