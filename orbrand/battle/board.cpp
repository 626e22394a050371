#include "orbrand/battle/board.h"

#include <algorithm>
#include <utility>

#include "orbrand/media/input.h"

namespace orbrand {
namespace {

bool joins(std::int32_t cell, std::int32_t kind) {
  return cell == kind || cell == piece::kTreasure;
}

// Cells joining `kind` from (x, y) on along (dx, dy), (x, y) included.
int count_joining(const Board& board, int x, int y, int dx, int dy, std::int32_t kind) {
  int length = 0;
  while (board.contains(x, y) && joins(board.at(x, y), kind)) {
    ++length;
    x += dx;
    y += dy;
  }
  return length;
}

// The whole run of cells joining `kind` through (x, y) along (dx, dy).
int run_through(const Board& board, int x, int y, int dx, int dy, std::int32_t kind) {
  while (board.contains(x - dx, y - dy) && joins(board.at(x - dx, y - dy), kind)) {
    x -= dx;
    y -= dy;
  }
  return count_joining(board, x, y, dx, dy, kind);
}

// Three cells in a line from (x, y) hold a run exactly when none is a hole and
// the pieces among them other than treasure are one kind: any such piece then
// anchors a run of at least three. Checking these windows is much cheaper than
// walking the runs of every cell.
bool three_in_line(const Board& board, int x, int y, int dx, int dy) {
  std::int32_t kind = piece::kTreasure;
  for (int step = 0; step < 3; ++step) {
    const std::int32_t cell = board.at(x + step * dx, y + step * dy);
    if (cell == piece::kEmpty ||
        (cell != piece::kTreasure && kind != piece::kTreasure && cell != kind))
      return false;
    if (cell != piece::kTreasure) kind = cell;
  }
  return kind != piece::kTreasure;
}

bool window_matches(const Board& board, int x, int y, int dx, int dy) {
  return board.contains(x, y) && board.contains(x + 2 * dx, y + 2 * dy) &&
         three_in_line(board, x, y, dx, dy);
}

// Whether a run passes through (x, y).
bool match_through(const Board& board, int x, int y) {
  for (int back = 0; back < 3; ++back) {
    if (window_matches(board, x - back, y, 1, 0) || window_matches(board, x, y - back, 0, 1))
      return true;
  }
  return false;
}

void deal(Board& board) {
  const int cells = board.width * board.height;
  while (board_has_match(board)) {
    for (int index = 0; index < cells; ++index)
      board.cells[index] = random_number(piece::kRandomKinds);
  }
}

struct Direction {
  std::uint8_t bit;
  int dx, dy;
};
constexpr std::array<Direction, 4> kDirections = {{
    {kMoveLeft, -1, 0},
    {kMoveRight, 1, 0},
    {kMoveUp, 0, -1},
    {kMoveDown, 0, 1},
}};

}  // namespace

std::optional<Board> board_new(std::uint8_t width, std::uint8_t height) {
  if (width * height > kMaxCells) return std::nullopt;
  Board board;
  board.width = width;
  board.height = height;
  deal(board);
  return board;
}

Match board_find_match(const Board& board, int x, int y) {
  const std::int32_t kind = board.at(x, y);
  if (kind == piece::kTreasure || kind == piece::kEmpty) return {};
  Match match;
  const int across = run_through(board, x, y, 1, 0, kind);
  const int down = run_through(board, x, y, 0, 1, kind);
  if (across >= 3) {
    match.flags |= kMatchHorizontal;
    match.length = static_cast<std::uint8_t>(across);
  }
  if (down >= 3) {
    match.flags |= kMatchVertical;
    match.length = static_cast<std::uint8_t>(std::max<int>(match.length, down));
  }
  return match;
}

bool board_has_match(const Board& board) {
  for (int y = 0; y < board.height; ++y) {
    for (int x = 0; x < board.width; ++x) {
      if (window_matches(board, x, y, 1, 0) || window_matches(board, x, y, 0, 1)) return true;
    }
  }
  return false;
}

std::optional<int> board_first_match(const Board& board) {
  for (int y = 0; y < board.height; ++y) {
    for (int x = 0; x < board.width; ++x) {
      if (board_find_match(board, x, y).flags != 0) return y * board.width + x;
    }
  }
  return std::nullopt;
}

std::optional<Run> board_first_run(const Board& board) {
  const auto anchor = board_first_match(board);
  if (!anchor) return std::nullopt;
  Run run;
  run.x = *anchor % board.width;
  run.y = *anchor / board.width;
  run.kind = board.at(run.x, run.y);
  run.horizontal = board_find_match(board, run.x, run.y).flags & kMatchHorizontal;
  const int dx = run.horizontal ? 1 : 0;
  const int dy = run.horizontal ? 0 : 1;
  while (board.contains(run.x - dx, run.y - dy) &&
         board.at(run.x - dx, run.y - dy) == piece::kTreasure) {
    run.x -= dx;
    run.y -= dy;
  }
  run.length = count_joining(board, run.x, run.y, dx, dy, run.kind);
  return run;
}

Move move_mask(const Board& board, int x, int y) {
  // A run that touches neither swapped cell is on the board before the swap
  // too, so on a board without runs only the lines through the two cells need
  // a look.
  const bool had_match = board_has_match(board);
  Board scratch = board;
  Move move;
  for (const Direction& direction : kDirections) {
    const int other_x = x + direction.dx;
    const int other_y = y + direction.dy;
    if (!board.contains(other_x, other_y)) continue;
    std::swap(scratch.at(x, y), scratch.at(other_x, other_y));
    const bool matches =
        had_match ? board_has_match(scratch)
                  : match_through(scratch, x, y) || match_through(scratch, other_x, other_y);
    if (matches) {
      const int first = *board_first_match(scratch);
      const Match match = board_find_match(scratch, first % board.width, first / board.width);
      move.mask |= direction.bit;
      move.length = std::max(move.length, match.length);
    }
    std::swap(scratch.at(x, y), scratch.at(other_x, other_y));
  }
  return move;
}

bool board_has_move(const Board& board) {
  for (int y = 0; y < board.height; ++y) {
    for (int x = 0; x < board.width; ++x) {
      if (move_mask(board, x, y).mask != 0) return true;
    }
  }
  return false;
}

void board_replace_kind(Board& board, std::int32_t from, std::int32_t to) {
  std::replace(board.cells.begin(), board.cells.begin() + board.width * board.height, from, to);
}

}  // namespace orbrand
