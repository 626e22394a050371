#include "kestro/runtime/core/input_device.h"

#include <array>
#include <cstdio>

#include "host/buttons.h"
#include "kestro/runtime/platform/platform.h"

namespace kestro {
namespace {

// The button word is the host's: one bit per control, 1 while it is held;
// the stick sets one of its eight direction bits.
using host::kA, host::kB, host::kX, host::kY, host::kL, host::kR, host::kStart, host::kSelect;
using host::kStickPress, host::kVolumeUp, host::kVolumeDown;
constexpr std::uint32_t kUp = host::kStickUp, kUpLeft = host::kStickUpLeft,
                        kLeft = host::kStickLeft, kDownLeft = host::kStickDownLeft,
                        kDown = host::kStickDown, kDownRight = host::kStickDownRight,
                        kRight = host::kStickRight, kUpRight = host::kStickUpRight;

// The button word's bit behind each button of the stick state.
constexpr std::array<std::uint32_t, kStickButtonCount> kButtonBits = {
    kA,           // kButtonA
    kB,           // kButtonB
    kX,           // kButtonX
    kY,           // kButtonY
    kStickPress,  // kButtonStickPress
    kStart,       // kButtonStart
    kSelect,      // kButtonSelect
    kVolumeDown,  // kButtonVolumeDown
    kVolumeUp,    // kButtonVolumeUp
    kL,           // kButtonL
    kR,           // kButtonR
};

// What holds a key down: one of the stick state's buttons (values below
// kStickButtonCount) or one of these.
enum KeyHold : std::uint8_t {
  kHeldNever = kStickButtonCount,
  kHeldBothVolume,
  kHeldUp,
  kHeldDown,
  kHeldLeft,
  kHeldRight,
};

struct KeyRow {
  std::uint8_t code;
  std::uint8_t hold;
};

// The keyboard keys a script may ask for.
constexpr KeyRow kKeyTable[] = {
    {30, kButtonA},            // A key
    {44, kButtonA},            // Z key
    {32, kButtonB},            // D key
    {45, kButtonB},            // X key
    {29, kButtonX},            // left control
    {31, kButtonX},            // S key
    {17, kButtonY},            // W key
    {58, kButtonY},            // caps lock
    {57, kButtonStickPress},   // space
    {28, kButtonStart},        // return
    {15, kButtonSelect},       // tab
    {201, kButtonVolumeDown},  // page up
    {209, kButtonVolumeUp},    // page down
    {1, kHeldBothVolume},      // escape
    {42, kButtonL},            // left shift
    {54, kButtonR},            // right shift
    {200, kHeldUp},            // cursor up
    {208, kHeldDown},          // cursor down
    {203, kHeldLeft},          // cursor left
    {205, kHeldRight},         // cursor right
};

// The key table indexed by code, so that a query is one look-up.
constexpr std::array<std::uint8_t, 256> kHoldOfCode = [] {
  std::array<std::uint8_t, 256> by_code{};
  by_code.fill(kHeldNever);
  for (const KeyRow& row : kKeyTable) by_code[row.code] = row.hold;
  return by_code;
}();

struct CharacterRow {
  std::uint8_t code;
  std::uint8_t character;  // 0: the key types nothing
};

// Keys whose character is not their own code.
constexpr CharacterRow kCharacterTable[] = {
    {14, 8},    // backspace
    {28, 10},   // return: line feed
    {156, 10},  // keypad enter: line feed
    {29, 0},    // left control
    {42, 0},    // left shift
    {54, 0},    // right shift
    {56, 0},    // left alt
    {58, 0},    // caps lock
    {69, 0},    // num lock
    {221, 0},   // menu
};

// 1 when any of `bits` is held, else 0.
int any_held(std::uint32_t word, std::uint32_t bits) {
  return (word & bits) != 0 ? 1 : 0;
}

struct Axes {
  int x;
  int y;
};

// The stick's axes for the direction bits of a word. A diagonal bit alone
// moves both axes; a diagonal held with a straight direction keeps only that
// direction's axis.
Axes axes_of(std::uint32_t word) {
  Axes axes{
      any_held(word, kDownRight | kRight | kUpRight) - any_held(word, kUpLeft | kLeft | kDownLeft),
      any_held(word, kDownLeft | kDown | kDownRight) - any_held(word, kUpRight | kUp | kUpLeft)};
  if (axes.x != 0 && axes.y != 0) {
    if (word & (kUp | kDown)) axes.x = 0;
    if (word & (kLeft | kRight)) axes.y = 0;
  }
  return axes;
}

// The buttons of a button word, bit n for button n of the stick state.
constexpr std::uint16_t buttons_of(std::uint32_t word) {
  std::uint16_t buttons = 0;
  for (int button = 0; button < kStickButtonCount; ++button) {
    if (word & kButtonBits[button]) buttons |= static_cast<std::uint16_t>(1u << button);
  }
  return buttons;
}

// The buttons sit in bits 8 … 18 of the word; their stick state bits are
// worked out once for every combination, so that a query costs a look-up.
constexpr int kFirstButtonBit = 8;
constexpr int kButtonBitCount = 11;
constexpr auto kButtonsOfBits = [] {
  std::array<std::uint16_t, 1u << kButtonBitCount> all{};
  for (std::uint32_t bits = 0; bits < all.size(); ++bits) {
    all[bits] = buttons_of(bits << kFirstButtonBit);
  }
  return all;
}();

bool holds(std::uint8_t hold, const StickState& stick) {
  switch (hold) {
    case kHeldNever:
      return false;
    case kHeldBothVolume:
      return stick.held(kButtonVolumeDown) && stick.held(kButtonVolumeUp);
    case kHeldUp:
      return stick.y < 0;
    case kHeldDown:
      return stick.y > 0;
    case kHeldLeft:
      return stick.x < 0;
    case kHeldRight:
      return stick.x > 0;
    default:
      return stick.held(static_cast<StickButton>(hold));
  }
}

// A key's own character, or 0 when it types none.
int unshifted_character(std::uint32_t code) {
  std::uint32_t character = code;
  for (const CharacterRow& row : kCharacterTable) {
    if (row.code == code) character = row.character;
  }
  const bool line_control = character == 8 || character == 10;
  return line_control || (character >= 32 && character < 128) ? static_cast<int>(character) : 0;
}

}  // namespace

StickState stick_state_of(std::uint32_t word) {
  StickState stick;
  const Axes axes = axes_of(word);
  stick.x = axes.x;
  stick.y = axes.y;
  stick.third_axis = any_held(word, kR) - any_held(word, kL);
  stick.fourth_axis = any_held(word, kVolumeDown) - any_held(word, kVolumeUp);
  stick.buttons = kButtonsOfBits[(word >> kFirstButtonBit) % kButtonsOfBits.size()];
  return stick;
}

bool key_down(const StickState& stick, std::uint32_t code) {
  return holds(kHoldOfCode[code & 0xFFu], stick);
}

int key_character(std::uint32_t code, bool l_held, bool r_held) {
  const int character = unshifted_character(code);
  if (character == 0) return 0;
  if (l_held) return (character - 32) & 0xFF;
  if (r_held && character >= 'a' && character <= 'z') return character - 32;
  return character;
}

int typed_character(const StickState& stick) {
  for (std::uint32_t code = 0; code < 255; ++code) {
    if (key_down(stick, code)) {
      return key_character(code, stick.held(kButtonL), stick.held(kButtonR));
    }
  }
  return 0;
}

void InputDevice::open() {
  set_button_word(0);
  // On the desktop the button device is the host's controls.
  open_ = platform::attached_host() != nullptr;
  if (!open_) std::puts("GPIO OPEN FAIL");
}

void InputDevice::poll() {
  if (!open_) {
    std::puts("GPIO READ ERROR");
    set_button_word(0);
    return;
  }
  set_button_word(platform::read_buttons());
}

void InputDevice::set_button_word(std::uint32_t word) {
  if (word != button_word_) stick_state_ = stick_state_of(word);
  button_word_ = word;
}

void InputDevice::close() {
  open_ = false;
}

int InputDevice::key_query(ScriptNumber code) {
  poll();
  return key_down(stick_state(), to_uint32(code)) ? 1 : 0;
}

int InputDevice::character_query() {
  poll();
  const int character = typed_character(stick_state());
  const bool changed = character != last_character_;
  last_character_ = character;
  return changed ? character : 0;
}

}  // namespace kestro
