#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kestro {

enum class AddResult {
  kAdded,
  kBadName,       // empty, or longer than a directory entry holds
  kTooLarge,      // more than the runtime expands
  kArchiveFull,   // positions would no longer fit in 32 bits
  kNotCompressed  // the LZO library failed
};

// What went wrong, as a phrase: "name must be 1 to 255 bytes", ...
const char* describe(AddResult result);

// Builds an archive in memory, in the layout the runtime's reader walks:
// the members' data, then the directory with its end mark, then the
// signature and the directory's position from the start of the file.
class ArchiveWriter {
 public:
  // Adds `content`, compressed with LZO1X-1, under `name`.
  [[nodiscard]] AddResult add(std::string_view name, std::span<const std::uint8_t> content);

  std::vector<std::uint8_t> finish() const;

 private:
  std::vector<std::uint8_t> data_;
  std::vector<std::uint8_t> directory_;
};

}  // namespace kestro
