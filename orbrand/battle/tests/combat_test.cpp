/*
 * Tests the steps of a battle turn. These are: crediting a cleared piece to the side whose turn it
 * is, applying and clearing the result bundles, checking for deaths, and tallying and resetting
 * after the battle. Crediting only changes a side's bundle, gold_found and the board, while
 * apply_bundles carries the bundles into the characters and the view. The tests follow that order:
 * bundles set directly or by credit_piece, then apply_bundles, check_deaths and tally_battle.
 * Every test uses the Battle fixture on the quiet board, then checks figures, side state, recorded
 * view calls and captured trace lines.
 */
#include "orbrand/battle/combat.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "orbrand/battle/items.h"
#include "orbrand/battle/tests/battle_fixtures.h"
#include "orbrand/media/random/random.h"

namespace orbrand {
namespace {

using testing::Battle;
using testing::kQuiet;
using testing::Rows;
using testing::seed_where;
using testing::TraceCapture;

using Banks = std::array<std::int32_t, kManaBanks>;

// A set of banks that is all zero except for the one bank named.
Banks bank(ManaBank which, std::int32_t amount) {
  Banks banks{};
  banks[which] = amount;
  return banks;
}

// A skull lowers the bundle of the side whose turn it is not, while gold and mana go to the side
// whose turn it is. Only the CPU's gains write trace lines. Treasure on the CPU's turn and an
// empty cell credit nothing. Every credited cell is left empty.
TEST(Crediting, EachPieceGoesToTheSideWhoseTurnItIs) {
  struct Case {
    std::int32_t kind;
    Side turn;
    std::int32_t player_hit_points, cpu_hit_points;  // bundle deltas
    Banks player_mana, cpu_mana;
    std::uint32_t player_gold, cpu_gold;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {piece::kGold, Side::kPlayer, 0, 0, {}, {}, 1, 0, {}},
      {piece::kGold, Side::kCpu, 0, 0, {}, {}, 0, 1, {"  Enemy got gold"}},
      {piece::kDamage, Side::kPlayer, 0, -1, {}, {}, 0, 0, {}},
      {piece::kDamage, Side::kCpu, -1, 0, {}, {}, 0, 0, {"  Enemy caused damage"}},
      {piece::kRed, Side::kPlayer, 0, 0, bank(kManaRed, 1), {}, 0, 0, {}},
      {piece::kGreen, Side::kPlayer, 0, 0, bank(kManaGreen, 1), {}, 0, 0, {}},
      {piece::kWhite, Side::kPlayer, 0, 0, bank(kManaWhite, 1), {}, 0, 0, {}},
      {piece::kBlack, Side::kPlayer, 0, 0, bank(kManaBlack, 1), {}, 0, 0, {}},
      {piece::kBlue, Side::kPlayer, 0, 0, bank(kManaBlue, 1), {}, 0, 0, {}},
      {piece::kRed, Side::kCpu, 0, 0, {}, bank(kManaRed, 1), 0, 0, {"  Enemy got red mana"}},
      {piece::kGreen, Side::kCpu, 0, 0, {}, bank(kManaGreen, 1), 0, 0, {"  Enemy got green mana"}},
      {piece::kWhite, Side::kCpu, 0, 0, {}, bank(kManaWhite, 1), 0, 0, {"  Enemy got white mana"}},
      {piece::kBlack, Side::kCpu, 0, 0, {}, bank(kManaBlack, 1), 0, 0, {"  Enemy got black mana"}},
      {piece::kBlue, Side::kCpu, 0, 0, {}, bank(kManaBlue, 1), 0, 0, {"  Enemy got blue mana"}},
      {piece::kTreasure, Side::kCpu, 0, 0, {}, {}, 0, 0, {}},
      {piece::kEmpty, Side::kPlayer, 0, 0, {}, {}, 0, 0, {}},
  };
  for (const Case& c : cases) {
    Battle battle(kQuiet, c.turn);
    battle.state.board.at(2, 5) = c.kind;
    // The capture collects only the trace lines written during credit_piece.
    TraceCapture trace;
    credit_piece(battle.state, 2, 5);
    const std::string what = std::to_string(c.kind) + (c.turn == Side::kCpu ? " cpu" : " player");
    EXPECT_EQ(battle.state.board.at(2, 5), piece::kEmpty) << what;
    EXPECT_EQ(battle.side(Side::kPlayer).bundle.hit_points, c.player_hit_points) << what;
    EXPECT_EQ(battle.side(Side::kCpu).bundle.hit_points, c.cpu_hit_points) << what;
    EXPECT_EQ(battle.side(Side::kPlayer).bundle.mana, c.player_mana) << what;
    EXPECT_EQ(battle.side(Side::kCpu).bundle.mana, c.cpu_mana) << what;
    EXPECT_EQ(battle.side(Side::kPlayer).gold_found, c.player_gold) << what;
    EXPECT_EQ(battle.side(Side::kCpu).gold_found, c.cpu_gold) << what;
    EXPECT_EQ(trace.lines(), c.lines) << what;
    // Crediting never reaches the view; the bundle is shown later, by apply_bundles.
    EXPECT_TRUE(battle.view.calls.empty()) << what;
  }
}

// The expected item is found by replaying item_seed with std::rand. One draw is skipped, and the
// next draw, modulo the number of items, indexes kItems. The gold case and the item cases use
// seeds from seed_where, whose random_number(100) draw falls below 50 or at 50 and above.
TEST(Crediting, TreasureFindsTheStandardItemOrFortyGold) {
  const unsigned item_seed = seed_where([] { return random_number(100) >= 50; });
  std::srand(item_seed);
  std::rand();
  const Item& drawn = kItems[static_cast<std::size_t>(std::rand()) % kItems.size()];

  struct Case {
    const char* what;
    unsigned seed;
    std::size_t carried;  // items already in the backpack
    std::uint32_t gold_found;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"gold",
       seed_where([] { return random_number(100) < 50; }),
       0,
       40,
       {"player: PLAYER FINDS 40 GOLD!"}},
      {"an item into the first free slot",
       item_seed,
       3,
       0,
       {"player: PLAYER FINDS " + std::string(drawn.name)}},
      {"an item lost to a full backpack", item_seed, kBackpackSlots, 0, {}},
  };
  for (const Case& c : cases) {
    Battle battle(kQuiet);
    auto& backpack = battle.player.backpack;
    // Fills the first carried slots with item 190, so the first free slot has index carried.
    std::fill(backpack.begin(), backpack.begin() + c.carried, 190);
    const auto before = backpack;
    battle.state.board.at(0, 0) = piece::kTreasure;
    std::srand(c.seed);
    credit_piece(battle.state, 0, 0);
    EXPECT_EQ(battle.side(Side::kPlayer).gold_found, c.gold_found) << c.what;
    EXPECT_EQ(battle.view.calls, c.messages) << c.what;
    auto expected = before;
    // Only the item case with a message and no gold changes the backpack, at index carried. A full
    // backpack loses the item silently.
    if (!c.messages.empty() && c.gold_found == 0) expected[c.carried] = drawn.id;
    EXPECT_EQ(backpack, expected) << c.what;
  }
}

// Hit points are floored at 0, and healing stops at the maximum of 30, yet the message shows the
// bundle's amount: "-5 HP" with only 2 points left, and "+8 HP" from 25. Mana stops at 0 going
// down, 1 - 3 giving 0, but has no top, so 1000 + 5 = 1005. A bundle of mana only shows no
// message. Each case runs for both sides.
TEST(Bundles, ApplyWithTheHealCapAndTheClamps) {
  struct Case {
    const char* what;
    std::int32_t hit_points;
    Banks mana;
    ResultBundle bundle;
    std::int32_t hit_points_after;
    Banks mana_after;
    const char* message;  // after the side's name; nullptr: none
  };
  const Case cases[] = {
      {"damage", 30, {}, {-4, {}}, 26, {}, " -4 HP"},
      {"exactly the hit points left", 4, {}, {-4, {}}, 0, {}, " -4 HP"},
      {"more than the hit points left", 2, {}, {-5, {}}, 0, {}, " -5 HP"},
      {"healing up to the maximum", 25, {}, {8, {}}, 30, {}, " +8 HP"},
      {"healing below the maximum", 10, {}, {8, {}}, 18, {}, " +8 HP"},
      {"mana never below 0 and without a top",
       30,
       {1, 0, 1000, 0, 5},
       {0, {-3, 2, 5, 0, -5}},
       30,
       {0, 2, 1005, 0, 0},
       nullptr},
  };
  for (const Case& c : cases) {
    for (const Side side : {Side::kPlayer, Side::kCpu}) {
      Battle battle(kQuiet);
      Character& character = side_character(battle.state, side);
      character.hit_points = c.hit_points;
      character.mana = c.mana;
      battle.side(side).bundle = c.bundle;
      apply_bundles(battle.state);
      EXPECT_EQ(character.hit_points, c.hit_points_after) << c.what;
      EXPECT_EQ(character.mana, c.mana_after) << c.what;
      std::vector<std::string> messages;
      if (c.message)
        messages.push_back((side == Side::kCpu ? "cpu: CPU" : "player: PLAYER") +
                           std::string(c.message));
      EXPECT_EQ(battle.view.only(side == Side::kCpu ? "cpu:" : "player:"), messages) << c.what;
      // Both bundles are zeroed after applying, including the side the case left untouched.
      for (const SideState& cleared : battle.state.sides) {
        EXPECT_EQ(cleared.bundle.hit_points, 0);
        EXPECT_EQ(cleared.bundle.mana, Banks{});
      }
    }
  }
}

// Stealth takes the whole -7 at once, however many skulls made it, and its slot is emptied without
// a message. The next bundle, -2, lands in full.
TEST(Bundles, StealthDodgesOneBundlesDamageAndIsGone) {
  Battle battle(kQuiet);
  battle.cpu().statuses[3] = {kStatusStealth, 3, 0, 0};
  battle.side(Side::kCpu).bundle.hit_points = -7;  // several skulls in one step
  apply_bundles(battle.state);
  EXPECT_EQ(battle.cpu().hit_points, 30);
  EXPECT_EQ(battle.cpu().statuses[3].type, 0u);
  EXPECT_TRUE(battle.view.calls.empty());

  battle.side(Side::kCpu).bundle.hit_points = -2;
  apply_bundles(battle.state);
  EXPECT_EQ(battle.cpu().hit_points, 28);
  EXPECT_EQ(battle.view.calls, std::vector<std::string>{"cpu: CPU -2 HP"});
}

// Player bundle {2, 3, 4, 5, 6} is red 2, black 3, blue 4, white 5 and green 6. The log prints hit
// points, red, black, green, blue, white, which gives "-1 2 3 6 4 5".
TEST(Bundles, AreLoggedHitPointsRedBlackGreenBlueWhite) {
  Battle battle(kQuiet);
  // Bank order: red, black, blue, white, green.
  battle.side(Side::kPlayer).bundle = {-1, {2, 3, 4, 5, 6}};
  battle.side(Side::kCpu).bundle = {0, {0, 0, 7, 0, 0}};
  TraceCapture trace;
  apply_bundles(battle.state);
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{"Player result bundle: -1 2 3 6 4 5",
                                                     "Enemy result bundle: 0 0 0 0 7 0"}));
}

// Black 4 + 1 = 5 makes Stealth castable and sets kCanCast, while 5 - 1 = 4 clears it. A -25
// bundle leaves 5 of 30 hit points, shows the careful notice and keeps kNonRefill. In the last
// case the player has no mana and an all-zero bundle, yet kCanCast stays set, so a bundle of the
// CPU's alone does not change the flag.
TEST(Bundles, ThePlayersBundleUpdatesTheCastHintAndTheWarning) {
  struct Case {
    const char* what;
    std::int32_t black_before;
    ResultBundle player, cpu;
    std::uint8_t flags_before, flags_after;
    std::vector<std::string> notices;
  };
  const Case cases[] = {
      {"enough for Stealth", 4, {0, bank(kManaBlack, 1)}, {}, 0, kCanCast, {}},
      {"no longer enough", 5, {0, bank(kManaBlack, -1)}, {}, kCanCast, 0, {}},
      {"low health", 0, {-25, {}}, {}, kNonRefill, kNonRefill, {"notice careful"}},
      {"only the CPU's bundle changes nothing",
       0,
       {},
       {-25, bank(kManaRed, 9)},
       kCanCast,
       kCanCast,
       {}},
  };
  for (const Case& c : cases) {
    Battle battle(kQuiet);
    battle.player.mana[kManaBlack] = c.black_before;
    battle.state.flags = c.flags_before;
    battle.side(Side::kPlayer).bundle = c.player;
    battle.side(Side::kCpu).bundle = c.cpu;
    apply_bundles(battle.state);
    EXPECT_EQ(battle.state.flags, c.flags_after) << c.what;
    EXPECT_EQ(battle.view.only("notice"), c.notices) << c.what;
  }
}

// The player reaches 0, and the CPU, with 3 - 5, is floored at 0. Both deaths are announced, the
// player's first, and the battle stops. The tie banks half of the 25 gold found, rounded down to
// 12.
TEST(Deaths, BothSidesCanDieInOneSettleAndTieTheBattle) {
  Battle battle(kQuiet);
  battle.player.hit_points = 2;
  battle.cpu().hit_points = 3;
  battle.side(Side::kPlayer).bundle.hit_points = -2;
  battle.side(Side::kCpu).bundle.hit_points = -5;
  battle.side(Side::kPlayer).gold_found = 25;
  apply_bundles(battle.state);
  check_deaths(battle.state);
  EXPECT_EQ(battle.view.only("box"),
            (std::vector<std::string>{"box Player has died.", "box Enemy has died."}));
  EXPECT_EQ(battle.state.running, 0);
  tally_battle(battle.state);
  EXPECT_EQ(battle.player.ties, 1u);
  EXPECT_EQ(battle.player.gold, 12u);
}

// One hit point is still alive; nothing is shown and the battle keeps running.
TEST(Deaths, NoneWhileBothStand) {
  Battle battle(kQuiet);
  battle.player.hit_points = 1;
  check_deaths(battle.state);
  EXPECT_TRUE(battle.view.calls.empty());
  EXPECT_EQ(battle.state.running, 1);
}

// A win needs only the CPU at 0 or both standing. In the 10 and 10 case nobody has died, and that
// case still counts as a win. A win banks all 25 found, a loss a tenth rounded down (25 to 2, 9 to
// 0), and a tie half (25 to 12, 1 to 0). The CPU's 1000 found gold is never banked.
TEST(Tally, WinsBankAllTheGoldFoundLossesATenthTiesHalf) {
  struct Case {
    std::int32_t player_hit_points, cpu_hit_points;
    std::uint32_t gold_found;
    std::uint32_t wins, losses, ties, bank;
  };
  const Case cases[] = {
      {10, 0, 25, 1, 0, 0, 125}, {10, 10, 25, 1, 0, 0, 125}, {0, 10, 25, 0, 1, 0, 102},
      {0, 10, 9, 0, 1, 0, 100},  {0, 0, 25, 0, 0, 1, 112},   {0, 0, 1, 0, 0, 1, 100},
  };
  for (const Case& c : cases) {
    Battle battle(kQuiet);
    battle.player.gold = 100;
    battle.player.hit_points = c.player_hit_points;
    battle.cpu().hit_points = c.cpu_hit_points;
    battle.side(Side::kPlayer).gold_found = c.gold_found;
    battle.side(Side::kCpu).gold_found = 1000;  // counted only
    const Outcome outcome = c.wins   ? Outcome::kPlayerWins
                            : c.ties ? Outcome::kTie
                                     : Outcome::kOpponentWins;
    EXPECT_EQ(battle_outcome(battle.state), outcome);
    // gold_earned reports the same amount that tally_battle then adds to the player's gold.
    EXPECT_EQ(gold_earned(battle.state), c.bank - 100) << "what the results screen shows";
    tally_battle(battle.state);
    EXPECT_EQ(battle.player.wins, c.wins);
    EXPECT_EQ(battle.player.losses, c.losses);
    EXPECT_EQ(battle.player.ties, c.ties);
    EXPECT_EQ(battle.player.gold, c.bank) << c.player_hit_points << ' ' << c.cpu_hit_points;
  }
}

TEST(Tally, ResetRestoresThePlayerAndDealsANewBoard) {
  // The seed fixes the board that the reset deals.
  std::srand(4);
  Battle battle(kQuiet);
  battle.player.hit_points = 3;
  battle.player.mana = {7, 7, 7, 7, 7};
  battle.player.statuses[0] = {kStatusStealth, 3, 0, 0};
  // Trinket 210 raises the maximum to 30 + 10 = 40, which the reset fills.
  battle.player.equipped[kTrinket] = 210;  // +10 Endurance
  for (SideState& side : battle.state.sides) {
    side.gold_found = 9;
    side.missed_moves = 2;
  }
  reset_after_battle(battle.state);
  EXPECT_FALSE(battle.state.cpu.has_value());
  for (const SideState& side : battle.state.sides) {
    EXPECT_EQ(side.gold_found, 0u);
    EXPECT_EQ(side.missed_moves, 0);
  }
  EXPECT_EQ(battle.player.statuses[0].type, 0u);
  EXPECT_EQ(battle.player.hit_points, 40);
  EXPECT_EQ(battle.player.mana, Banks{});
  // The dealt board differs from the quiet one and, like every deal, holds no run.
  EXPECT_NE(testing::rows_of(battle.state.board), testing::rows_of(kQuiet));
  EXPECT_FALSE(board_has_match(battle.state.board));
}

}  // namespace
}  // namespace orbrand
