/*
 * Checks how held keys become a button word: word_for marks each listed scancode as held in an
 * SDL-sized keyboard array and passes it to buttons_from_keys, using either the default bindings
 * or bindings parsed from control-file text.
 */
#include "host/bindings.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <array>

#include "host/buttons.h"

namespace host {
namespace {

std::uint32_t word_for(const Bindings& bindings, std::initializer_list<SDL_Scancode> held) {
  std::array<std::uint8_t, SDL_NUM_SCANCODES> keyboard{};
  for (auto code : held) keyboard[code] = 1;
  return buttons_from_keys(bindings, keyboard);
}

TEST(StickBit, FoldsHeldDirectionsIntoOneBit) {
  EXPECT_EQ(stick_bit({.up = true}), kStickUp);
  EXPECT_EQ(stick_bit({.up = true, .right = true}), kStickUpRight);
  EXPECT_EQ(stick_bit({.down = true, .left = true}), kStickDownLeft);
  // Opposite directions cancel, so up with down gives no bit, and adding left leaves only left.
  EXPECT_EQ(stick_bit({.up = true, .down = true}), 0u);
  EXPECT_EQ(stick_bit({.up = true, .down = true, .left = true}), kStickLeft);
  EXPECT_EQ(stick_bit({}), 0u);
}

TEST(Bindings, TwoArrowKeysGiveTheSingleDiagonal) {
  const auto bindings = default_bindings();
  EXPECT_EQ(word_for(bindings, {SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT}), kStickUpRight);
  EXPECT_EQ(word_for(bindings, {SDL_SCANCODE_KP_1}), kStickDownLeft);
  EXPECT_EQ(word_for(bindings,
                     {SDL_SCANCODE_LEFT, SDL_SCANCODE_A, SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS}),
            kStickLeft | kA | kVolumeDown | kVolumeUp);
  EXPECT_EQ(word_for(bindings, {}), 0u);
}

TEST(Bindings, FileReplacesTheKeysOfTheControlsItNames) {
  // Each line names a control and a comma-separated key list; a later line for the same control
  // replaces the earlier one, and # comments and blank lines are skipped.
  auto loaded = parse_bindings("# mine\na = Z, Keypad 0\nb = X\n\nb = C   # and C\n", "c");
  ASSERT_TRUE(loaded.warning.empty()) << loaded.warning;
  EXPECT_EQ(word_for(loaded.bindings, {SDL_SCANCODE_KP_0}), kA);
  EXPECT_EQ(word_for(loaded.bindings, {SDL_SCANCODE_C}), kB);
  EXPECT_EQ(word_for(loaded.bindings, {SDL_SCANCODE_A}), 0u);  // lost its old key
  EXPECT_EQ(word_for(loaded.bindings, {SDL_SCANCODE_Y}), kY);  // untouched default
}

TEST(Bindings, DamagedFileFallsBackToTheDefaultsWithOneWarning) {
  // Each text has one fault: an unknown control, an unknown key, no equals sign, or no keys. The
  // whole file is then dropped, with a warning that starts with the given name.
  for (const char* text : {"a = Z\nfly = Q\n", "a = NoSuchKey\n", "a Z\n", "a =\n"}) {
    auto loaded = parse_bindings(text, "controls.conf");
    EXPECT_EQ(loaded.bindings, default_bindings()) << text;
    EXPECT_TRUE(loaded.warning.starts_with("controls.conf:")) << loaded.warning;
  }
  auto missing = load_bindings("/nonexistent/controls.conf");
  EXPECT_EQ(missing.bindings, default_bindings());
  EXPECT_FALSE(missing.warning.empty());
}

}  // namespace
}  // namespace host
