// The battle game's built-in files (pictures, the window skin, the font
// sheet and the title picture), compiled into the program as byte blocks.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orbrand::assets {

struct BuiltinFile {
  std::string_view name;  // the file name, e.g. "bg0.tga" or "fullfont.pcx"
  std::span<const std::uint8_t> bytes;
};

// Every built-in file, ordered by name.
std::span<const BuiltinFile> builtin_files();

// The bytes of the built-in file of exactly that name; empty when there is
// none.
std::span<const std::uint8_t> builtin_file(std::string_view file_name);

}  // namespace orbrand::assets
