/*
 * Maps the handheld's controls to keyboard keys through a fixed table that gives each control its
 * name, its button bit and its default SDL scancodes. parse_bindings reads "name = key, key"
 * lines: the first line that names a control replaces its defaults, and later lines add to them.
 * One unreadable line makes the whole file fall back to the defaults, with a warning naming the
 * source and line. buttons_from_keys turns an SDL keyboard state array into one button word,
 * folding the eight directions into the stick bit and adding the bit of each held button.
 */
#include "host/bindings.h"

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/buttons.h"
#include "host/config_lines.h"

namespace host {
namespace {

struct ControlRow {
  Control control;
  const char* name;
  std::uint32_t button;  // 0 for the directions, which become the stick bit
  std::vector<SDL_Scancode> keys;
};

const std::array<ControlRow, kControlCount>& control_table() {
  // Rows must follow the Control enum's order: default_bindings fills Bindings by table position,
  // while buttons_from_keys looks bindings up by the enum's integer value.
  static const std::array<ControlRow, kControlCount> table = {{
      {Control::kUp, "up", 0, {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8}},
      {Control::kDown, "down", 0, {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2}},
      {Control::kLeft, "left", 0, {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4}},
      {Control::kRight, "right", 0, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6}},
      {Control::kUpLeft, "up-left", 0, {SDL_SCANCODE_KP_7}},
      {Control::kUpRight, "up-right", 0, {SDL_SCANCODE_KP_9}},
      {Control::kDownLeft, "down-left", 0, {SDL_SCANCODE_KP_1}},
      {Control::kDownRight, "down-right", 0, {SDL_SCANCODE_KP_3}},
      {Control::kPress, "press", kStickPress, {SDL_SCANCODE_SPACE, SDL_SCANCODE_KP_5}},
      {Control::kA, "a", kA, {SDL_SCANCODE_A}},
      {Control::kB, "b", kB, {SDL_SCANCODE_B}},
      {Control::kX, "x", kX, {SDL_SCANCODE_X}},
      {Control::kY, "y", kY, {SDL_SCANCODE_Y}},
      {Control::kL, "l", kL, {SDL_SCANCODE_L}},
      {Control::kR, "r", kR, {SDL_SCANCODE_R}},
      {Control::kStart, "start", kStart, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}},
      {Control::kSelect, "select", kSelect, {SDL_SCANCODE_BACKSPACE}},
      {Control::kVolumeUp, "volume-up", kVolumeUp, {SDL_SCANCODE_EQUALS, SDL_SCANCODE_KP_PLUS}},
      {Control::kVolumeDown,
       "volume-down",
       kVolumeDown,
       {SDL_SCANCODE_MINUS, SDL_SCANCODE_KP_MINUS}},
  }};
  return table;
}

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  // For "  up \r", first is 2 and last is 3, so the result is "up"; text holding only blanks gives
  // an empty view.
  return text.substr(first, last - first + 1);
}

int control_index(std::string_view name) {
  const auto& table = control_table();
  for (int i = 0; i < kControlCount; ++i) {
    if (name == table[i].name) return i;
  }
  // A name that is not in the table gives -1, which the parser treats as an unreadable line.
  return -1;
}

// Key names may contain spaces ("Keypad 7"), so keys are separated by commas.
bool parse_keys(std::string_view list, std::vector<int>& keys) {
  while (!list.empty()) {
    const auto comma = list.find(',');
    const std::string name(trim(list.substr(0, comma)));
    // An empty entry, as in "a,,b", trims to an empty name that SDL does not recognise, so the
    // whole list fails; a single trailing comma leaves nothing after it and ends the loop instead.
    const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    if (code == SDL_SCANCODE_UNKNOWN) return false;
    keys.push_back(code);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  // A line with nothing after "=" yields no keys and counts as unreadable.
  return !keys.empty();
}

}  // namespace

Bindings default_bindings() {
  Bindings bindings;
  const auto& table = control_table();
  for (int i = 0; i < kControlCount; ++i) {
    bindings[i].assign(table[i].keys.begin(), table[i].keys.end());
  }
  return bindings;
}

std::string describe_bindings(const Bindings& bindings) {
  std::string text;
  const auto& table = control_table();
  for (int i = 0; i < kControlCount; ++i) {
    text += "  ";
    text += table[i].name;
    text += " = ";
    for (std::size_t k = 0; k < bindings[i].size(); ++k) {
      if (k > 0) text += ", ";
      text += SDL_GetScancodeName(static_cast<SDL_Scancode>(bindings[i][k]));
    }
    text += "\n";
  }
  return text;
}

std::filesystem::path bindings_path(std::string_view game) {
  std::filesystem::path base;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    base = config;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    base = ".config";
  }
  return base / game / "controls.conf";
}

LoadedBindings parse_bindings(std::string_view text, std::string_view source) {
  LoadedBindings loaded{default_bindings(), {}};
  std::array<bool, kControlCount> named{};
  const bool understood = for_each_config_line(text, [&](int line_number, std::string_view line) {
    line = trim(line);
    if (line.empty()) return true;
    const auto equals = line.find('=');
    const int index =
        equals == std::string_view::npos ? -1 : control_index(trim(line.substr(0, equals)));
    std::vector<int> keys;
    if (index < 0 || !parse_keys(line.substr(equals + 1), keys)) {
      loaded.warning = std::string(source) + ":" + std::to_string(line_number) +
                       ": not understood; using the default controls";
      return false;
    }
    // Example: "a = X" followed by "a = Z" gives a both X and Z; its default key is dropped only
    // on the first of those lines.
    if (!named[index]) loaded.bindings[index].clear();
    named[index] = true;
    loaded.bindings[index].insert(loaded.bindings[index].end(), keys.begin(), keys.end());
    return true;
  });
  // Any unreadable line discards every binding read so far, not just that line, while the warning
  // stays set.
  if (!understood) loaded.bindings = default_bindings();
  return loaded;
}

LoadedBindings load_bindings(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // A missing or unopenable file is not an error: the defaults are used and the message says where
  // the file was looked for.
  if (!file) {
    return {default_bindings(),
            "no controls file at " + path.string() + "; using the default controls"};
  }
  std::ostringstream contents;
  contents << file.rdbuf();
  return parse_bindings(contents.str(), path.string());
}

std::uint32_t buttons_from_keys(const Bindings& bindings, std::span<const std::uint8_t> keyboard) {
  const auto held = [&](Control control) {
    for (int code : bindings[static_cast<int>(control)]) {
      // Codes outside the keyboard array are ignored, so a bound key past the array's end never
      // reads beyond it.
      if (code >= 0 && static_cast<std::size_t>(code) < keyboard.size() && keyboard[code])
        return true;
    }
    return false;
  };
  Directions directions;
  // Each diagonal feeds two directions: up-left counts as both up and left, so it reaches the
  // stick bit the same way as pressing those two keys together.
  directions.up = held(Control::kUp) || held(Control::kUpLeft) || held(Control::kUpRight);
  directions.down = held(Control::kDown) || held(Control::kDownLeft) || held(Control::kDownRight);
  directions.left = held(Control::kLeft) || held(Control::kUpLeft) || held(Control::kDownLeft);
  directions.right = held(Control::kRight) || held(Control::kUpRight) || held(Control::kDownRight);

  std::uint32_t word = stick_bit(directions);
  for (const auto& row : control_table()) {
    // Rows with button 0 are the directions, already folded into the stick bit above, so they are
    // skipped here.
    if (row.button != 0 && held(row.control)) word |= row.button;
  }
  return word;
}

}  // namespace host
