#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orbrand/battle/character.h"

// The player's character between runs: the record without its name, 524
// bytes little-endian, in a file whose name carries the name.
namespace orbrand {

inline constexpr std::size_t kSavedGameBytes = 524;
using SavedGame = std::array<std::uint8_t, kSavedGameBytes>;

// "zq-%u-%s.sav" for a slot and a name.
std::string saved_game_file(unsigned slot, std::string_view name);

// The name a saved game's file carries: the file name without its first five
// and last four characters; empty for a shorter file name.
std::string name_from_file(std::string_view file_name);

// The record as stored, field by field.
SavedGame encode_character(const Character& character);

// A character from a saved game's bytes (only the first 524 are read;
// nothing when there are fewer), named `name`. Ids that match no class,
// skill, spell or item are dropped with one console line each, figures are
// kept to what the screens show, and the character is completed from its
// class and recomputed: full hit points, empty mana.
std::optional<Character> decode_character(std::span<const std::uint8_t> bytes,
                                          std::string_view name);

// Writes a whole file in place of any old one, so that an interrupted write
// leaves the old file or the new one, never a part; false when it failed and
// the old file is as it was.
using FileReplacer =
    std::function<bool(std::string_view file_name, std::span<const std::uint8_t> bytes)>;

// Prints "Request save to %s" and writes the character's saved game.
bool save_character(const Character& character, std::string_view file_name,
                    const FileReplacer& replace_file);

// The character of a saved game file; nothing when the file cannot be read
// or is too short.
std::optional<Character> load_character(std::string_view file_name);

}  // namespace orbrand
