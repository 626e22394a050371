#include "orbrand/battle/board.h"

#include <algorithm>
#include <utility>

#include "orbrand/media/random/random.h"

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
bool three_in_line(const Board& board, int x, int y, int stride) {
  const std::int32_t* cells = &board.cells[y * board.width + x];
  const std::int32_t a = cells[0];
  const std::int32_t b = cells[stride];
  // Most windows end here: two different pieces side by side.
  if (a != b && a != piece::kTreasure && b != piece::kTreasure) return false;
  const std::int32_t c = cells[2 * stride];
  if (a == piece::kEmpty || b == piece::kEmpty || c == piece::kEmpty) return false;
  // The kind of the first piece that is not treasure, if any.
  const std::int32_t kind = a != piece::kTreasure ? a : b != piece::kTreasure ? b : c;
  return kind != piece::kTreasure && joins(a, kind) && joins(b, kind) && joins(c, kind);
}

// Whether a run passes through (x, y).
bool match_through(const Board& board, int x, int y) {
  for (int start = std::max(0, x - 2); start <= std::min(x, board.width - 3); ++start) {
    if (three_in_line(board, start, y, 1)) return true;
  }
  for (int start = std::max(0, y - 2); start <= std::min(y, board.height - 3); ++start) {
    if (three_in_line(board, x, start, board.width)) return true;
  }
  return false;
}

// Whether the board holds a run, found with one bit per cell for each kind:
// a window of three holds a run of kind k when all three cells join k and one
// of them is k. The move finder asks this for every cell, so it must be quick.
// Nothing for a board holding a value that is no piece kind.
std::optional<bool> match_by_masks(const Board& board) {
  std::array<std::uint64_t, piece::kRandomKinds> kinds{};
  std::uint64_t treasure = 0;
  std::uint64_t row_starts = 0;  // cells with two more cells to their right
  for (int y = 0, index = 0; y < board.height; ++y) {
    for (int x = 0; x < board.width; ++x, ++index) {
      const std::uint64_t bit = std::uint64_t{1} << index;
      const std::int32_t cell = board.cells[index];
      if (cell >= 0 && cell < piece::kRandomKinds) {
        kinds[cell] |= bit;
      } else if (cell == piece::kTreasure) {
        treasure |= bit;
      } else if (cell != piece::kEmpty) {
        return std::nullopt;
      }
      if (x + 2 < board.width) row_starts |= bit;
    }
  }
  // Without three rows there is no column run, and the shifts would be too wide.
  const int down = board.height >= 3 ? board.width : 0;
  for (const std::uint64_t kind : kinds) {
    const std::uint64_t joining = kind | treasure;
    const std::uint64_t across =
        joining & joining >> 1 & joining >> 2 & row_starts & (kind | kind >> 1 | kind >> 2);
    const std::uint64_t column = down ? joining & joining >> down & joining >> 2 * down &
                                            (kind | kind >> down | kind >> 2 * down)
                                      : 0;
    if (across | column) return true;
  }
  return false;
}

// The first cell in reading order, among those `candidate` admits, that
// reports a match.
template <typename Candidate>
std::optional<int> first_match_where(const Board& board, Candidate candidate) {
  for (int y = 0; y < board.height; ++y) {
    for (int x = 0; x < board.width; ++x) {
      if (candidate(x, y) && board_find_match(board, x, y).flags != 0) return y * board.width + x;
    }
  }
  return std::nullopt;
}

void deal(Board& board) {
  const int cells = board.width * board.height;
  while (board_has_match(board)) {
    for (int index = 0; index < cells; ++index)
      board.cells[index] = random_number(piece::kRandomKinds);
  }
}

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
  if (const auto found = match_by_masks(board)) return *found;
  for (int y = 0; y < board.height; ++y) {
    for (int x = 0; x + 2 < board.width; ++x) {
      if (three_in_line(board, x, y, 1)) return true;
    }
  }
  for (int y = 0; y + 2 < board.height; ++y) {
    for (int x = 0; x < board.width; ++x) {
      if (three_in_line(board, x, y, board.width)) return true;
    }
  }
  return false;
}

std::optional<int> board_first_match(const Board& board) {
  return first_match_where(board, [](int, int) { return true; });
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
  // too, so on a board without runs only the rows and columns of the two cells
  // need a look.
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
      const int first = *(had_match ? board_first_match(scratch)
                                    : first_match_where(scratch, [&](int cell_x, int cell_y) {
                                        return cell_x == x || cell_x == other_x || cell_y == y ||
                                               cell_y == other_y;
                                      }));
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
