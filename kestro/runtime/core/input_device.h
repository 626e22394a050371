#pragma once

#include <cstdint>

#include "host/buttons.h"
#include "kestro/runtime/core/script_number.h"

namespace kestro {

// Bits of the handheld's button word that the program frame itself reads.
inline constexpr std::uint32_t kVolumeUpBit = host::kVolumeUp;
inline constexpr std::uint32_t kVolumeDownBit = host::kVolumeDown;

// The buttons of the stick state, in their order.
enum StickButton : std::uint8_t {
  kButtonA,
  kButtonB,
  kButtonX,
  kButtonY,
  kButtonStickPress,
  kButtonStart,
  kButtonSelect,
  kButtonVolumeDown,
  kButtonVolumeUp,
  kButtonL,
  kButtonR,
  kStickButtonCount,
};

// The controls seen as a joystick: two stick axes, two more axes made of
// button pairs, and the buttons.
struct StickState {
  int x = 0;                  // -1 left, 1 right
  int y = 0;                  // -1 up, 1 down
  int third_axis = 0;         // R minus L
  int fourth_axis = 0;        // volume down minus volume up
  std::uint16_t buttons = 0;  // bit n set while button n is held

  bool held(StickButton button) const { return (buttons >> button) & 1u; }

  bool operator==(const StickState&) const = default;
};

// The stick state of a button word. A diagonal bit alone moves both axes; a
// diagonal held together with a straight direction keeps only that
// direction's axis.
StickState stick_state_of(std::uint32_t word);

// Whether the keyboard key `code` (low 8 bits) is down: each key stands for a
// button or a stick direction; keys without one are never down.
bool key_down(const StickState& stick, std::uint32_t code);

// The character a key types, 0 for none: L shifts every character down by
// 32 (within a byte), R only the letters a … z.
int key_character(std::uint32_t code, bool l_held, bool r_held);

// The character of the lowest key that is down, 0 for none.
int typed_character(const StickState& stick);

// The runtime's button reader: the handheld's button device, read afresh on
// every poll and every query, so that a script waiting for a button sees it
// change without presenting frames.
class InputDevice {
 public:
  // Opens the button device; on failure prints "GPIO OPEN FAIL" and runs on
  // with all buttons up. The button word is 0 either way.
  void open();
  // Button word = what the device reports now; a device that is not open
  // prints "GPIO READ ERROR" and leaves every button up.
  void poll();
  void close();

  std::uint32_t button_word() const { return button_word_; }
  StickState stick_state() const { return stick_state_; }

  // Polls and answers 1 when the key `code` is down, else 0. Negative codes
  // count as 0, and 256 + c as c.
  int key_query(ScriptNumber code);
  // Polls and answers the typed character when it differs from the previous
  // call's, else 0.
  int character_query();

  bool polled() const { return polled_; }
  void mark_polled() { polled_ = true; }

 private:
  // Sets the word and the stick state it gives; the state is worked out
  // only when the word changes, as a frame asks for every key.
  void set_button_word(std::uint32_t word);

  std::uint32_t button_word_ = 0;
  StickState stick_state_;
  bool open_ = false;
  bool polled_ = true;
  int last_character_ = 0;
};

}  // namespace kestro
