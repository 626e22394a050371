#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace testing_support {

// A fresh folder of its own under the system's temporary folder, made with
// mkdtemp as "<prefix>-XXXXXX" and removed with all it holds when the object
// goes. Some readers keep only part of a long path (the orbrand loader keeps
// 99 characters of an artwork folder's), so prefixes should stay short.
//
// Only the process that made the folder removes it: a forked child (a death
// test) that ends through exit() leaves it to its parent.
class TemporaryFolder {
 public:
  // Whether the folder is the working directory while the object lives; the
  // previous one comes back when it goes.
  enum class WorkingDirectory { unchanged, inside };

  // Throws std::system_error when the folder cannot be made or entered.
  explicit TemporaryFolder(std::string_view prefix,
                           WorkingDirectory working = WorkingDirectory::unchanged);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of `name` in the folder.
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;  // the working directory to go back to, if it was changed
  pid_t owner_;
};

}  // namespace testing_support
