#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace orbrand {

// What a cell holds.
namespace piece {
inline constexpr std::int32_t kGold = 0;    // a ring: gold for the side that clears it
inline constexpr std::int32_t kDamage = 1;  // a skull: a point of damage to the opponent
inline constexpr std::int32_t kRed = 2;
inline constexpr std::int32_t kGreen = 3;
inline constexpr std::int32_t kWhite = 4;
inline constexpr std::int32_t kBlack = 5;
inline constexpr std::int32_t kBlue = 6;
inline constexpr std::int32_t kTreasure = 9;  // joins a run of any kind; a find for the player
inline constexpr std::int32_t kEmpty = 99;    // a hole, never part of a run
// Random pieces are the kinds 0 .. kRandomKinds - 1.
inline constexpr int kRandomKinds = 7;
}  // namespace piece

inline constexpr int kMaxCells = 64;
inline constexpr std::uint8_t kBoardSize = 8;

// Cell flags.
inline constexpr std::uint8_t kCellHidden = 1;  // not drawn: a moving picture stands for it
inline constexpr std::uint8_t kCellNew = 2;     // refilled this step, drawn fading in

// The playfield: cell (x, y) is at y * width + x, row 0 at the top.
struct Board {
  std::array<std::int32_t, kMaxCells> cells{};
  std::uint8_t width = 0;
  std::uint8_t height = 0;
  std::array<std::uint8_t, kMaxCells> flags{};
  std::uint8_t fade_step = 0;  // 0 .. 4, shared by every new cell

  std::int32_t& at(int x, int y) { return cells[y * width + x]; }
  std::int32_t at(int x, int y) const { return cells[y * width + x]; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Deals a board without a run of three. Nothing when the cells would not fit.
std::optional<Board> board_new(std::uint8_t width, std::uint8_t height);

inline constexpr std::uint8_t kMatchHorizontal = 1;
inline constexpr std::uint8_t kMatchVertical = 2;

struct Match {
  std::uint8_t flags = 0;   // kMatchHorizontal, kMatchVertical
  std::uint8_t length = 0;  // the longer of the matching runs
};

// The runs of three or more through (x, y). A treasure or a hole anchors none.
Match board_find_match(const Board& board, int x, int y);

// Whether any cell reports a match.
bool board_has_match(const Board& board);

// The first cell in reading order that reports a match, as its index.
std::optional<int> board_first_match(const Board& board);

// The run that is cleared next: the first cell in reading order with a match
// anchors it; where a row and a column cross, the row goes first. It starts at
// the treasure just before the anchor, if any.
struct Run {
  int x = 0;
  int y = 0;
  int length = 0;
  bool horizontal = false;
  std::int32_t kind = 0;  // the anchor's
};
std::optional<Run> board_first_run(const Board& board);

// Swap directions.
inline constexpr std::uint8_t kMoveLeft = 4;
inline constexpr std::uint8_t kMoveRight = 8;
inline constexpr std::uint8_t kMoveUp = 16;
inline constexpr std::uint8_t kMoveDown = 32;

struct Direction {
  std::uint8_t bit;
  int dx, dy;
  char letter;  // as the move log writes it
};
// In the order a swap direction is chosen from a mask of several.
inline constexpr std::array<Direction, 4> kDirections = {{
    {kMoveLeft, -1, 0, 'L'},
    {kMoveRight, 1, 0, 'R'},
    {kMoveUp, 0, -1, 'U'},
    {kMoveDown, 0, 1, 'D'},
}};

struct Move {
  std::uint8_t mask = 0;    // the directions whose swap leaves a run on the board
  std::uint8_t length = 0;  // the longest run such a swap makes first; 0 without one
};

// The swaps of the piece at (x, y) that would be accepted, tried on a copy.
Move move_mask(const Board& board, int x, int y);

// Whether any cell has a swap that would be accepted.
bool board_has_move(const Board& board);

void board_replace_kind(Board& board, std::int32_t from, std::int32_t to);

}  // namespace orbrand
