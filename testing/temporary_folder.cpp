/*
 * Creates a unique folder with mkdtemp, and optionally makes it the working directory. On
 * destruction it restores the previous working directory first, and removes the folder only when
 * the destroying process is the one that created it.
 */
#include "testing/temporary_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace testing_support {

TemporaryFolder::TemporaryFolder(std::string_view prefix, WorkingDirectory working)
    : owner_(::getpid()) {
  std::string name = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
  // mkdtemp replaces the trailing XXXXXX in place, which is why it gets the string's own buffer.
  if (::mkdtemp(name.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + name);
  }
  path_ = name;
  if (working == WorkingDirectory::inside) {
    try {
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    } catch (...) {
      std::error_code ignored;
      std::filesystem::remove(path_, ignored);
      throw;
    }
  }
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
  // A forked copy has a different pid, so it leaves the folder for its parent to remove.
  if (::getpid() == owner_) std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
