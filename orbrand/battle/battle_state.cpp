/*
 * Supplies the single shared view that shows nothing and a starting battle state on a freshly
 * dealt board.
 */
#include "orbrand/battle/battle_state.h"

namespace orbrand {

BattleView& silent_view() {
  static BattleView instance;
  return instance;
}

BattleState battle_state_new() {
  BattleState state;
  state.board = board_new(kBoardSize, kBoardSize).value();
  state.cursor_x = kBoardSize / 2;
  state.cursor_y = kBoardSize / 2;
  return state;
}

}  // namespace orbrand
