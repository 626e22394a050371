// sbx: creates, lists and extracts the archives that kestro's file-name
// resolver reads its pictures from.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestro/runtime/core/archive.h"
#include "kestro/runtime/core/file_open.h"
#include "tools/sbx/archive_writer.h"
#include "tools/sbx/member_extraction.h"

namespace kestro {
namespace {

constexpr const char* kUsage =
    "Usage: sbx create ARCHIVE PATH...\n"
    "       sbx list ARCHIVE\n"
    "       sbx extract ARCHIVE DIR\n"
    "       sbx --help\n"
    "\n"
    "Packs files into the archives kestro loads its pictures from (LZO1X-1\n"
    "compressed members behind a directory and the signature \"sbX\").\n"
    "\n"
    "  create   writes ARCHIVE anew. A file PATH becomes a member named by its\n"
    "           file name; a directory PATH adds every file below it, named by\n"
    "           its path relative to that directory with \"/\" separators.\n"
    "  list     prints each member's expanded size, stored size and name, and\n"
    "           fails when a member or the directory is damaged.\n"
    "  extract  writes every member below DIR, made if missing. Names that\n"
    "           would leave DIR (absolute, \"..\", \"\\\") are refused, and no\n"
    "           symbolic link below DIR is followed.\n"
    "\n"
    "kestro finds a member by the last component of its name, ignoring\n"
    "letter case: keep those unique within an archive.\n";

struct Input {
  std::string name;
  std::filesystem::path path;
};

// Control and non-ASCII bytes shown as \xHH, so that a name cannot move
// the terminal's cursor or change its colours.
std::string printable(std::string_view name) {
  std::string text;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      text += c;
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    text += escaped;
  }
  return text;
}

// The files below `directory`, in name order so that archives come out the
// same every time.
std::vector<Input> files_below(const std::filesystem::path& directory) {
  std::vector<Input> inputs;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    if (!entry.is_regular_file()) continue;
    inputs.push_back({entry.path().lexically_relative(directory).generic_string(), entry.path()});
  }
  std::ranges::sort(inputs, {}, &Input::name);
  return inputs;
}

bool add_file(ArchiveWriter& writer, const Input& input) {
  const FileHandle file(std::fopen(input.path.c_str(), "rb"));
  const auto content = file ? read_file(file.get(), kMaxMemberSize) : std::nullopt;
  if (!content) {
    std::fprintf(stderr, "sbx: cannot read %s, or it is larger than 64 MiB\n", input.path.c_str());
    return false;
  }
  const AddResult result = writer.add(input.name, *content);
  if (result == AddResult::kAdded) return true;
  std::fprintf(stderr, "sbx: %s: %s\n", input.path.c_str(), describe(result));
  return false;
}

int create(const char* archive, std::span<char* const> paths) {
  std::vector<Input> inputs;
  for (const char* path : paths) {
    if (std::filesystem::is_directory(path)) {
      std::ranges::move(files_below(path), std::back_inserter(inputs));
    } else {
      inputs.push_back({std::filesystem::path(path).filename().string(), path});
    }
  }
  ArchiveWriter writer;
  for (const Input& input : inputs) {
    if (!add_file(writer, input)) return 1;
  }
  if (!replace_file(archive, writer.finish())) {
    std::fprintf(stderr, "sbx: cannot write %s\n", archive);
    return 1;
  }
  return 0;
}

// Calls visit(entry, expanded bytes or nothing) for each member; 0 when the
// archive reads and every visit succeeds, else 1.
template <typename Visit>
int for_each_member(const char* archive, Visit visit) {
  const FileHandle file(std::fopen(archive, "rb"));
  const auto bytes = file ? read_file(file.get(), kMaxArchiveSize) : std::nullopt;
  auto directory = bytes ? ArchiveDirectory::locate(*bytes) : std::nullopt;
  if (!directory) {
    std::fprintf(stderr, "sbx: %s is not a readable sbx archive\n", archive);
    return 1;
  }
  int status = 0;
  while (const auto entry = directory->next()) {
    if (!visit(*entry, expand_member(entry->stored))) status = 1;
  }
  if (directory->damaged()) {
    std::fprintf(stderr, "sbx: %s: the directory is damaged after the last member shown\n",
                 archive);
    status = 1;
  }
  return status;
}

int list(const char* archive) {
  return for_each_member(archive, [](const ArchiveEntry& entry, const auto& expanded) {
    const std::string name = printable(entry.name);
    if (!expanded) {
      std::printf("%10s %10u  %s\n", "damaged", entry.stored_size, name.c_str());
      return false;
    }
    std::printf("%10zu %10u  %s\n", expanded->size(), entry.stored_size, name.c_str());
    return true;
  });
}

int extract(const char* archive, const char* destination) {
  std::error_code ignored;  // a failure shows when the directory is opened
  std::filesystem::create_directories(destination, ignored);
  const int root = ::open(destination, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) {
    std::fprintf(stderr, "sbx: cannot open directory %s\n", destination);
    return 1;
  }
  const int status = for_each_member(archive, [&](const ArchiveEntry& entry, const auto& expanded) {
    const std::string name = printable(entry.name);
    if (!expanded) {
      std::fprintf(stderr, "sbx: %s is damaged; not extracted\n", name.c_str());
      return false;
    }
    if (!is_safe_member_name(entry.name)) {
      std::fprintf(stderr, "sbx: %s would leave %s; not extracted\n", name.c_str(), destination);
      return false;
    }
    if (!write_member(root, entry.name, *expanded)) {
      std::fprintf(stderr, "sbx: cannot write %s below %s\n", name.c_str(), destination);
      return false;
    }
    return true;
  });
  ::close(root);
  return status;
}

int run(std::span<char* const> arguments) {
  const std::string_view command = arguments.empty() ? "" : arguments[0];
  if (command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (command == "create" && arguments.size() >= 3) {
    return create(arguments[1], arguments.subspan(2));
  }
  if (command == "list" && arguments.size() == 2) return list(arguments[1]);
  if (command == "extract" && arguments.size() == 3) return extract(arguments[1], arguments[2]);
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace
}  // namespace kestro

int main(int argc, char** argv) {
  try {
    return kestro::run({argv + 1, static_cast<std::size_t>(argc - 1)});
  } catch (const std::filesystem::filesystem_error& error) {
    std::fprintf(stderr, "sbx: %s\n", error.what());
    return 1;
  }
}
