/*
 * Settles the match-three board after each move. try_swap keeps a swap only when it leaves a run
 * somewhere on the board. settle_board then clears runs one at a time, at most twelve per call.
 * For each run it blinks the run, credits its pieces, drops the columns above it, refills the top
 * cells, fades the new pieces in and applies the side bundles. Runs of four or more, runs of five
 * and chains give free moves, notices and treasure. All drawing and waiting goes through
 * state.view, which reads the kCellHidden and kCellNew bits set here.
 */
#include "orbrand/battle/matching.h"

#include <algorithm>
#include <utility>

#include "orbrand/battle/combat.h"
#include "orbrand/media/random/random.h"
#include "orbrand/media/trace/trace.h"

namespace orbrand {
namespace {

// Runs resolved in one settle; a run found after that waits for the next.
constexpr unsigned kMaxSeries = 12;
// Each blink hides the run and then shows it, so three blinks wait 3 × 2 × 50 = 300 ms in all,
// plus the redraws.
constexpr int kBlinks = 3;
constexpr std::uint32_t kBlinkMilliseconds = 50;
// The board is redrawn with fade steps 0 to 4; the screen turns each step into a weight for the
// new pieces.
constexpr std::uint8_t kFadeSteps = 5;

// A run of four or more: the opponent of the side whose turn it is misses a
// move, up to the cap.
void grant_free_move(BattleState& state) {
  // Only picks the trace line. The missed move is counted on the opponent of the side to move.
  const bool player = state.turn == Side::kPlayer;
  std::uint8_t& missed = side_state(state, opponent(state.turn)).missed_moves;
  // Once the opponent is at kMaxFreeMoves, nothing is added and only the trace reports it.
  if (missed < kMaxFreeMoves) {
    ++missed;
    trace(player ? "  Player gets free move\n" : "  Enemy gets free move\n");
  } else {
    trace(player ? "  ** Enemy can't miss any more moves!\n"
                 : "  ** Player can't miss any more moves!\n");
  }
}

// Walks `length` cells from (x, y) by (dx, dy), at index row × width + column. Only the hidden bit
// changes, so a piece's kCellNew bit survives a blink. There is no bounds check: the run must lie
// on the board.
void set_run_hidden(Board& board, int x, int y, int dx, int dy, int length, bool hidden) {
  for (int step = 0; step < length; ++step) {
    std::uint8_t& flags = board.flags[(y + step * dy) * board.width + x + step * dx];
    flags = static_cast<std::uint8_t>(hidden ? flags | kCellHidden : flags & ~kCellHidden);
  }
}

// The last state of each cycle is shown, so the run ends visible before its cells are credited and
// overwritten.
void blink_run(BattleState& state, int x, int y, int dx, int dy, int length) {
  for (int blink = 0; blink < kBlinks; ++blink) {
    for (const bool hidden : {true, false}) {
      set_run_hidden(state.board, x, y, dx, dy, length, hidden);
      state.view->redraw();
      state.view->wait(kBlinkMilliseconds);
    }
  }
}

// Under kNonRefill the cell becomes a hole with no flags. Otherwise it gets a random piece marked
// kCellNew, which the screen fades in and fade_in_new_pieces clears.
void refill(BattleState& state, int index) {
  if (state.flags & kNonRefill) {
    state.board.cells[index] = piece::kEmpty;
    state.board.flags[index] = 0;
  } else {
    state.board.cells[index] = random_number(piece::kRandomKinds);
    state.board.flags[index] = kCellNew;
  }
}

// Moves the pieces of a column down by `count` rows so that they reach row
// `bottom`, and refills the `count` cells left free at the top.
void drop_column(BattleState& state, int column, int bottom, int count) {
  Board& board = state.board;
  // Goes from the bottom up, so each source cell above is read before it is overwritten. For
  // example, with bottom 5 and count 2: row 5 takes row 3, row 4 takes row 2, row 3 takes row 1
  // and row 2 takes row 0; then rows 0 and 1 are refilled. Rows below `bottom` stay as they are.
  for (int row = bottom; row >= count; --row) {
    const int to = row * board.width + column;
    const int from = (row - count) * board.width + column;
    board.cells[to] = board.cells[from];
    board.flags[to] = board.flags[from];
  }
  for (int row = 0; row < count; ++row) refill(state, row * board.width + column);
}

}  // namespace

// Any run anywhere keeps the swap, because the whole board is checked and not only the two cells.
// This function plays no forward animation.
bool try_swap(BattleState& state, int x, int y, int dx, int dy) {
  Board& board = state.board;
  // An off-board target is refused without any animation.
  if (!board.contains(x, y) || !board.contains(x + dx, y + dy)) return false;
  std::swap(board.at(x, y), board.at(x + dx, y + dy));
  if (board_has_match(board)) return true;
  // The view animates while the cells still hold the refused swap; only then does the second swap
  // restore them.
  state.view->animate_swap_back(x, y, dx, dy);
  std::swap(board.at(x, y), board.at(x + dx, y + dy));
  return false;
}

// The run is blinked, credited and collapsed in that order. Crediting must come before collapse,
// because collapse overwrites the run's cells.
void resolve_first_match(BattleState& state) {
  const auto run = board_first_run(state.board);
  if (!run) return;
  const auto [x, y, length, horizontal, kind] = *run;
  // Unit step along the run: (1, 0) for a horizontal run, (0, 1) for a vertical one.
  const int dx = horizontal ? 1 : 0;
  const int dy = horizontal ? 0 : 1;
  // A run of five also passes this test, so it gets a free move and the five-in-a-row notice. A
  // run of six or more gets the free move but no notice.
  if (length >= 4) grant_free_move(state);
  trace("=== MATCH %u,%u of length %u===\n", static_cast<unsigned>(x), static_cast<unsigned>(y),
        static_cast<unsigned>(length));
  if (length == 4) state.view->show_notice("four-in-a-row");
  if (length == 5) {
    state.view->show_notice("five-in-a-row");
    // Treasure only on the player's turn; it is placed before the run is credited.
    if (state.turn == Side::kPlayer) spawn_treasure(state);
  }
  trace("score: Destroyed piece %u * %u\n", static_cast<unsigned>(kind),
        static_cast<unsigned>(length));
  state.view->play_sound("move_clear");
  blink_run(state, x, y, dx, dy, length);
  for (int step = 0; step < length; ++step) credit_piece(state, x + step * dx, y + step * dy);
  collapse(state, x, y, length, horizontal);
}

// The fall is animated first, then the data is moved. For a vertical run at x 2, y 3 of length 3,
// the bottom is row 5; rows 0–2 move down to rows 3–5 and rows 0–2 are refilled.
void collapse(BattleState& state, int x, int y, int length, bool horizontal) {
  state.view->animate_fall(x, y, length, horizontal);
  if (horizontal) {
    for (int column = x; column < x + length; ++column) drop_column(state, column, y, 1);
  } else {
    drop_column(state, x, y + length - 1, length);
  }
}

// The five redraws run back to back with no wait. Clearing kCellNew afterwards lets draw_board
// show those pieces opaque.
void fade_in_new_pieces(BattleState& state) {
  Board& board = state.board;
  for (std::uint8_t step = 0; step < kFadeSteps; ++step) {
    board.fade_step = step;
    state.view->redraw();
  }
  // Clears the bit on every cell, including cells that were never new.
  for (std::uint8_t& flags : board.flags) flags = static_cast<std::uint8_t>(flags & ~kCellNew);
  board.fade_step = 0;
}

// The count is raised before the cap test, so a settle stopped by the cap returns 13. Any runs
// left over wait for the next settle. For example, a move with one run and no follow-up returns 1
// and shows no chain notice.
unsigned settle_board(BattleState& state) {
  unsigned series = 0;
  while (board_has_match(state.board)) {
    if (++series > kMaxSeries) break;
    resolve_first_match(state);
    fade_in_new_pieces(state);
    apply_bundles(state);
  }
  trace("=== MATCH SERIES of %u occurred ===\n", series);
  if (series >= 2) state.view->show_notice("chain");
  if (series >= 3 && state.turn == Side::kPlayer) spawn_treasure(state);
  // Also runs when the loop never did, for example with series 0, so a bundle filled outside the
  // loop still lands before deaths are checked.
  apply_bundles(state);
  // Deaths are checked only after every bundle has been applied.
  check_deaths(state);
  return series;
}

// A board with no move is replaced by a fresh kBoardSize square board; value() throws if board_new
// gives nothing. Both sides' bundles are emptied either way.
void ensure_moves(BattleState& state) {
  if (!board_has_move(state.board)) {
    trace("!!!!: There are no more moves on this board!\n");
    state.view->show_notice("nomoves");
    state.board = board_new(kBoardSize, kBoardSize).value();
  }
  for (SideState& side : state.sides) side.bundle = {};
}

void spawn_treasure(BattleState& state) {
  Board& board = state.board;
  // Only the first width × height entries of cells belong to the board.
  const auto cells_end = board.cells.begin() + board.width * board.height;
  // On a board of holes there is no piece to turn, and the search would not end.
  if (std::all_of(board.cells.begin(), cells_end,
                  [](std::int32_t cell) { return cell == piece::kEmpty; }))
    return;
  // Keeps drawing random cells until one holds a piece. The more holes the board has, the more
  // draws this takes; the check above guarantees the loop ends.
  for (;;) {
    const int x = random_number(board.width);
    const int y = random_number(board.height);
    if (board.at(x, y) != piece::kEmpty) {
      board.at(x, y) = piece::kTreasure;
      return;
    }
  }
}

}  // namespace orbrand
