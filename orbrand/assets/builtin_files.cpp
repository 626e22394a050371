/*
 * Finds a built-in file by exact, case-sensitive name with a linear scan of the table that
 * builtin_files returns.
 */
#include "orbrand/assets/builtin_files.h"

#include <algorithm>

namespace orbrand::assets {

std::span<const std::uint8_t> builtin_file(std::string_view file_name) {
  const std::span<const BuiltinFile> files = builtin_files();
  const auto found = std::find_if(files.begin(), files.end(),
                                  [&](const BuiltinFile& file) { return file.name == file_name; });
  // A name with no entry yields an empty span, not an error.
  return found == files.end() ? std::span<const std::uint8_t>() : found->bytes;
}

}  // namespace orbrand::assets
