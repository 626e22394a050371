#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "orbrand/battle/battle_state.h"
#include "orbrand/battle/board.h"
#include "orbrand/battle/character.h"
#include "orbrand/media/random/random.h"
#include "orbrand/media/trace/trace_capture.h"

namespace orbrand::testing {

// Boards are written as eight rows of eight letters: O ring, X skull, R red,
// G green, W white, K black, B blue, T treasure, . empty.
using Rows = std::array<std::string_view, 8>;

inline constexpr std::string_view kLetters = "OXRGWKBT.";
inline constexpr std::array<std::int32_t, 9> kKinds = {
    piece::kGold,  piece::kDamage, piece::kRed,      piece::kGreen, piece::kWhite,
    piece::kBlack, piece::kBlue,   piece::kTreasure, piece::kEmpty};

inline Board board_from(const Rows& rows) {
  Board board;
  board.width = kBoardSize;
  board.height = kBoardSize;
  for (int y = 0; y < kBoardSize; ++y) {
    if (rows[y].size() != kBoardSize) throw std::invalid_argument("a row is not 8 letters");
    for (int x = 0; x < kBoardSize; ++x) {
      const auto letter = kLetters.find(rows[y][x]);
      if (letter == std::string_view::npos) throw std::invalid_argument("unknown piece letter");
      board.at(x, y) = kKinds[letter];
    }
  }
  return board;
}

// No run, and no swap makes one.
inline constexpr Rows kQuiet = {
    "WKBWKBWK", "KBWKBWKB", "BWKBWKBW", "WKBWKBWK", "KBWKBWKB", "BWKBWKBW", "WKBWKBWK", "KBWKBWKB",
};

// The quiet board with its first rows replaced.
inline Rows quiet_with(std::initializer_list<std::string_view> top) {
  Rows rows = kQuiet;
  std::copy(top.begin(), top.end(), rows.begin());
  return rows;
}

inline std::vector<std::string> rows_of(const Board& board) {
  std::vector<std::string> rows;
  for (int y = 0; y < board.height; ++y) {
    std::string row;
    for (int x = 0; x < board.width; ++x) {
      std::size_t kind = 0;
      while (kind < kKinds.size() && kKinds[kind] != board.at(x, y)) ++kind;
      row += kind < kKinds.size() ? kLetters[kind] : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

inline std::vector<std::string> rows_of(const Rows& rows) {
  return {rows.begin(), rows.end()};
}

// The first seed after which the draws `wanted` makes satisfy it.
inline unsigned seed_where(const std::function<bool()>& wanted) {
  for (unsigned seed = 1;; ++seed) {
    seed_random_numbers(seed);
    if (wanted()) return seed;
  }
}

// A view that writes down what it was asked to show, one line per call.
class RecordingView : public BattleView {
 public:
  std::vector<std::string> calls;

  void redraw() override { calls.push_back("redraw"); }
  void wait(std::uint32_t milliseconds) override {
    calls.push_back("wait " + std::to_string(milliseconds));
  }
  void play_sound(std::string_view effect) override {
    calls.push_back("sound " + std::string(effect));
  }
  void show_notice(std::string_view picture) override {
    calls.push_back("notice " + std::string(picture));
  }
  void add_message(Side side, std::string_view text) override {
    calls.push_back((side == Side::kPlayer ? "player: " : "cpu: ") + std::string(text));
  }
  void lower_message_box(std::string_view text) override {
    calls.push_back("box " + std::string(text));
  }
  void cast_flash() override { calls.push_back("flash"); }
  void animate_fall(int x, int y, int length, bool horizontal) override {
    std::ostringstream call;
    call << "fall " << x << ',' << y << ' ' << length << (horizontal ? " across" : " down");
    calls.push_back(call.str());
  }
  void animate_swap_back(int x, int y, int dx, int dy) override {
    std::ostringstream call;
    call << "swap back " << x << ',' << y << ' ' << dx << ',' << dy;
    calls.push_back(call.str());
  }

  // The calls that start with `prefix`.
  std::vector<std::string> only(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : calls) {
      if (call.starts_with(prefix)) found.push_back(call);
    }
    return found;
  }
};

// A battle between a Knave and a Skelly on the given board, shown through a
// recording view.
struct Battle {
  Character player = character_new("Player 1", 1);
  RecordingView view;
  BattleState state;

  explicit Battle(const Rows& rows, Side turn = Side::kPlayer, bool refill = false) {
    state.board = board_from(rows);
    state.player = &player;
    state.cpu = character_new("Kiwi", 9);
    state.turn = turn;
    state.running = 1;
    state.flags = refill ? 0 : kNonRefill;
    state.view = &view;
  }
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  SideState& side(Side which) { return side_state(state, which); }
  Character& cpu() { return *state.cpu; }
};

}  // namespace orbrand::testing
