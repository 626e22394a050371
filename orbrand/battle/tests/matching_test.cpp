/*
 * Tests how the battle board resolves runs, settles cascades, accepts or undoes swaps, recovers
 * from boards without moves and places treasure. Each test builds a Battle fixture from row
 * strings and then checks the resulting rows, the view calls the fixture records and the trace
 * lines it captures. Tests that refill the board or place treasure call std::srand first, because
 * those steps draw random numbers and a fixed seed makes the outcome repeat. Most tests are tables
 * of cases, and each expectation streams its case's label so a failure names the case.
 */
#include "orbrand/battle/matching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "orbrand/battle/tests/battle_fixtures.h"

namespace orbrand {
namespace {

using testing::Battle;
using testing::kQuiet;
using testing::quiet_with;
using testing::Rows;
using testing::rows_of;
using testing::TraceCapture;

// Counts the cells of one piece kind over the whole board, such as holes (piece::kEmpty) or
// treasures.
int count_cells(const Board& board, std::int32_t kind) {
  return static_cast<int>(std::count(board.cells.begin(), board.cells.end(), kind));
}

// Matches on a prefix only, so "=== MATCH " also counts the "=== MATCH SERIES" lines; the settling
// test subtracts those lines for this reason.
int count_lines(const std::vector<std::string>& lines, std::string_view start) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.starts_with(start);
  }));
}

// Columns of R R G G G R and W W B B B W side by side: clearing each column's
// run of three drops the two pieces above it onto the sixth, which makes a new
// run. Sixteen runs in all, in one settle.
constexpr Rows kCascade = {
    "RWRWRWRW", "RWRWRWRW", "GBGBGBGB", "GBGBGBGB", "GBGBGBGB", "RWRWRWRW", "KOKOKOKO", "OKOKOKOK",
};

// In case T, row 0's RRR crosses column 1's four R; after the row is cleared, column 1 still has R
// at rows 1 to 3, so a run is left. In case L, column 0 keeps only two R and no run is left.
TEST(Resolving, ClearsTheRowOfACrossingFirstAndTheColumnOnlyIfItStillRuns) {
  struct Case {
    const char* what;
    Rows before;
    Rows after;
    bool run_left;
  };
  const Case cases[] = {
      {"T: the column below still holds three",
       quiet_with({"RRRWKBWK", "KRWKBWKB", "BRKBWKBW", "WRBWKBWK"}),
       quiet_with({"...WKBWK", "KRWKBWKB", "BRKBWKBW", "WRBWKBWK"}), true},
      {"L: two are left of the column", quiet_with({"RRRWKBWK", "RBWKBWKB", "RWKBWKBW"}),
       quiet_with({"...WKBWK", "RBWKBWKB", "RWKBWKBW"}), false},
  };
  // Each case gets a fresh Battle, so nothing carries over from one case to the next.
  for (const Case& c : cases) {
    Battle battle(c.before);
    resolve_first_match(battle.state);
    EXPECT_EQ(rows_of(battle.state.board), rows_of(c.after)) << c.what;
    EXPECT_EQ(board_has_match(battle.state.board), c.run_left) << c.what;
  }
}

// Each cleared cell pulls everything above it in its column down by one and leaves a hole at the
// top. For example, three G at rows 3 to 5 of column 0 move rows 0 to 2 down to rows 3 to 5 and
// leave three holes.
TEST(Resolving, WithoutRefillHolesGatherAtTheTopOfTheColumns) {
  struct Case {
    const char* what;
    Rows before;
    Rows after;
  };
  // In the third case, the holes already in rows 0 and 1 move down with the pieces. Column 0 goes
  // from ". K B G" to ". . K B".
  const Case cases[] = {
      {"a column in the middle",
       quiet_with({"WKBWKBWK", "KBWKBWKB", "BWKBWKBW", "GKBWKBWK", "GBWKBWKB", "GWKBWKBW"}),
       quiet_with({".KBWKBWK", ".BWKBWKB", ".WKBWKBW", "WKBWKBWK", "KBWKBWKB", "BWKBWKBW"})},
      {"a row in the middle", quiet_with({"WKBWKBWK", "KBWKBWKB", "BWKBWKBW", "GGGWKBWK"}),
       quiet_with({"...WKBWK", "WKBKBWKB", "KBWBWKBW", "BWKWKBWK"})},
      {"holes fall like pieces", quiet_with({"..BWKBWK", "K.WKBWKB", "BWKBWKBW", "GGGWKBWK"}),
       quiet_with({"...WKBWK", "..BKBWKB", "K.WBWKBW", "BWKWKBWK"})},
  };
  for (const Case& c : cases) {
    Battle battle(c.before);
    resolve_first_match(battle.state);
    EXPECT_EQ(rows_of(battle.state.board), rows_of(c.after)) << c.what;
  }
}

// A treasure fills a gap in a run or extends it, and the reported start is the first treasure
// cell. In ".TTRRBWK" the run begins at column 1 and has length 4, but only the two R give red
// mana.
TEST(Resolving, TreasureJoinsTheRunAndIsCountedFromTheFirstTreasure) {
  struct Case {
    Rows rows;
    const char* match_line;
    std::int32_t red;  // for the CPU, which gets nothing from treasure
  };
  const Case cases[] = {
      {quiet_with({"RTRWKBWK"}), "=== MATCH 0,0 of length 3===", 2},
      {quiet_with({"TTRWKBWK"}), "=== MATCH 0,0 of length 3===", 1},
      {quiet_with({".TTRRBWK"}), "=== MATCH 1,0 of length 4===", 2},
      {quiet_with({"TKBWKBWK", "RBWKBWKB", "RWKBWKBW"}), "=== MATCH 0,0 of length 3===", 2},
  };
  for (const Case& c : cases) {
    // The CPU takes the turn so that only red pieces, not treasure, bring anything.
    Battle battle(c.rows, Side::kCpu);
    TraceCapture trace;
    resolve_first_match(battle.state);
    const auto lines = trace.lines();
    EXPECT_EQ(count_lines(lines, c.match_line), 1) << c.match_line;
    EXPECT_EQ(battle.side(Side::kCpu).bundle.mana[kManaRed], c.red) << c.match_line;
    // One trace line is written per red mana point, so the line count equals the red total.
    EXPECT_EQ(count_lines(lines, "  Enemy got red mana"), c.red);
  }
}

// A run of four or five adds one missed move to the opponent, but never beyond 5. At the cap, a
// "can't miss any more moves" line replaces the free-move line. A run of six still adds a move,
// but gives no notice.
TEST(Resolving, RunsOfFourAndFiveCostTheOpponentAMoveUpToFive) {
  struct Case {
    const char* row;
    Side turn;
    std::uint8_t missed_before, missed_after;
    const char* free_move_line;  // nullptr: none
    const char* notice;          // nullptr: none
  };
  const Case cases[] = {
      {"RRRWKBWK", Side::kPlayer, 0, 0, nullptr, nullptr},
      {"RRRRKBWK", Side::kPlayer, 0, 1, "  Player gets free move", "notice four-in-a-row"},
      {"RRRRKBWK", Side::kCpu, 4, 5, "  Enemy gets free move", "notice four-in-a-row"},
      {"RRRRKBWK", Side::kPlayer, 5, 5, "  ** Enemy can't miss any more moves!",
       "notice four-in-a-row"},
      {"RRRRRBWK", Side::kCpu, 5, 5, "  ** Player can't miss any more moves!",
       "notice five-in-a-row"},
      {"RRRRRRWK", Side::kCpu, 2, 3, "  Enemy gets free move", nullptr},
  };
  for (const Case& c : cases) {
    Battle battle(quiet_with({c.row}), c.turn);
    // Sets the opponent's starting count to test both the increment and the cap at 5.
    battle.side(opponent(c.turn)).missed_moves = c.missed_before;
    TraceCapture trace;
    resolve_first_match(battle.state);
    EXPECT_EQ(battle.side(opponent(c.turn)).missed_moves, c.missed_after) << c.row;
    // The side that made the run never gains a missed move.
    EXPECT_EQ(battle.side(c.turn).missed_moves, 0) << c.row;
    const auto lines = trace.lines();
    // Exactly one of the free-move or cap lines appears when a run is long enough, and none
    // appears for a run of three.
    EXPECT_EQ(count_lines(lines, "  Player gets free move") + count_lines(lines, "  Enemy gets") +
                  count_lines(lines, "  ** "),
              c.free_move_line ? 1 : 0)
        << c.row;
    if (c.free_move_line) {
      EXPECT_EQ(count_lines(lines, c.free_move_line), 1) << c.row;
    }
    EXPECT_EQ(battle.view.only("notice"),
              c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{})
        << c.row;
  }
}

// Ten seeds vary where the treasure lands, and each seed is tried for both sides so that only the
// turn differs.
TEST(Resolving, OnlyThePlayersRunOfFivePlacesATreasure) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    for (const Side turn : {Side::kPlayer, Side::kCpu}) {
      std::srand(seed);
      Battle battle(quiet_with({"RRRRRBWK"}), turn);
      resolve_first_match(battle.state);
      // It may land in the run itself and be found at once.
      const int placed = count_cells(battle.state.board, piece::kTreasure) +
                         static_cast<int>(battle.view.only("player: PLAYER FINDS").size());
      EXPECT_EQ(placed, turn == Side::kPlayer ? 1 : 0) << seed;
    }
  }
}

// The clear plays one sound, then blinks six times (a redraw and a 50 wait each), then one "fall"
// for the run of three across from 0,1.
TEST(Resolving, PlaysBlinksAndDropsInOrder) {
  Battle battle(quiet_with({"KBWKBWKB", "RRRWKBWK"}));
  TraceCapture trace;
  resolve_first_match(battle.state);
  std::vector<std::string> expected = {"sound move_clear"};
  for (int blink = 0; blink < 6; ++blink) expected.insert(expected.end(), {"redraw", "wait 50"});
  expected.push_back("fall 0,1 3 across");
  EXPECT_EQ(battle.view.calls, expected);
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{"=== MATCH 0,1 of length 3===",
                                                     "score: Destroyed piece 2 * 3"}));
  // Three red pieces bring the player three red mana, and every cell flag is cleared once the run
  // is gone.
  EXPECT_EQ(battle.side(Side::kPlayer).bundle.mana[kManaRed], 3);
  EXPECT_TRUE(std::all_of(battle.state.board.flags.begin(), battle.state.board.flags.end(),
                          [](std::uint8_t flags) { return flags == 0; }));
}

// With refill on, the three cells at the top of column 0 get new pieces of a random kind. Only
// those cells carry kCellNew, and no hole is left.
TEST(Resolving, RefilledPiecesFadeInAndThenLoseTheirMark) {
  std::srand(3);
  Battle battle(
      quiet_with({"WKBWKBWK", "KBWKBWKB", "BWKBWKBW", "GKBWKBWK", "GBWKBWKB", "GWKBWKBW"}),
      Side::kPlayer, /*refill=*/true);
  resolve_first_match(battle.state);
  const Board& board = battle.state.board;
  for (int y = 0; y < 8; ++y) {
    EXPECT_EQ(board.flags[y * 8], y < 3 ? kCellNew : 0) << y;
    if (y < 3) {
      EXPECT_LT(board.at(0, y), piece::kRandomKinds);
    }
  }
  EXPECT_EQ(count_cells(board, piece::kEmpty), 0);

  battle.view.calls.clear();
  // Fading in takes five redraws, and afterwards every kCellNew mark and the fade step are back to
  // zero.
  fade_in_new_pieces(battle.state);
  EXPECT_EQ(battle.view.calls, std::vector<std::string>(5, "redraw"));
  EXPECT_TRUE(std::all_of(board.flags.begin(), board.flags.end(),
                          [](std::uint8_t flags) { return flags == 0; }));
  EXPECT_EQ(board.fade_step, 0);
}

// Of kCascade's sixteen runs, settle_board resolves twelve and counts a thirteenth. It reports a
// series of 13, and the thirteenth run stays on the board.
TEST(Settling, StopsAtTheThirteenthRunWhichWaitsForTheNextSettle) {
  for (const Side turn : {Side::kPlayer, Side::kCpu}) {
    // The same seed is used for both turns so that only the side changes the result.
    std::srand(9);
    Battle battle(kCascade, turn);
    TraceCapture trace;
    EXPECT_EQ(settle_board(battle.state), 13u);
    const auto lines = trace.lines();
    EXPECT_EQ(count_lines(lines, "=== MATCH ") - count_lines(lines, "=== MATCH SERIES"), 12);
    EXPECT_EQ(count_lines(lines, "=== MATCH SERIES of 13 occurred ==="), 1);
    EXPECT_EQ(battle.view.only("notice"), std::vector<std::string>{"notice chain"});
    EXPECT_TRUE(board_has_match(battle.state.board));
    // A series of three or more places a treasure for the player only.
    EXPECT_EQ(count_cells(battle.state.board, piece::kTreasure), turn == Side::kPlayer ? 1 : 0);
  }

  // On the CPU's turn no treasure is placed, so the board after twelve runs is exact. The
  // remaining four runs are then resolved by the next settle.
  Battle battle(kCascade, Side::kCpu);
  EXPECT_EQ(settle_board(battle.state), 13u);
  EXPECT_EQ(rows_of(battle.state.board),
            rows_of(Rows{"........", "........", "........", "....RWRW", "....RWRW", "....RWRW",
                         "KOKOKOKO", "OKOKOKOK"}));
  // What the twelve runs brought was applied along the way.
  EXPECT_EQ(battle.cpu().mana, (std::array<std::int32_t, kManaBanks>{6, 0, 12, 6, 12}));
  EXPECT_EQ(settle_board(battle.state), 4u);
  EXPECT_FALSE(board_has_match(battle.state.board));
}

// A single run of X pieces is a series of 1 with no chain notice. Here it takes the CPU from 3 hit
// points to 0, which shows the death box and stops the battle.
TEST(Settling, ASingleRunIsNoChainAndADeathEndsTheBattle) {
  Battle battle(quiet_with({"XXXWKBWK"}));
  battle.cpu().hit_points = 3;
  TraceCapture trace;
  EXPECT_EQ(settle_board(battle.state), 1u);
  EXPECT_EQ(count_lines(trace.lines(), "=== MATCH SERIES of 1 occurred ==="), 1);
  EXPECT_TRUE(battle.view.only("notice").empty());
  EXPECT_EQ(battle.cpu().hit_points, 0);
  EXPECT_EQ(battle.view.only("box"), std::vector<std::string>{"box Enemy has died."});
  EXPECT_EQ(battle.state.running, 0);
}

TEST(Settling, IsTheSameEveryTimeWithTheSameSeed) {
  // Rebuilds and settles the same cascade with refill under one seed, and returns everything
  // settling can change.
  const auto settle = [] {
    std::srand(1234);
    Battle battle(kCascade, Side::kPlayer, /*refill=*/true);
    TraceCapture trace;
    const unsigned series = settle_board(battle.state);
    return std::tuple{series,        rows_of(battle.state.board), battle.view.calls,
                      trace.lines(), battle.cpu().hit_points,     battle.player.mana};
  };
  const auto first = settle();
  EXPECT_EQ(settle(), first);
  // The series must be at least two, so the repeat check covers a chain with refills and not just
  // one run.
  EXPECT_GE(std::get<0>(first), 2u);
}

// A swap is accepted if any run is on the board afterwards, even one the swap did not make, and it
// stays swapped and unresolved. Otherwise it is swapped back with one "swap back x,y dx,dy" view
// call. A swap off the board is refused without any view call.
TEST(Swapping, IsAcceptedWhenAnyRunIsOnTheBoardAndUndoneOtherwise) {
  struct Case {
    const char* what;
    Rows rows;
    int x, y, dx, dy;
    bool accepted;
    const char* row0_after;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"makes a run", quiet_with({"RRBRKBWK"}), 2, 0, 1, 0, true, "RRRBKBWK", {}},
      {"a run elsewhere",
       {"WKBWKBWK", "KBWKBWKB", "BWKBWKBW", "WKBWKBWK", "KBWKBWKB", "BWKBWKBW", "WKBWKBWK",
        "RRRKBWKB"},
       0,
       0,
       1,
       0,
       true,
       "KWBWKBWK",
       {}},
      {"no run", kQuiet, 0, 0, 1, 0, false, "WKBWKBWK", {"swap back 0,0 1,0"}},
      {"no run, upwards", kQuiet, 3, 1, 0, -1, false, "WKBWKBWK", {"swap back 3,1 0,-1"}},
      {"off the left edge", quiet_with({"RRBRKBWK"}), 0, 0, -1, 0, false, "RRBRKBWK", {}},
      {"off the top", quiet_with({"RRBRKBWK"}), 3, 0, 0, -1, false, "RRBRKBWK", {}},
      {"off the bottom right", kQuiet, 7, 7, 1, 0, false, "WKBWKBWK", {}},
  };
  for (const Case& c : cases) {
    Battle battle(c.rows);
    EXPECT_EQ(try_swap(battle.state, c.x, c.y, c.dx, c.dy), c.accepted) << c.what;
    EXPECT_EQ(rows_of(battle.state.board)[0], c.row0_after) << c.what;
    EXPECT_EQ(battle.view.calls, c.calls) << c.what;
  }
}

// Every row of kStuck repeats O, R and G shifted by one, so no single swap makes a run. The board
// is dealt anew, full and without a run.
TEST(NoMoves, ABoardWithoutMovesIsDealtAnewAndFull) {
  constexpr Rows kStuck = {
      "ORGORGOR", "RGORGORG", "GORGORGO", "ORGORGOR",
      "RGORGORG", "GORGORGO", "ORGORGOR", "RGORGORG",
  };
  std::srand(21);
  Battle battle(kStuck);
  // These values are set so the test can check that each side's bundle is zeroed.
  battle.side(Side::kPlayer).bundle.hit_points = -2;
  battle.side(Side::kCpu).bundle.mana[kManaBlue] = 3;
  TraceCapture trace;
  ensure_moves(battle.state);
  EXPECT_EQ(trace.lines(),
            std::vector<std::string>{"!!!!: There are no more moves on this board!"});
  EXPECT_EQ(battle.view.calls, std::vector<std::string>{"notice nomoves"});
  const Board& board = battle.state.board;
  EXPECT_NE(rows_of(board), rows_of(kStuck));
  EXPECT_FALSE(board_has_match(board));
  EXPECT_EQ(count_cells(board, piece::kEmpty), 0);
  for (const SideState& side : battle.state.sides) {
    EXPECT_EQ(side.bundle.hit_points, 0);
    EXPECT_EQ(side.bundle.mana, (std::array<std::int32_t, kManaBanks>{}));
  }
}

// The board keeps its move, so it is neither dealt anew nor announced. The bundle is still zeroed,
// as on the no-moves branch.
TEST(NoMoves, ABoardWithAMoveStays) {
  Battle battle(quiet_with({"RRBRKBWK"}));
  battle.side(Side::kCpu).bundle.hit_points = -1;
  ensure_moves(battle.state);
  EXPECT_EQ(rows_of(battle.state.board), rows_of(quiet_with({"RRBRKBWK"})));
  EXPECT_TRUE(battle.view.calls.empty());
  EXPECT_EQ(battle.side(Side::kCpu).bundle.hit_points, 0);
}

// The only piece, at 6,7, becomes the treasure. On an all-hole board nothing changes.
TEST(Treasure, LandsOnAPieceAndNeverOnAHole) {
  struct Case {
    Rows before;
    Rows after;
  };
  const Case cases[] = {
      {{"........", "........", "........", "........", "........", "........", "........",
        "......R."},
       {"........", "........", "........", "........", "........", "........", "........",
        "......T."}},
      {{"........", "........", "........", "........", "........", "........", "........",
        "........"},
       {"........", "........", "........", "........", "........", "........", "........",
        "........"}},
  };
  for (const Case& c : cases) {
    Battle battle(c.before);
    spawn_treasure(battle.state);
    EXPECT_EQ(rows_of(battle.state.board), rows_of(c.after));
  }
}

}  // namespace
}  // namespace orbrand
