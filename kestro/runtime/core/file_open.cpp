/*
 * Opens files, with a fallback that finds the last path component in its directory while ignoring
 * letter case, and reads or writes whole files. open_case_tolerant tries the exact name first and
 * only then asks open_other_case, which splits the path, lists the directory and reopens under the
 * name it found. replace_file makes a private temporary file beside the target, gives it the
 * target's permissions, writes and syncs it, then renames it over the target.
 */
#include "kestro/runtime/core/file_open.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "kestro/runtime/core/ascii_case.h"

namespace kestro {
namespace {

// unique_ptr calls this only for a non-null DIR, so a failed opendir is never closed.
struct DirectoryCloser {
  void operator()(DIR* directory) const { ::closedir(directory); }
};
using DirectoryHandle = std::unique_ptr<DIR, DirectoryCloser>;

FileHandle open_plain(const std::string& path, const char* mode) {
  return FileHandle(std::fopen(path.c_str(), mode));
}

struct SplitPath {
  std::string directory;
  std::string name;
};

// A path without "/" names a file in the working directory.
SplitPath split_at_last_slash(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  // Printed for every path that has a "/", before the directory is listed.
  std::printf("internal error: relative pathname and non-matching case sensitivity\n");
  return {path.substr(0, slash), path.substr(slash + 1)};
}

// The first entry, in listing order, whose name matches regardless of case.
std::optional<std::string> find_entry(DIR* directory, std::string_view wanted) {
  while (const dirent* entry = ::readdir(directory)) {
    if (equals_ignoring_case(entry->d_name, wanted)) return std::string(entry->d_name);
  }
  return std::nullopt;
}

FileHandle open_other_case(const std::string& path, const char* mode) {
  const SplitPath split = split_at_last_slash(path);
  const DirectoryHandle directory(::opendir(split.directory.c_str()));
  if (!directory) {
    std::printf("cannot read directory %s - watch case sensitivity for directory names!\n",
                split.directory.c_str());
    std::printf("fopen_case - bailing out\n");
    return nullptr;
  }
  // Only the name is matched loosely; the directory part must list as given.
  const auto entry = find_entry(directory.get(), split.name);
  if (!entry) {
    std::printf("fopen_case - bailing out\n");
    return nullptr;
  }
  const std::string found = split.directory == "." ? *entry : split.directory + "/" + *entry;
  FileHandle file = open_plain(found, mode);
  // Printed once a name matches, whether or not this fopen succeeded; a failed open still returns
  // null.
  std::printf("can open(\"%s\", \"%s\");\n", found.c_str(), mode);
  return file;
}

// Two tries, as a flaky card sometimes refuses the first.
int make_file_beside(std::string& name_template) {
  const std::string pattern = name_template;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // mkstemp overwrites the XXXXXX in place, so the pattern is restored each time; otherwise the
    // second try would have no X's left to fill.
    name_template = pattern;
    const int descriptor = ::mkstemp(name_template.data());
    if (descriptor >= 0) return descriptor;
  }
  return -1;
}

// The permissions of the file being replaced, or those a plain create would
// give (mkstemp makes its files private).
void give_permissions(const std::filesystem::path& path, int descriptor) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    ::fchmod(descriptor, existing.st_mode & 07777);
    return;
  }
  // umask can only be read by setting it, so it is set and then put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(descriptor, 0666 & ~mask);
}

}  // namespace

FileHandle open_case_tolerant(std::string_view requested, const char* mode) {
  const std::string path(requested);
  if (std::strchr(mode, 'w') != nullptr) return open_plain(path, mode);
  // The probe handle is closed when the condition ends, before the file is opened in the requested
  // mode.
  if (open_plain(path, "rb")) {
    if (FileHandle file = open_plain(path, mode)) return file;
  }
  std::printf("fopen(\"%s\", \"rb\") failed. Mode is %s\n", path.c_str(), mode);
  return open_other_case(path, mode);
}

void delete_file(const ScriptString& path) {
  std::remove(path.c_str());
}

std::optional<std::vector<std::uint8_t>> read_file(std::FILE* file, std::size_t limit) {
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  while (const std::size_t count = std::fread(chunk, 1, sizeof chunk, file)) {
    // bytes.size() never exceeds limit, so this cannot wrap. With limit 100000, the first
    // 65536-byte chunk fits, and a second one fails because 65536 > 34464.
    if (count > limit - bytes.size()) return std::nullopt;
    bytes.insert(bytes.end(), chunk, chunk + count);
  }
  // fread returns 0 both at the end and on an error; ferror tells them apart.
  if (std::ferror(file)) return std::nullopt;
  return bytes;
}

bool write_all(int descriptor, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A zero-byte write is counted as failure, so the loop cannot spin forever.
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

bool replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path directory =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // A short name, so that a long target name still leaves room for it.
  std::string name = (directory / ".kestro-XXXXXX").string();
  const int descriptor = make_file_beside(name);
  if (descriptor < 0) return false;
  give_permissions(path, descriptor);
  // fsync comes before rename so that the new name never points at data still unwritten.
  const bool written = write_all(descriptor, bytes) && ::fsync(descriptor) == 0;
  const bool closed = ::close(descriptor) == 0;
  if (written && closed && std::rename(name.c_str(), path.c_str()) == 0) return true;
  ::unlink(name.c_str());
  return false;
}

}  // namespace kestro
