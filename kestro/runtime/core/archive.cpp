/*
 * Finds files for the runtime. A requested name that opens on disk is used as it is; otherwise the
 * name is looked up in the archive set by set_archive. The archive's trailer points to a directory
 * of entries. The entry whose last name component matches is expanded with LZO1X and written into
 * a temporary directory made for this process, and that path is returned. Every resolve and set
 * first deletes the previous extraction, so at most one extracted file exists at a time.
 */
#include "kestro/runtime/core/archive.h"

#include <fcntl.h>
#include <lzo1x.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "kestro/runtime/core/ascii_case.h"
#include "kestro/runtime/core/file_open.h"

namespace kestro {
namespace {

// A position stored in the archive as a byte index into it: counted from the
// start, or from the end when the archive says so. The end itself is a
// valid position.
std::optional<std::size_t> position_in(std::span<const std::uint8_t> archive, std::int32_t value,
                                       bool from_end) {
  const std::int64_t size = static_cast<std::int64_t>(archive.size());
  // With 1000 bytes, a value of -200 counted from the end gives 800; 1000 itself is allowed, while
  // 1001 and -1 are not.
  const std::int64_t position = (from_end ? size : 0) + value;
  if (position < 0 || position > size) return std::nullopt;
  return static_cast<std::size_t>(position);
}

bool is_portable_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

// "sbx" and two letters from the member's position and stored size, then
// the stored name with every character that could steer a path (a "/", a
// "\", a control byte) turned into "_": the name stays one plain file name
// inside the extraction directory, whatever the archive holds.
std::string temporary_name(const ArchiveEntry& member) {
  std::string name = "sbx__";
  // Offset 27 and stored size 3 give "sbxBD", and a stored name "a/b.png" then becomes
  // "sbxBDa_b.png".
  name[3] = static_cast<char>('A' + member.offset % 26);
  name[4] = static_cast<char>('A' + member.stored_size % 26);
  for (const char c : member.name) name += is_portable_name_character(c) ? c : '_';
  return name;
}

// The extraction directory belongs to this process alone, so a plain
// create-or-truncate is safe; two tries, as a flaky card sometimes refuses
// the first.
bool write_new_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Only a failed open is retried; once a file opens, the result of that single write and close
    // is final.
    if (descriptor < 0) continue;
    const bool written = write_all(descriptor, bytes);
    return ::close(descriptor) == 0 && written;
  }
  return false;
}

// The reason code tells the paths apart: 0 means archive lookup is off, 1 the archive file won't
// open, 2 no archive path is set, and 3 no member matches.
std::nullopt_t report_unopened(int reason, std::string_view requested) {
  std::printf("can't open(%d): %.*s\n", reason, static_cast<int>(requested.size()),
              requested.data());
  return std::nullopt;
}

}  // namespace

std::optional<ArchiveDirectory> ArchiveDirectory::locate(std::span<const std::uint8_t> archive) {
  if (archive.size() < kArchiveTrailerSize) return std::nullopt;
  // The trailer is the last kArchiveTrailerSize bytes: the signature, followed by a 32-bit
  // directory position.
  ByteCursor trailer(archive.last(kArchiveTrailerSize));
  const auto signature = trailer.take(kArchiveSignature.size());
  const auto directory = trailer.i32();
  if (!signature || !directory ||
      !std::equal(signature->begin(), signature->end(), kArchiveSignature.begin())) {
    return std::nullopt;
  }
  // A negative directory position means that it, and every member offset read later, counts back
  // from the archive's end.
  const bool from_end = *directory < 0;
  const auto start = position_in(archive, *directory, from_end);
  if (!start) return std::nullopt;
  return ArchiveDirectory(archive, *start, from_end);
}

ArchiveDirectory::ArchiveDirectory(std::span<const std::uint8_t> archive, std::size_t start,
                                   bool from_end)
    : archive_(archive), cursor_(archive.subspan(start)), from_end_(from_end) {}

std::optional<ArchiveEntry> ArchiveDirectory::next() {
  if (ended_ || cursor_.at_end()) return std::nullopt;
  auto entry = read_entry();
  // Once an entry fails to read or marks the end, every later call returns nothing without reading
  // further.
  ended_ = !entry;
  return entry;
}

std::optional<ArchiveEntry> ArchiveDirectory::read_entry() {
  const auto name_length = cursor_.u8();
  // A zero name length marks the end of the directory and is not counted as damage.
  if (!name_length || *name_length == 0) return std::nullopt;
  const auto name = cursor_.take(*name_length);
  const auto offset = cursor_.i32();
  const auto stored_size = cursor_.i32();
  const auto start = offset ? position_in(archive_, *offset, from_end_) : std::nullopt;
  // start is at most the archive size here, so the subtraction can't wrap; the stored bytes must
  // fit between start and the end.
  if (!name || !start || !stored_size || *stored_size < 0 ||
      static_cast<std::size_t>(*stored_size) > archive_.size() - *start) {
    damaged_ = true;
    return std::nullopt;
  }
  return ArchiveEntry{
      .name = {reinterpret_cast<const char*>(name->data()), name->size()},
      .offset = static_cast<std::uint32_t>(*offset),
      .stored_size = static_cast<std::uint32_t>(*stored_size),
      .stored = archive_.subspan(*start, static_cast<std::size_t>(*stored_size)),
  };
}

std::string_view last_component(std::string_view path) {
  const auto separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::optional<ArchiveEntry> find_member(ArchiveDirectory& directory, std::string_view wanted) {
  // The first entry that matches, ignoring case, wins; the search consumes the directory, so a
  // second search needs a fresh one.
  while (auto entry = directory.next()) {
    if (equals_ignoring_case(last_component(entry->name), wanted)) return entry;
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> expand_member(std::span<const std::uint8_t> stored) {
  // lzo_init runs once per process; if it fails, every expansion fails.
  static const bool lzo_ready = lzo_init() == LZO_E_OK;
  ByteCursor cursor(stored);
  const auto size = cursor.i32();
  // A stored member begins with its expanded size as a 32-bit value, checked against
  // kMaxMemberSize before the buffer is allocated.
  if (!lzo_ready || !size || *size < 0 || static_cast<std::size_t>(*size) > kMaxMemberSize) {
    return std::nullopt;
  }
  const auto compressed = cursor.rest();
  std::vector<std::uint8_t> expanded(static_cast<std::size_t>(*size));
  lzo_uint length = expanded.size();
  const int result = lzo1x_decompress_safe(compressed.data(), compressed.size(), expanded.data(),
                                           &length, nullptr);
  // The output must fill the buffer exactly; a shorter result is rejected too.
  if (result != LZO_E_OK || length != expanded.size()) return std::nullopt;
  return expanded;
}

ArchiveSetting::~ArchiveSetting() {
  // A forked child (a test's death test, say) must not take the directory
  // from under its parent.
  if (extraction_directory_.empty() || directory_owner_ != ::getpid()) return;
  std::error_code ignored;
  std::filesystem::remove_all(extraction_directory_, ignored);
}

void ArchiveSetting::set(const ScriptString& archive_path, const ScriptString& second_lookup) {
  forget_last_extracted();
  enabled_ = true;
  archive_path_ = archive_path;
  second_lookup_ = second_lookup;
}

std::optional<std::filesystem::path> ArchiveSetting::resolve(std::string_view requested) {
  // Because the previous extraction is deleted here, a returned path stays usable only until the
  // next resolve or set.
  forget_last_extracted();
  if (requested.empty()) return std::nullopt;
  // A file present on disk takes precedence over the archive.
  if (open_case_tolerant(requested, "rb")) return std::filesystem::path(requested);
  if (!enabled_) return report_unopened(0, requested);
  if (archive_path_.length() == 0) {
    enabled_ = false;
    return report_unopened(2, requested);
  }
  return look_in_archive(requested);
}

std::optional<std::filesystem::path> ArchiveSetting::look_in_archive(std::string_view requested) {
  const FileHandle file = open_case_tolerant(archive_path_.view(), "rb");
  if (!file) {
    // Failing to open or parse the archive turns archive lookup off until set is called again; a
    // missing member does not.
    enabled_ = false;
    return report_unopened(1, requested);
  }
  const auto archive = read_file(file.get(), kMaxArchiveSize);
  auto directory = archive ? ArchiveDirectory::locate(*archive) : std::nullopt;
  if (!directory) {
    enabled_ = false;
    return std::nullopt;
  }
  const auto member = find_member(*directory, last_component(requested));
  if (!member) return report_unopened(3, requested);
  return extract(*member);
}

std::optional<std::filesystem::path> ArchiveSetting::extract(const ArchiveEntry& member) {
  const auto expanded = expand_member(member.stored).value_or(std::vector<std::uint8_t>{});
  const std::filesystem::path directory = extraction_directory();
  const std::filesystem::path path = directory / temporary_name(member);
  if (directory.empty() || !write_new_file(path, expanded)) {
    std::printf("can't write to file: %s\n", path.c_str());
    return std::nullopt;
  }
  last_extracted_ = path;
  return path;
}

std::filesystem::path ArchiveSetting::extraction_directory() {
  if (!extraction_directory_.empty()) return extraction_directory_;
  std::error_code error;
  const auto base = std::filesystem::temp_directory_path(error);
  if (error) return {};
  // mkdtemp replaces the six X's with a unique suffix and creates the directory with access for
  // its owner only.
  std::string name = (base / "kestro-XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr) return {};
  extraction_directory_ = name;
  // The creating process is recorded so that only it removes the directory in the destructor.
  directory_owner_ = ::getpid();
  return extraction_directory_;
}

void ArchiveSetting::forget_last_extracted() {
  if (last_extracted_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(last_extracted_, ignored);
  last_extracted_.clear();
}

ArchiveSetting& archive_setting() {
  // One setting per process, created on first use and shared by set_archive and resolve_file_name.
  static ArchiveSetting setting;
  return setting;
}

void set_archive(const ScriptString& archive_path, const ScriptString& second_lookup) {
  archive_setting().set(archive_path, second_lookup);
}

std::optional<std::filesystem::path> resolve_file_name(std::string_view requested) {
  return archive_setting().resolve(requested);
}

}  // namespace kestro
