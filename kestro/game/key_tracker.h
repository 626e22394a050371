#pragma once

#include "kestro/runtime/core/script_array.h"
#include "kestro/runtime/core/script_number.h"

namespace kestro::game {

// What a key did, as seen once a frame.
inline constexpr ScriptNumber kReleasedNow = -1;  // went up in this frame
inline constexpr ScriptNumber kUp = 0;
inline constexpr ScriptNumber kHeld = 1;        // down since an earlier frame
inline constexpr ScriptNumber kPressedNow = 2;  // went down in this frame

inline constexpr int kKeyCodeCount = 256;

// Turns the button device's up/down answers into pressed, held and released
// states, by asking for every key code once a frame.
class KeyTracker {
 public:
  // Queries all 256 key codes afresh.
  void update();

  // The phase of `code` as of the last update; 0 before the first.
  ScriptNumber state(ScriptNumber code) const;

 private:
  ScriptArray previous_down_;
  ScriptArray states_;
};

}  // namespace kestro::game
