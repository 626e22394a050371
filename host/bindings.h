#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The controls of the handheld that keys can be bound to. The four diagonals
// are there for keypads that have a key for each of them.
enum class Control {
  kUp,
  kDown,
  kLeft,
  kRight,
  kUpLeft,
  kUpRight,
  kDownLeft,
  kDownRight,
  kPress,
  kA,
  kB,
  kX,
  kY,
  kL,
  kR,
  kStart,
  kSelect,
  kVolumeUp,
  kVolumeDown,
};
inline constexpr int kControlCount = 19;

// For each control, the SDL scancodes of the keys bound to it.
using Bindings = std::array<std::vector<int>, kControlCount>;

Bindings default_bindings();

// One line per control: "  name: key, key".
std::string describe_bindings(const Bindings& bindings);

// $XDG_CONFIG_HOME/<game>/controls.conf, or ~/.config/<game>/controls.conf.
std::filesystem::path bindings_path(std::string_view game);

struct LoadedBindings {
  Bindings bindings;
  std::string warning;  // empty when the file was read as it stands
};

// Lines "control = key, key, ..." with SDL key names ("Left", "Keypad 7",
// "Return", "A"); '#' starts a comment. A control named in the file loses
// its default keys. Anything the parser does not understand makes the whole
// file count as damaged: the defaults apply, with a warning naming the line.
LoadedBindings parse_bindings(std::string_view text, std::string_view source);

// Reads the file; a missing or unreadable file gives the defaults and a
// warning.
LoadedBindings load_bindings(const std::filesystem::path& path);

// The button word for the keys held in `keyboard` (indexed by scancode, as
// SDL_GetKeyboardState gives it), with the held directions folded into one
// stick bit.
std::uint32_t buttons_from_keys(const Bindings& bindings, std::span<const std::uint8_t> keyboard);

}  // namespace host
