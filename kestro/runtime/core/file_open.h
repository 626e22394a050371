#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "kestro/runtime/core/script_string.h"

namespace kestro {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens `path` with the stdio `mode`. A mode with "w" opens as asked. Any
// other mode first tries the exact name; when that fails, the last path
// component is looked up in its directory with ASCII letter case ignored,
// and the lookup is told on standard output line by line:
//   fopen("<path>", "rb") failed. Mode is <mode>
//   internal error: relative pathname and non-matching case sensitivity
//       (only when the path has a "/"; directory names must match exactly)
//   cannot read directory <dir> - watch case sensitivity for directory names!
//       (when the directory cannot be listed; then the bail-out line)
//   can open("<found path>", "<mode>");   or   fopen_case - bailing out
// Null when nothing could be opened.
[[nodiscard]] FileHandle open_case_tolerant(std::string_view path, const char* mode);

// Removes the file or empty directory with exactly this path; whether it
// was there is nobody's concern.
void delete_file(const ScriptString& path);

// Everything left in `file`; nothing when it cannot be read (a directory,
// say) or holds more than `limit` bytes.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> read_file(std::FILE* file,
                                                                 std::size_t limit);

// Writes all of `bytes` to the descriptor, through short writes and
// interruptions.
[[nodiscard]] bool write_all(int descriptor, std::span<const std::uint8_t> bytes);

// Replaces the file at `path` with `bytes` so that no reader, crash or full
// disk ever sees it half written: a new file beside it is written, synced
// and then renamed over it. An existing file's permissions are kept; a new
// one gets those a plain create would give. On
// failure the old file is untouched and nothing is left behind.
[[nodiscard]] bool replace_file(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes);

}  // namespace kestro
