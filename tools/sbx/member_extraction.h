#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kestro {

// Whether `name` stays below the directory it is written under: a relative
// path of "/"-separated components that are neither empty, "." nor "..",
// without "\" (another system's separator) and without NUL.
bool is_safe_member_name(std::string_view name);

// Writes `content` as `name` below the directory open at `root`, making the
// directories on the way. No symbolic link is followed, so nothing outside
// `root` is touched even when links were planted below it. False for a name
// that is not safe and when the file cannot be written.
[[nodiscard]] bool write_member(int root, std::string_view name,
                                std::span<const std::uint8_t> content);

}  // namespace kestro
