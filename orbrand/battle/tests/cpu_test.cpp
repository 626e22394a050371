/*
 * Tests the CPU opponent's decisions: scoring a cell, building the best-first list of move
 * options, picking among tied options, choosing a swap direction, deciding whether to drink or
 * cast, picking a spell target, walking the on-screen cursor, logging options and creating a
 * random opponent. Each test builds a Battle fixture from board rows with the CPU to move. It then
 * sets only the character fields the rule under test reads, and compares against values worked out
 * by hand or recomputed from the same helpers. Tests that depend on chance reseed the shared
 * generator, replay the draws the code is expected to make, and then reseed again. The function
 * under test therefore sees exactly the same sequence, so any seeding has to happen before the
 * first call that draws.
 */
#include "orbrand/battle/cpu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "orbrand/battle/items.h"
#include "orbrand/battle/matching.h"
#include "orbrand/battle/tests/battle_fixtures.h"
#include "orbrand/media/random/random.h"

namespace orbrand {
namespace {

using testing::Battle;
using testing::kQuiet;
using testing::quiet_with;
using testing::RecordingView;
using testing::Rows;
using testing::seed_where;
using testing::TraceCapture;

// Class ids.
constexpr std::uint32_t kKnave = 1;      // black
constexpr std::uint32_t kGladiator = 2;  // white
constexpr std::uint32_t kDruid = 5;      // green
constexpr std::uint32_t kDragon = 8;     // red
constexpr std::uint32_t kNoClass = 42;   // as a damaged saved game may hold

// Spell ids.
constexpr std::uint32_t kStealth = 1;
constexpr std::uint32_t kBackstab = 2;
constexpr std::uint32_t kArrow = 5;
constexpr std::uint32_t kBrambles = 8;
constexpr std::uint32_t kFireBreath = 9;

// An option list as one line per entry, to compare whole lists.
template <typename OptionList>
std::vector<std::string> listed(const OptionList& options) {
  // Comparing text lines instead of MoveOption values gives a readable diff of both whole lists on
  // failure. Each line holds the cell, the direction bits as a plain number and the score.
  std::vector<std::string> lines;
  for (const MoveOption& option : options) {
    lines.push_back(std::to_string(option.x) + ',' + std::to_string(option.y) + " directions " +
                    std::to_string(option.directions) + " score " + std::to_string(option.score));
  }
  return lines;
}

// The first seed whose first draw of random(100) is `draw`.
unsigned seed_drawing(int draw) {
  // Callers pass the returned seed to seed_random_numbers, so that the code under test makes
  // exactly this draw first.
  return seed_where([draw] { return random_number(100) == draw; });
}

// Read together, the expectations give these rules. A run of three scores 6 and a run of four
// scores 8. Standard scoring adds 2 when the piece is the CPU's colour and 1 when it is the
// player's, so both give 9. Dragon scoring adds 3 and 1 instead, and 2 for treasure. A class
// missing from the table adds nothing, and a cell with no move scores 0.
TEST(CpuScoring, TwiceTheRunLengthPlusWhatEachRuleAddsForThePiece) {
  struct Case {
    const char* what;
    Rows rows;
    int x, y;
    std::uint32_t cpu_class, player_class;
    std::uint32_t standard, dragon;
  };
  // Most cases score the piece at (3, 0), which makes a run of three moving left.
  const Case cases[] = {
      {"a ring is nobody's colour", quiet_with({"OOBOKBWK"}), 3, 0, kGladiator, kGladiator, 6, 6},
      {"the CPU's colour", quiet_with({"WWBWKBWK"}), 3, 0, kGladiator, kDruid, 8, 9},
      {"the player's colour", quiet_with({"WWBWKBWK"}), 3, 0, kKnave, kGladiator, 7, 7},
      {"both sides' colour", quiet_with({"WWBWKBWK"}), 3, 0, kGladiator, kGladiator, 9, 10},
      {"the dragon's red", quiet_with({"RRBRKBWK"}), 3, 0, kDragon, kKnave, 8, 9},
      {"treasure", quiet_with({"RRKTKBWK"}), 3, 0, kDragon, kKnave, 6, 8},
      {"a run of four", quiet_with({"RRBRKBWK", "KBRKBWKB"}), 2, 1, kKnave, kKnave, 8, 8},
      {"a class outside the table prefers nothing", quiet_with({"WWBWKBWK"}), 3, 0, kNoClass,
       kNoClass, 6, 6},
      {"a piece without a move", kQuiet, 0, 0, kGladiator, kGladiator, 0, 0},
  };
  for (const Case& c : cases) {
    // Both class ids are overwritten after the fixture is built, because the colour bonuses depend
    // on which class each side plays.
    Battle battle(c.rows, Side::kCpu);
    battle.cpu().class_id = c.cpu_class;
    battle.player.class_id = c.player_class;
    EXPECT_EQ(score_cell_standard(battle.state, c.x, c.y), c.standard) << c.what;
    EXPECT_EQ(score_cell_dragon(battle.state, c.x, c.y), c.dragon) << c.what;
  }
}

TEST(CpuScoring, SkullsCountByTemperamentAndThePlayersHealth) {
  struct Case {
    Temperament temperament;
    std::int32_t player_hit_points;  // of 30
    std::uint32_t score;
  };
  // With a base of 6 for the run of three, a Maniac adds 4 while the player is below 20 of 30 hit
  // points, 2 from 20 to 29, and nothing at full health. A Mean CPU adds 2 at 19, 1 at 25 and
  // nothing at 30. A Pushover never adds anything. Both scorers agree on every row.
  const Case cases[] = {
      {kManiac, 19, 10}, {kManiac, 20, 8},   {kManiac, 25, 8},   {kManiac, 29, 8},
      {kManiac, 30, 6},  {kMean, 19, 8},     {kMean, 25, 7},     {kMean, 30, 6},
      {kPushover, 1, 6}, {kPushover, 25, 6}, {kPushover, 30, 6},
  };
  for (const Case& c : cases) {
    // This is the same board as the option test further down, where the piece at (3,0) completes a
    // run of three skulls.
    Battle battle(quiet_with({"XXBXKBWK"}), Side::kCpu);
    battle.cpu().temperament = c.temperament;
    battle.player.hit_points = c.player_hit_points;
    const std::string what =
        std::string(kTemperamentNames[c.temperament]) + ' ' + std::to_string(c.player_hit_points);
    EXPECT_EQ(score_cell_standard(battle.state, 3, 0), c.score) << what;
    EXPECT_EQ(score_cell_dragon(battle.state, 3, 0), c.score) << what;
  }
}

// Some cells of a dealt board turned into treasure or holes, as play leaves
// them.
Board dealt_board(unsigned seed) {
  // Seeding before board_new makes both the dealt cells and the extra draws below repeat for each
  // seed, so a failure can be reproduced from the seed alone.
  seed_random_numbers(seed);
  Board board = board_new(kBoardSize, kBoardSize).value();
  // Only odd seeds get changed cells, so the 40 boards cover both untouched deals and deals with
  // treasure and holes.
  if (seed % 2 == 1) {
    for (int cell = 0; cell < 4; ++cell) {
      // Even loop indices become holes and odd ones treasure. The same index can be drawn twice,
      // so fewer than four cells may end up changed.
      board.cells[static_cast<std::size_t>(random_number(kMaxCells))] =
          cell % 2 ? piece::kTreasure : piece::kEmpty;
    }
  }
  return board;
}

TEST(CpuScoring, EveryCellWithAMoveScoresAtLeastSixAndEveryOtherNothing) {
  // The loop varies every input the scorers read: temperament through seed % 3, dragon class on
  // every fourth seed, and player health from 0 to 30 through seed % 31.
  for (unsigned seed = 1; seed <= 40; ++seed) {
    Battle battle(kQuiet, Side::kCpu);
    battle.state.board = dealt_board(seed);
    battle.cpu().temperament = static_cast<std::uint8_t>(seed % 3);
    battle.cpu().class_id = seed % 4 == 0 ? kDragon : kKnave;
    battle.player.hit_points = static_cast<std::int32_t>(seed % 31);
    for (int y = 0; y < kBoardSize; ++y) {
      for (int x = 0; x < kBoardSize; ++x) {
        // A nonzero mask from move_mask is taken as the truth about whether the cell can move. The
        // shortest run of three, doubled, gives the floor of 6.
        const bool movable = move_mask(battle.state.board, x, y).mask != 0;
        for (const std::uint32_t score :
             {score_cell_standard(battle.state, x, y), score_cell_dragon(battle.state, x, y)}) {
          if (movable) {
            EXPECT_GE(score, 6u) << seed << ": " << x << ',' << y;
          } else {
            EXPECT_EQ(score, 0u) << seed << ": " << x << ',' << y;
          }
        }
      }
    }
  }
}

// build_options is expected to fill the fixed-size list with movable cells sorted by score,
// highest first. Equal scores keep reading order, rows top to bottom and each row left to right,
// so (2,0) comes before (3,0). Every unused entry is left zeroed.
TEST(CpuOptions, AreTheMovableCellsBestFirstEqualScoresInReadingOrder) {
  struct Case {
    const char* what;
    Temperament temperament;
    std::vector<MoveOption> options;  // the rest unused
  };
  // The skull moves left, the blue right, into the same run of three.
  const Case cases[] = {
      {"the skull first", kManiac, {{3, 0, kMoveLeft, 10}, {2, 0, kMoveRight, 6}}},
      {"equal scores", kPushover, {{2, 0, kMoveRight, 6}, {3, 0, kMoveLeft, 6}}},
  };
  for (const Case& c : cases) {
    Battle battle(quiet_with({"XXBXKBWK"}), Side::kCpu);
    battle.cpu().temperament = c.temperament;
    // At 19 hit points a Maniac's skull scores 10 against the blue piece's 6. A Pushover scores
    // both at 6, which leaves reading order to decide.
    battle.player.hit_points = 19;
    // Stale entries are planted in the list so the comparison proves that build_options clears
    // every entry it does not use.
    battle.state.move_options.fill({1, 1, kMoveUp, 99});  // left from an earlier turn
    build_options(battle.state);
    std::vector<MoveOption> expected = c.options;
    // Resizing pads the expected list with zeroed options up to the full list size.
    expected.resize(battle.state.move_options.size());
    EXPECT_EQ(listed(battle.state.move_options), listed(expected)) << c.what;
  }
}

// The expected list is rebuilt independently from the public scorers. Each cell with a nonzero
// score becomes an entry, and a stable sort by score only keeps reading order among equal scores.
// Truncation to ten then leaves the list that build_options must produce. The dragon class uses
// dragon scoring, and both the knave and an unknown class use standard scoring.
TEST(CpuOptions, KeepTheTenBestOfADealtBoardInTheOrderTheyWereFound) {
  int lists_cut = 0;  // boards with more than ten options
  for (unsigned seed = 1; seed <= 40; ++seed) {
    for (const std::uint32_t cpu_class : {kKnave, kDragon, kNoClass}) {
      Battle battle(kQuiet, Side::kCpu);
      battle.state.board = dealt_board(seed);
      battle.cpu().class_id = cpu_class;
      battle.cpu().temperament = kManiac;
      battle.player.hit_points = 25;

      std::vector<MoveOption> expected;
      for (int y = 0; y < kBoardSize; ++y) {
        for (int x = 0; x < kBoardSize; ++x) {
          const std::uint32_t score = cpu_class == kDragon
                                          ? score_cell_dragon(battle.state, x, y)
                                          : score_cell_standard(battle.state, x, y);
          if (score == 0) continue;
          expected.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                              move_mask(battle.state.board, x, y).mask, score});
        }
      }
      // A stable sort is required here, because an unstable sort could reorder equal scores and
      // break the reading-order tie rule.
      std::stable_sort(expected.begin(), expected.end(),
                       [](const MoveOption& a, const MoveOption& b) { return a.score > b.score; });
      if (expected.size() > 10) ++lists_cut;
      // When fewer than ten cells score, resizing pads with zeroed entries, which matches the
      // cleared tail of the real list.
      expected.resize(10);

      build_options(battle.state);
      EXPECT_EQ(listed(battle.state.move_options), listed(expected))
          << seed << " class " << cpu_class;
    }
  }
  // This check fails if no board had more than ten options, which guarantees that the cut to ten
  // was actually exercised.
  EXPECT_GT(lists_cut, 0);
}

// On a board with no move every score stays 0, and pick_option then returns index 0. That entry
// has no direction bits, so swap_direction yields nothing, and a caller checking the optional
// makes no swap.
TEST(CpuOptions, ABoardWithoutMovesLeavesTheListEmptyAndTheCpuWithoutAMove) {
  Battle battle(kQuiet, Side::kCpu);
  build_options(battle.state);
  for (const MoveOption& option : battle.state.move_options) EXPECT_EQ(option.score, 0u);
  const std::size_t picked = pick_option(battle.state);
  EXPECT_EQ(picked, 0u);
  EXPECT_EQ(swap_direction(battle.state.move_options[picked].directions), std::nullopt);
}

// Only the leading run of entries equal to the best score is eligible. In "three best", index 4
// also holds 9 but follows a 7, so it must never be picked. Each eligible index must land within
// 20% of an even share: 3000 / 3 = 1000 picks, so between 800 and 1200.
TEST(CpuPicking, IsUniformAmongTheLeadingEqualScores) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> scores;
    std::size_t ties;
  };
  const Case cases[] = {
      {"one best", {9, 7, 7, 7}, 1},
      {"three best", {9, 9, 9, 7, 9}, 3},
      {"ten equal", std::vector<std::uint32_t>(10, 6), 10},
  };
  constexpr int kPicks = 3000;
  // The generator is seeded once for all cases, so the counts are the same on every run.
  seed_random_numbers(11);
  for (const Case& c : cases) {
    Battle battle(kQuiet, Side::kCpu);
    for (std::size_t index = 0; index < c.scores.size(); ++index) {
      battle.state.move_options[index].score = c.scores[index];
    }
    // Ten counters, one for each entry of the option list, which holds at most ten options.
    std::vector<int> counts(10);
    for (int pick = 0; pick < kPicks; ++pick) ++counts[pick_option(battle.state)];
    for (std::size_t index = 0; index < counts.size(); ++index) {
      if (index < c.ties) {
        const int share = kPicks / static_cast<int>(c.ties);
        EXPECT_GT(counts[index], share * 8 / 10) << c.what << ' ' << index;
        EXPECT_LT(counts[index], share * 12 / 10) << c.what << ' ' << index;
      } else {
        EXPECT_EQ(counts[index], 0) << c.what << ' ' << index;
      }
    }
  }
}

// swap_direction takes the first set bit in the fixed order left, right, up, down. It returns that
// bit with its step, where up is dy = -1, so y grows downward. An empty mask gives nothing.
TEST(CpuPicking, TheSwapGoesLeftThenRightThenUpThenDown) {
  struct Case {
    std::uint8_t directions;
    int dx, dy;
  };
  const Case cases[] = {
      {kMoveLeft, -1, 0},
      {kMoveRight, 1, 0},
      {kMoveUp, 0, -1},
      {kMoveDown, 0, 1},
      {kMoveLeft | kMoveRight | kMoveUp | kMoveDown, -1, 0},
      {kMoveRight | kMoveDown, 1, 0},
      {kMoveUp | kMoveDown, 0, -1},
  };
  for (const Case& c : cases) {
    const auto direction = swap_direction(c.directions);
    ASSERT_TRUE(direction.has_value()) << int{c.directions};
    EXPECT_EQ(direction->bit & c.directions, direction->bit);
    EXPECT_EQ(direction->dx, c.dx) << int{c.directions};
    EXPECT_EQ(direction->dy, c.dy) << int{c.directions};
  }
  EXPECT_EQ(swap_direction(0), std::nullopt);
}

// The CPU drinks a potion when its health is strictly below half its maximum, rounded down. At a
// maximum of 30, 14 drinks and 15 does not. The shield raises the maximum to 33, whose half is 16,
// so 15 drinks and 16 does not. Drinking returns 0, removes the first potion, queues 8 hit points
// in the CPU's bundle and shows a message. Otherwise, with six black mana and a draw that casts,
// the test expects spell 10.
TEST(CpuCasting, BelowHalfHealthAPotionComesFirstAndNothingIsCast) {
  using Backpack = std::array<std::uint32_t, kBackpackSlots>;
  struct Case {
    const char* what;
    std::uint32_t offhand;  // 10: a shield for 3 more hit points
    std::int32_t hit_points;
    Backpack backpack, backpack_after;
    bool drinks;
  };
  const Case cases[] = {
      {"below half", 0, 14, {30, 190, 190}, {30, 190}, true},
      {"at half", 0, 15, {30, 190, 190}, {30, 190, 190}, false},
      {"below half of an odd maximum", 10, 15, {190}, {}, true},
      {"at half of an odd maximum, rounded down", 10, 16, {190}, {190}, false},
      {"without a potion", 0, 3, {30, 10}, {30, 10}, false},
  };
  for (const Case& c : cases) {
    Battle battle(kQuiet, Side::kCpu);
    Character& cpu = battle.cpu();  // a Skelly, who knows Undead Will
    cpu.equipped[kOffhand] = c.offhand;
    // Recomputing after changing the offhand is what brings the shield's 3 hit points into the
    // maximum that the half-health check uses.
    recompute(cpu);
    cpu.mana[kManaBlack] = 6;
    cpu.hit_points = c.hit_points;
    cpu.backpack = c.backpack;
    // A draw of 0 is within the casting threshold of every temperament.
    seed_random_numbers(seed_drawing(0));  // a draw that casts
    TraceCapture trace;
    EXPECT_EQ(decide_cast(battle.state), c.drinks ? 0u : 10u) << c.what;
    EXPECT_EQ(cpu.backpack, c.backpack_after) << c.what;
    EXPECT_EQ(battle.side(Side::kCpu).bundle.hit_points, c.drinks ? 8 : 0) << c.what;
    EXPECT_EQ(battle.view.calls,
              c.drinks ? std::vector<std::string>{"cpu: CPU consumes Potion of Healing 1!"}
                       : std::vector<std::string>{})
        << c.what;
    // The trace stays empty only when drinking, which shows that the casting branch, which always
    // logs, is not reached in that case.
    EXPECT_EQ(trace.lines().empty(), c.drinks) << c.what;
  }
}

// Drinking does not end the CPU's turn. It still picks and makes a move, and the queued heal of 8
// is applied only when the board settles, bringing 10 up to 18.
TEST(CpuCasting, AfterDrinkingTheCpuStillMovesAndTheHealLandsAtTheSettle) {
  Battle battle(quiet_with({"XXBXKBWK"}), Side::kCpu);
  battle.cpu().hit_points = 10;
  battle.cpu().backpack = {190};
  battle.cpu().mana[kManaBlack] = 6;
  EXPECT_EQ(decide_cast(battle.state), 0u);
  build_options(battle.state);
  const MoveOption& option = battle.state.move_options[pick_option(battle.state)];
  const auto direction = swap_direction(option.directions);
  ASSERT_TRUE(direction.has_value());
  ASSERT_TRUE(try_swap(battle.state, option.x, option.y, direction->dx, direction->dy));
  // try_swap alone leaves the queued heal unapplied.
  EXPECT_EQ(battle.cpu().hit_points, 10);
  settle_board(battle.state);
  EXPECT_EQ(battle.cpu().hit_points, 18);
  EXPECT_EQ(battle.player.hit_points, 27);  // the skulls of the move
}

// Undead Will needs 6 black mana and the CPU has only 5, so no spell can be cast. decide_cast must
// return 0, log that it can't cast, and draw no random number.
TEST(CpuCasting, WithoutAnySpellToCastNothingIsDrawn) {
  Battle battle(kQuiet, Side::kCpu);
  battle.cpu().mana[kManaBlack] = 5;  // Undead Will costs 6
  battle.cpu().temperament = kManiac;
  seed_random_numbers(5);
  const int first_draw = random_number(100);
  seed_random_numbers(5);
  TraceCapture trace;
  EXPECT_EQ(decide_cast(battle.state), 0u);
  EXPECT_EQ(trace.lines(), std::vector<std::string>{"  ***** Enemy can't cast yet"});
  // After reseeding, the next draw still equals the first draw of the seed, which proves
  // decide_cast consumed nothing from the generator.
  EXPECT_EQ(random_number(100), first_draw);
}

// The CPU casts when the draw is at or below its temperament's threshold: 40 for a Pushover, 60
// for Mean and 80 for a Maniac. Six white mana and the one spell Arrow make casting possible in
// every case.
TEST(CpuCasting, TheChanceToCastGrowsWithTheTemperament) {
  struct Case {
    Temperament temperament;
    int draw;  // of random(100)
    bool casts;
  };
  const Case cases[] = {
      {kPushover, 0, true}, {kPushover, 40, true}, {kPushover, 41, false}, {kMean, 60, true},
      {kMean, 61, false},   {kManiac, 80, true},   {kManiac, 81, false},   {kManiac, 99, false},
  };
  for (const Case& c : cases) {
    Battle battle(kQuiet, Side::kCpu);
    battle.cpu().spells = {kArrow};
    battle.cpu().mana[kManaWhite] = 6;
    battle.cpu().temperament = c.temperament;
    seed_random_numbers(seed_drawing(c.draw));
    TraceCapture trace;
    const std::string what =
        std::string(kTemperamentNames[c.temperament]) + ' ' + std::to_string(c.draw);
    EXPECT_EQ(decide_cast(battle.state), c.casts ? kArrow : 0u) << what;
    std::vector<std::string> lines = {"  ***** Enemy CAN cast yet"};
    if (!c.casts) lines.push_back("     ** Enemy decides not to cast.");
    EXPECT_EQ(trace.lines(), lines) << what;
  }
}

// The expected spell is rebuilt from the same draws. A Maniac first decides to cast with
// random(100) <= 80, then takes index random(3) among the three castable spells, in the order they
// appear in the spell list.
TEST(CpuCasting, PicksTheKthCastableSpellInTheOrderItKnowsThem) {
  // Backstab needs stealth, 77 is no spell, Brambles stands after the end of
  // the list: Stealth, Arrow and Fire breath can be cast.
  const std::vector<std::uint32_t> castable = {kStealth, kArrow, kFireBreath};
  std::set<std::uint32_t> cast;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    Battle battle(kQuiet, Side::kCpu);
    Character& cpu = battle.cpu();
    cpu.spells = {kStealth, kBackstab, 77, kArrow, kFireBreath, 0, kBrambles};
    cpu.mana = {4, 10, 0, 6, 10};  // red, black, blue, white, green
    cpu.temperament = kManiac;
    seed_random_numbers(seed);
    const bool casts = random_number(100) <= 80;
    const std::uint32_t expected = casts ? castable[static_cast<std::size_t>(random_number(3))] : 0;
    seed_random_numbers(seed);
    const std::uint32_t spell = decide_cast(battle.state);
    EXPECT_EQ(spell, expected) << seed;
    if (spell != 0) cast.insert(spell);
  }
  // Over 200 seeds every castable spell must be chosen at least once, and no other spell may ever
  // be chosen.
  EXPECT_EQ(cast, std::set<std::uint32_t>(castable.begin(), castable.end()));
}

// The target is the first skull in reading order, rows top to bottom and each row left to right. A
// skull anywhere in a higher row therefore beats one earlier in a lower row, and the very last
// cell is also reachable.
TEST(CpuTarget, IsTheFirstSkullInReadingOrder) {
  struct Case {
    const char* what;
    Rows rows;
    int x, y;
  };
  const Case cases[] = {
      {"in the top row", quiet_with({"WKBWKBXK", "XBWKBWKB"}), 6, 0},
      {"further down", quiet_with({"WKBWKBWK", "KBWKBWKB", "BWKXWKBX", "XKBWKBWK"}), 3, 2},
      {"in the last cell",
       [] {
         Rows rows = kQuiet;
         rows[7] = "KBWKBWKX";
         return rows;
       }(),
       7, 7},
  };
  for (const Case& c : cases) {
    Battle battle(c.rows, Side::kCpu);
    const Cell target = pick_spell_target(battle.state);
    EXPECT_EQ(target.x, c.x) << c.what;
    EXPECT_EQ(target.y, c.y) << c.what;
  }
}

// With no skull on the board, the target is drawn as random x and then random y, each below
// kBoardSize. The test replays those two draws. More than 32 distinct targets over 200 seeds show
// that the result really spreads over the board.
TEST(CpuTarget, WithoutSkullsIsARandomCell) {
  std::set<std::pair<int, int>> targets;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    seed_random_numbers(seed);
    const int x = random_number(kBoardSize);
    const int y = random_number(kBoardSize);
    Battle battle(kQuiet, Side::kCpu);
    seed_random_numbers(seed);
    const Cell target = pick_spell_target(battle.state);
    EXPECT_EQ(target.x, x) << seed;
    EXPECT_EQ(target.y, y) << seed;
    targets.insert({target.x, target.y});
  }
  EXPECT_GT(targets.size(), 32u);
}

// A recording view that also notes where the CPU's cursor stands at each
// redraw.
class CursorView : public RecordingView {
 public:
  explicit CursorView(const BattleState& state) : state_(state) {}
  std::vector<std::pair<int, int>> cursor_at_redraws;

  void redraw() override {
    RecordingView::redraw();
    cursor_at_redraws.emplace_back(state_.cpu_cursor_x, state_.cpu_cursor_y);
  }

 private:
  const BattleState& state_;
};

// walk_cursor moves the cursor one cell at a time, first along the row to the target x and then
// along the column to the target y. It redraws at the start, after each step, and once more at the
// end. From (1,5) to (3,2) that is 2 + 3 steps, so 7 redraws. Only the first redraw is followed by
// a wait of 100, and every later one by a wait of 10.
TEST(CpuCursor, WalksAlongTheRowThenTheColumnShowingEveryStep) {
  struct Case {
    const char* what;
    std::uint8_t from_x, from_y, to_x, to_y;
    std::vector<std::pair<int, int>> steps;  // where each redraw sees the cursor
  };
  const Case cases[] = {
      {"right, then up", 1, 5, 3, 2, {{1, 5}, {2, 5}, {3, 5}, {3, 4}, {3, 3}, {3, 2}, {3, 2}}},
      {"left, then down", 7, 0, 5, 2, {{7, 0}, {6, 0}, {5, 0}, {5, 1}, {5, 2}, {5, 2}}},
      {"already there", 4, 4, 4, 4, {{4, 4}, {4, 4}}},
  };
  for (const Case& c : cases) {
    Battle battle(kQuiet, Side::kCpu);
    CursorView view(battle.state);
    // Pointing the state at this view is what routes walk_cursor's redraws and waits into the
    // recording.
    battle.state.view = &view;
    battle.state.cpu_cursor_x = c.from_x;
    battle.state.cpu_cursor_y = c.from_y;
    // Only the option's cell matters to the walk; its directions and score are ignored.
    walk_cursor(battle.state, {c.to_x, c.to_y, kMoveLeft, 6});
    EXPECT_EQ(view.cursor_at_redraws, c.steps) << c.what;
    std::vector<std::string> calls = {"redraw", "wait 100"};
    for (std::size_t step = 1; step < c.steps.size(); ++step) {
      calls.insert(calls.end(), {"redraw", "wait 10"});
    }
    EXPECT_EQ(view.calls, calls) << c.what;
    EXPECT_EQ(battle.state.cpu_cursor_x, c.to_x) << c.what;
    EXPECT_EQ(battle.state.cpu_cursor_y, c.to_y) << c.what;
  }
}

// Only the three entries with a score are printed, each with its index, cell, direction letters
// and score. The letters always appear in the order L, R, U, D, whatever bits were set, so up plus
// right prints as RU.
TEST(CpuLog, PrintOptionsWritesEveryUsedEntryWithItsDirections) {
  Battle battle(kQuiet, Side::kCpu);
  auto& options = battle.state.move_options;
  options[0] = {3, 4, kMoveLeft | kMoveDown, 9};
  options[1] = {0, 7, kMoveUp | kMoveRight, 6};
  options[2] = {7, 0, kMoveDown | kMoveUp | kMoveRight | kMoveLeft, 12};
  TraceCapture trace;
  print_options(battle.state);
  EXPECT_EQ(trace.lines(),
            (std::vector<std::string>{"moveopt 0: (3,4) LD 9", "moveopt 1: (0,7) RU 6",
                                      "moveopt 2: (7,0) LRUD 12"}));
}

// The expected opponent is rebuilt by replaying the draws in the order make_opponent makes them:
// class from random(6), name from random(25), temperament from random(3), and then the gear deal.
// That is why `geared` is dealt right after those three draws. Over 60 seeds every class and every
// temperament must appear.
TEST(Opponent, HasARandomClassNameTemperamentAndGear) {
  std::set<std::uint32_t> classes;
  std::set<std::uint8_t> temperaments;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    seed_random_numbers(seed);
    const CharacterClass& character_class = kClasses[static_cast<std::size_t>(random_number(6))];
    const std::string_view name = kOpponentNames[static_cast<std::size_t>(random_number(25))];
    const auto temperament = static_cast<std::uint8_t>(random_number(3));
    Character geared = character_new("", 1);
    deal_cpu_gear(geared);

    seed_random_numbers(seed);
    TraceCapture trace;
    const Character cpu = make_opponent();
    EXPECT_EQ(trace.lines(), std::vector<std::string>{
                                 "Enemy chose '" + std::string(character_class.name) + "' class"});
    EXPECT_EQ(cpu.class_id, character_class.id) << seed;
    EXPECT_EQ(cpu.name, name) << seed;
    EXPECT_EQ(cpu.level, 1) << seed;
    EXPECT_EQ(cpu.spells[0], character_class.spells[0]) << seed;
    EXPECT_EQ(cpu.temperament, temperament) << seed;
    EXPECT_EQ(cpu.equipped, geared.equipped) << seed;
    EXPECT_EQ(cpu.backpack, geared.backpack) << seed;
    classes.insert(cpu.class_id);
    temperaments.insert(cpu.temperament);
  }
  EXPECT_EQ(classes.size(), kClasses.size());
  EXPECT_EQ(temperaments, (std::set<std::uint8_t>{kPushover, kMean, kManiac}));
}

TEST(Opponent, NamesAndTemperaments) {
  // These spot checks of the fixed name list, plus the set size of 25, show that the list has no
  // duplicate names.
  EXPECT_EQ(kOpponentNames.front(), "Jucifer");
  EXPECT_EQ(kOpponentNames[13], "Phlegm Fatale");
  EXPECT_EQ(kOpponentNames[16], "Pete The Lepper");
  EXPECT_EQ(kOpponentNames[17], "sn00p");
  EXPECT_EQ(kOpponentNames.back(), "Pawnbroker");
  EXPECT_EQ(std::set<std::string_view>(kOpponentNames.begin(), kOpponentNames.end()).size(), 25u);
  // Temperament names are indexed by the Temperament value, which makes Pushover 0, Mean 1 and
  // Maniac 2.
  EXPECT_EQ(std::vector<std::string_view>(kTemperamentNames.begin(), kTemperamentNames.end()),
            (std::vector<std::string_view>{"Pushover", "Mean", "Maniac"}));
}

}  // namespace
}  // namespace orbrand
