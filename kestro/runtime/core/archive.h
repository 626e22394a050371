#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kestro/runtime/core/byte_cursor.h"
#include "kestro/runtime/core/script_string.h"

namespace kestro {

// An archive is member data followed by a directory, and ends in the
// signature "sbX" and the directory position D (32-bit little-endian). D and
// each member's position count from the start of the file when D >= 0 and
// from its end when D < 0. A directory entry is a name length (one byte; 0
// ends the directory), the name, the member's position O and its stored
// size S. A member is its expanded size U (32 bits) followed by LZO1X data.
inline constexpr std::string_view kArchiveSignature = "sbX";
inline constexpr std::size_t kArchiveTrailerSize = 7;
inline constexpr std::size_t kMaxMemberNameLength = 255;
// Bounds that keep a damaged or hostile archive from asking for memory the
// game never needs: its assets are a few small pictures.
inline constexpr std::size_t kMaxArchiveSize = std::size_t{256} << 20;
inline constexpr std::size_t kMaxMemberSize = std::size_t{64} << 20;

struct ArchiveEntry {
  std::string_view name;                 // as stored
  std::uint32_t offset = 0;              // O as stored
  std::uint32_t stored_size = 0;         // S
  std::span<const std::uint8_t> stored;  // the S bytes at O
};

// Walks the directory of an archive held in memory.
class ArchiveDirectory {
 public:
  // Nothing when the trailer is missing, its signature is not "sbX" or D
  // points outside the archive.
  static std::optional<ArchiveDirectory> locate(std::span<const std::uint8_t> archive);

  // The next entry; nothing at the end of the directory, which is also where
  // an entry that runs past the end of the archive, or whose member lies
  // outside it, ends the walk.
  std::optional<ArchiveEntry> next();

  // Whether the walk ended at such a damaged entry rather than at the end.
  bool damaged() const { return damaged_; }

 private:
  ArchiveDirectory(std::span<const std::uint8_t> archive, std::size_t start, bool from_end);
  std::optional<ArchiveEntry> read_entry();

  std::span<const std::uint8_t> archive_;
  ByteCursor cursor_;
  bool from_end_;
  bool ended_ = false;
  bool damaged_ = false;
};

// The characters after the last "/" or "\".
std::string_view last_component(std::string_view path);

// The first entry whose name's last component is `wanted`, ASCII letter
// case ignored, so "grafica/b.png", "b.png" and "x/B.PNG" all find a member
// stored as "b.png" or as "grafica/b.png".
std::optional<ArchiveEntry> find_member(ArchiveDirectory& directory, std::string_view wanted);

// A member's data expanded to its U bytes; nothing when U is negative or
// beyond kMaxMemberSize, or the LZO1X data does not expand to exactly U.
std::optional<std::vector<std::uint8_t>> expand_member(std::span<const std::uint8_t> stored);

// Where the file-name resolver looks for packed files, and the one file it
// extracted last. Extracted members go to a directory of their own, made
// for this process under the system's temporary directory and removed with
// the setting.
class ArchiveSetting {
 public:
  ArchiveSetting() = default;
  ArchiveSetting(const ArchiveSetting&) = delete;
  ArchiveSetting& operator=(const ArchiveSetting&) = delete;
  ~ArchiveSetting();

  // Deletes the last extracted file and enables the archive at
  // `archive_path`; `second_lookup` is kept alongside, for nobody.
  void set(const ScriptString& archive_path, const ScriptString& second_lookup);

  // The path to open for `requested`, after deleting the file extracted
  // last: the requested name itself when a loose file answers to it
  // (open_case_tolerant), else the archive member of the same last
  // component, expanded into a temporary file that lives until the next
  // resolution. A member that does not expand gives an empty file. Nothing,
  // with one of the lines "can't open(0|1|2|3): <requested>", when neither is
  // there; nothing and no line when the archive is not an archive, which
  // also disables it until it is set again.
  [[nodiscard]] std::optional<std::filesystem::path> resolve(std::string_view requested);

  bool enabled() const { return enabled_; }
  const ScriptString& second_lookup() const { return second_lookup_; }

 private:
  std::optional<std::filesystem::path> look_in_archive(std::string_view requested);
  std::optional<std::filesystem::path> extract(const ArchiveEntry& member);
  // Made on first use; empty when it cannot be made.
  std::filesystem::path extraction_directory();
  void forget_last_extracted();

  bool enabled_ = false;
  ScriptString archive_path_;
  ScriptString second_lookup_;
  std::filesystem::path last_extracted_;
  std::filesystem::path extraction_directory_;
  pid_t directory_owner_ = 0;
};

// The program's one archive setting, removing its extracted files at
// process exit.
ArchiveSetting& archive_setting();

// The script's and the loaders' operations on it.
void set_archive(const ScriptString& archive_path, const ScriptString& second_lookup);
[[nodiscard]] std::optional<std::filesystem::path> resolve_file_name(std::string_view requested);

}  // namespace kestro
