/*
 * Builds an archive in memory: each add compresses a member with LZO1X-1 into data_ and appends a
 * directory entry with its name, data position and stored size; finish joins the data, the
 * directory, a zero end mark, the signature and the directory's position, and leaves the writer
 * unchanged.
 */
#include "tools/sbx/archive_writer.h"

#include <lzo1x.h>

#include <limits>
#include <optional>

#include "kestro/runtime/core/archive.h"

namespace kestro {
namespace {

void append_le32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  // Least significant byte first: 0x12345678 is stored as 78 56 34 12.
  for (int shift = 0; shift < 32; shift += 8)
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The member's stored form: its size, then its LZO1X-1 data.
std::optional<std::vector<std::uint8_t>> compress(std::span<const std::uint8_t> content) {
  // lzo_init runs once per process; if it fails, every later compression fails too.
  static const bool lzo_ready = lzo_init() == LZO_E_OK;
  if (!lzo_ready) return std::nullopt;
  std::vector<std::uint8_t> stored;
  append_le32(stored, static_cast<std::uint32_t>(content.size()));
  // The library's bound for data that does not compress.
  const std::size_t bound = content.size() + content.size() / 16 + 64 + 3;
  stored.resize(4 + bound);
  std::vector<std::uint8_t> work(LZO1X_1_MEM_COMPRESS);
  // Goes in as the space available and comes back as the compressed length, to which the buffer is
  // then cut.
  lzo_uint length = bound;
  if (lzo1x_1_compress(content.data(), content.size(), stored.data() + 4, &length, work.data()) !=
      LZO_E_OK) {
    return std::nullopt;
  }
  stored.resize(4 + length);
  return stored;
}

}  // namespace

const char* describe(AddResult result) {
  switch (result) {
    case AddResult::kAdded:
      return "added";
    case AddResult::kBadName:
      return "name must be 1 to 255 bytes";
    case AddResult::kTooLarge:
      return "larger than the 64 MiB a member may expand to";
    case AddResult::kArchiveFull:
      return "the archive would pass 2 GiB";
    case AddResult::kNotCompressed:
      return "compression failed";
  }
  return "unknown";
}

AddResult ArchiveWriter::add(std::string_view name, std::span<const std::uint8_t> content) {
  if (name.empty() || name.size() > kMaxMemberNameLength) return AddResult::kBadName;
  if (content.size() > kMaxMemberSize) return AddResult::kTooLarge;
  const auto stored = compress(content);
  if (!stored) return AddResult::kNotCompressed;
  const std::size_t entry_size = 1 + name.size() + 8;
  // The whole finished archive, this entry, end mark and trailer included, is measured before
  // anything is appended, so a refused member leaves the writer unchanged.
  const std::size_t finished_size =
      data_.size() + stored->size() + directory_.size() + entry_size + 1 + kArchiveTrailerSize;
  if (finished_size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return AddResult::kArchiveFull;
  }
  directory_.push_back(static_cast<std::uint8_t>(name.size()));
  directory_.insert(directory_.end(), name.begin(), name.end());
  append_le32(directory_, static_cast<std::uint32_t>(data_.size()));
  append_le32(directory_, static_cast<std::uint32_t>(stored->size()));
  data_.insert(data_.end(), stored->begin(), stored->end());
  return AddResult::kAdded;
}

std::vector<std::uint8_t> ArchiveWriter::finish() const {
  std::vector<std::uint8_t> archive = data_;
  archive.insert(archive.end(), directory_.begin(), directory_.end());
  // The end mark is a zero name length, which add never writes because it refuses empty names.
  archive.push_back(0);
  archive.insert(archive.end(), kArchiveSignature.begin(), kArchiveSignature.end());
  // data_ ends where the directory begins, so its size is the directory's position from the start
  // of the file.
  append_le32(archive, static_cast<std::uint32_t>(data_.size()));
  return archive;
}

}  // namespace kestro
