/*
 * Tests the board functions in two ways: against hand-drawn boards with exact expected results,
 * and against brute-force checks on random boards. The hand-drawn boards are mostly the quiet
 * board with a few top rows replaced through quiet_with, so any run or move in them comes only
 * from the replaced rows. In the random rounds, move_mask and board_has_match must agree with
 * calling board_find_match on every cell, so any shortcut they take is checked against the plain
 * per-cell test. Each randomized test calls std::srand with a fixed seed before drawing its
 * boards.
 */
#include "orbrand/battle/board.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "orbrand/battle/tests/battle_fixtures.h"
#include "orbrand/media/random/random.h"

namespace orbrand {
namespace {

using testing::board_from;
using testing::kQuiet;
using testing::quiet_with;
using testing::Rows;

// A board of random pieces with treasure and holes mixed in, runs included.
// With `odd_kinds` some cells hold 7 or 8, which no deal or refill makes.
Board random_board(std::uint8_t width = kBoardSize, std::uint8_t height = kBoardSize,
                   bool odd_kinds = false) {
  // random_number(6) picks among the first six entries only. These hold gold, skulls, red, green,
  // treasure and holes, with no white, black or blue, so runs turn up often. random_number(8) adds
  // the two raw kinds 7 and 8.
  constexpr std::int32_t kinds[] = {piece::kGold,     piece::kDamage, piece::kRed, piece::kGreen,
                                    piece::kTreasure, piece::kEmpty,  7,           8};
  Board board;
  board.width = width;
  board.height = height;
  // The cells are filled in row order for width × height entries; the sizes tested reach 64 cells,
  // for example 64 × 1.
  for (int index = 0; index < width * height; ++index)
    board.cells[index] = kinds[random_number(odd_kinds ? 8 : 6)];
  return board;
}

// Twenty seeds; every deal must be 8 × 8, hold no run, and use only kinds in the range gold to
// blue.
TEST(Board, DealingLeavesNoRunAndOnlyRandomKinds) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::srand(seed);
    const Board board = board_new(kBoardSize, kBoardSize).value();
    EXPECT_EQ(board.width, 8);
    EXPECT_EQ(board.height, 8);
    EXPECT_FALSE(board_has_match(board)) << seed;
    for (const std::int32_t cell : board.cells) {
      EXPECT_GE(cell, piece::kGold);
      EXPECT_LE(cell, piece::kBlue);
    }
  }
}

// Shows the cell limit: 16 × 4 is 64 cells and is dealt, while 9 × 8 is 72 cells and is refused.
TEST(Board, DealingRefusesMoreCellsThanTheBoardHolds) {
  EXPECT_FALSE(board_new(9, 8).has_value());
  EXPECT_TRUE(board_new(16, 4).has_value());
}

// The runs are traced from the named cell. In "RTR" the treasure counts as red, but from the
// treasure's own cell nothing is found. In the crossing case, (3,2) lies on a row run of 3 and a
// column run of 4, so both flags are set and the length is 4. In the last case, two reds across do
// not count, while three down do.
TEST(Board, FindMatchReportsTheRunsThroughACell) {
  struct Case {
    const char* what;
    Rows rows;
    int x, y;
    std::uint8_t flags, length;
  };
  const Case cases[] = {
      {"treasure joins red", quiet_with({"RTRWKBWK"}), 0, 0, kMatchHorizontal, 3},
      {"treasure anchors nothing", quiet_with({"RTRWKBWK"}), 1, 0, 0, 0},
      {"found from the red after two treasures", quiet_with({"TTRWKBWK"}), 2, 0, kMatchHorizontal,
       3},
      {"a hole breaks a run", quiet_with({"RR.RKBWK"}), 0, 0, 0, 0},
      {"a hole matches nothing", quiet_with({"...WKBWK"}), 0, 0, 0, 0},
      {"the longer of crossing runs", quiet_with({"WKBRKBWK", "KBWRBWKB", "BWRRRWBW", "WKBRKBWK"}),
       3, 2, kMatchHorizontal | kMatchVertical, 4},
      {"two across and three down", quiet_with({"RKBWKBWK", "RRWKBWKB", "RWKBWKBW"}), 0, 1,
       kMatchVertical, 3},
  };
  for (const Case& c : cases) {
    const Match match = board_find_match(board_from(c.rows), c.x, c.y);
    EXPECT_EQ(match.flags, c.flags) << c.what;
    EXPECT_EQ(match.length, c.length) << c.what;
  }
}

// The cases show that scanning goes row by row from the top, and that a run's starting cell
// decides which run comes first. In the L case, both runs start at (0,0) and the row wins. In the
// last case, column 1 starts at (1,0), ahead of the row run at (0,2). Leading and trailing
// treasures extend the run, and the reported kind is the non-treasure one.
TEST(Board, FirstRunStartsAtTheTreasureBeforeItAndPrefersTheRow) {
  struct Case {
    const char* what;
    Rows rows;
    int x, y, length;
    bool horizontal;
    std::int32_t kind;
  };
  const Case cases[] = {
      {"L: the row first", quiet_with({"RRRWKBWK", "RBWKBWKB", "RWKBWKBW"}), 0, 0, 3, true,
       piece::kRed},
      {"treasures on the left", quiet_with({".TTRRBWK"}), 1, 0, 4, true, piece::kRed},
      {"treasure above", quiet_with({"TKBWKBWK", "GBWKBWKB", "GWKBWKBW"}), 0, 0, 3, false,
       piece::kGreen},
      {"treasure after the run counts too", quiet_with({"RTRTKBWK"}), 0, 0, 4, true, piece::kRed},
      {"a column reached first goes first", quiet_with({"WRBWKBWK", "KRWKBWKB", "RRRBWKBW"}), 1, 0,
       3, false, piece::kRed},
  };
  for (const Case& c : cases) {
    const auto run = board_first_run(board_from(c.rows));
    ASSERT_TRUE(run.has_value()) << c.what;
    EXPECT_EQ(run->x, c.x) << c.what;
    EXPECT_EQ(run->y, c.y) << c.what;
    EXPECT_EQ(run->length, c.length) << c.what;
    EXPECT_EQ(run->horizontal, c.horizontal) << c.what;
    EXPECT_EQ(run->kind, c.kind) << c.what;
  }
  // With no run anywhere, the result is nullopt rather than a zero-length run.
  EXPECT_FALSE(board_first_run(board_from(kQuiet)).has_value());
}

// The mask holds the swap directions from this cell that produce a run, and length is the longest
// of those runs. In the three-ways case, swapping the B at (2,0) down brings up the R below and
// turns the top row into RRRRR, giving 5. The left and right swaps give only 3. In the last case,
// the bottom row already holds a run, so every in-board swap of (4,0) counts. Up is missing from
// the mask because (4,0) sits on the top edge.
TEST(Board, MoveMaskGivesTheDirectionsAndTheRunLength) {
  struct Case {
    const char* what;
    Rows rows;
    int x, y;
    std::uint8_t mask, length;
  };
  const Case cases[] = {
      {"nothing on a quiet board", kQuiet, 3, 3, 0, 0},
      {"left into a row", quiet_with({"RRBRKBWK"}), 3, 0, kMoveLeft, 3},
      {"right, the other piece of the same swap", quiet_with({"RRBRKBWK"}), 2, 0, kMoveRight, 3},
      {"three ways, the longest run counts", quiet_with({"RRBRRBWK", "KBRKBWKB"}), 2, 0,
       kMoveLeft | kMoveRight | kMoveDown, 5},
      {"up into a column", quiet_with({"RKBWKBWK", "RBWKBWKB", "BWKBWKBW", "RKBWKBWK"}), 0, 3,
       kMoveUp, 3},
      {"down into a column", quiet_with({"RKBWKBWK", "RBWKBWKB", "BWKBWKBW", "RKBWKBWK"}), 0, 2,
       kMoveDown, 3},
      {"a corner piece", quiet_with({"WRRWKBWK", "RBWKBWKB"}), 0, 1, kMoveUp, 3},
      {"treasure moved to join a row", quiet_with({"RRBTKBWK"}), 3, 0, kMoveLeft, 3},
      {"a run elsewhere makes every swap count",
       {"WKBWKBWK", "KBWKBWKB", "BWKBWKBW", "WKBWKBWK", "KBWKBWKB", "BWKBWKBW", "WKBWKBWK",
        "RRRKBWKB"},
       4,
       0,
       kMoveLeft | kMoveRight | kMoveDown,
       3},
  };
  for (const Case& c : cases) {
    const Move move = move_mask(board_from(c.rows), c.x, c.y);
    EXPECT_EQ(move.mask, c.mask) << c.what;
    EXPECT_EQ(move.length, c.length) << c.what;
  }
}

// The move finder takes a short cut on boards without runs; on any board it
// must agree with swapping on a copy and looking at every cell.
TEST(Board, MoveMaskAgreesWithTryingEverySwapOnACopy) {
  // A fixed seed makes all 200 rounds repeat.
  std::srand(11);
  for (int round = 0; round < 200; ++round) {
    Board board = random_board();
    // Half the boards without runs, as the game sees them between turns.
    if (round % 2) {
      while (const auto run = board_first_run(board)) board.at(run->x, run->y) = piece::kEmpty;
    }
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        std::uint8_t mask = 0;
        for (const auto& [bit, dx, dy] : {std::tuple{kMoveLeft, -1, 0},
                                          {kMoveRight, 1, 0},
                                          {kMoveUp, 0, -1},
                                          {kMoveDown, 0, 1}}) {
          // Swaps that would leave the board are not moves, so their bit stays clear.
          if (!board.contains(x + dx, y + dy)) continue;
          // The swap is made on a copy so that the next direction starts from the unchanged board.
          Board copy = board;
          std::swap(copy.at(x, y), copy.at(x + dx, y + dy));
          bool any = false;
          // Any cell with match flags on the swapped copy makes the swap count; it does not have
          // to be one of the two swapped cells.
          for (int cy = 0; cy < 8; ++cy) {
            for (int cx = 0; cx < 8; ++cx) any = any || board_find_match(copy, cx, cy).flags;
          }
          if (any) mask |= bit;
        }
        // Stops at the first disagreement and reports the round and the cell.
        ASSERT_EQ(move_mask(board, x, y).mask, mask) << round << ": " << x << ',' << y;
      }
    }
  }
}

// Thin and odd-sized shapes, such as 64 × 1 and 3 × 21, check that rows and columns are walked
// with the board's own width and height, not with 8.
TEST(Board, HasMatchAgreesWithEveryCellsFindMatch) {
  struct Size {
    std::uint8_t width, height;
  };
  const Size sizes[] = {{8, 8}, {16, 4}, {4, 16}, {3, 21}, {21, 3}, {64, 1}, {1, 64}, {2, 2}};
  std::srand(5);
  for (const Size size : sizes) {
    for (int round = 0; round < 1000; ++round) {
      // One round in four puts kinds 7 and 8 on the board.
      const Board board = random_board(size.width, size.height, round % 4 == 0);
      bool any = false;
      for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) any = any || board_find_match(board, x, y).flags;
      }
      ASSERT_EQ(board_has_match(board), any)
          << int{size.width} << 'x' << int{size.height} << ' ' << round;
    }
  }
}

// Every blue becomes green and every other piece keeps its place; compare kQuiet row by row.
TEST(Board, ReplaceKindTurnsEveryPieceOfOneKind) {
  Board board = board_from(kQuiet);
  board_replace_kind(board, piece::kBlue, piece::kGreen);
  EXPECT_EQ(testing::rows_of(board),
            testing::rows_of(Rows{"WKGWKGWK", "KGWKGWKG", "GWKGWKGW", "WKGWKGWK", "KGWKGWKG",
                                  "GWKGWKGW", "WKGWKGWK", "KGWKGWKG"}));
}

}  // namespace
}  // namespace orbrand
