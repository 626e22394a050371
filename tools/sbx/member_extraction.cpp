#include "tools/sbx/member_extraction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "kestro/runtime/core/file_open.h"

namespace kestro {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    return *this;
  }
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

// The directory `name` below `parent`, made if missing; never through a
// symbolic link.
Descriptor open_subdirectory(int parent, const std::string& name) {
  ::mkdirat(parent, name.c_str(), 0755);
  return Descriptor(
      ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

}  // namespace

bool is_safe_member_name(std::string_view name) {
  if (name.empty() || name.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view component = name.substr(start, end - start);
    if (component.empty() || component == "." || component == "..") return false;
    if (end == name.size()) return true;
    start = end + 1;
  }
}

bool write_member(int root, std::string_view name, std::span<const std::uint8_t> content) {
  if (!is_safe_member_name(name)) return false;
  Descriptor directory(::dup(root));
  std::size_t start = 0;
  for (std::size_t slash = name.find('/'); slash != std::string_view::npos;
       slash = name.find('/', start)) {
    directory = open_subdirectory(directory.get(), std::string(name.substr(start, slash - start)));
    if (directory.get() < 0) return false;
    start = slash + 1;
  }
  const std::string file_name(name.substr(start));
  const Descriptor file(::openat(directory.get(), file_name.c_str(),
                                 O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  return file.get() >= 0 && write_all(file.get(), content);
}

}  // namespace kestro
