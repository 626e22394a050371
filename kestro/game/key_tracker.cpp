/*
 * Stores, for each key code, whether it was down at the last update, and works out its phase from
 * that and the current answer; state then reads the stored phase.
 */
#include "kestro/game/key_tracker.h"

#include "kestro/runtime/core/program_frame.h"

namespace kestro::game {

void KeyTracker::update() {
  // Both arrays are sized on the first update; until then state answers kUp.
  if (states_.size(0) == 0) {
    previous_down_.dimension(kKeyCodeCount);
    states_.dimension(kKeyCodeCount);
  }
  for (int code = 0; code < kKeyCodeCount; ++code) {
    ScriptNumber& previous_down = previous_down_.at(code);
    ScriptNumber& phase = states_.at(code);
    if (key_state(code) != 0) {
      phase = previous_down == 0 ? kPressedNow : kHeld;
      previous_down = 1;
    } else {
      phase = previous_down != 0 ? kReleasedNow : kUp;
      previous_down = 0;
    }
  }
}

ScriptNumber KeyTracker::state(ScriptNumber code) const {
  return states_.size(0) == 0 ? kUp : states_.at(code);
}

}  // namespace kestro::game
