#pragma once

#include <cstdint>

namespace kestro {

// Bits of the handheld's button word that the program frame itself reads.
inline constexpr std::uint32_t kVolumeUpBit = 1u << 16;
inline constexpr std::uint32_t kVolumeDownBit = 1u << 17;

// The runtime's button reader: the handheld's button device, read afresh on
// every poll so that a script waiting for a button sees it change.
class InputDevice {
 public:
  // Opens the button device; on failure prints "GPIO OPEN FAIL" and runs on
  // with all buttons up.
  void open();
  // Button word = what the device reports now; a device that cannot be read
  // prints "GPIO READ ERROR" and leaves every button up.
  void poll();
  void close();

  std::uint32_t button_word() const { return button_word_; }
  bool polled() const { return polled_; }
  void mark_polled() { polled_ = true; }

 private:
  std::uint32_t button_word_ = 0;
  bool open_ = false;
  bool polled_ = true;
};

}  // namespace kestro
