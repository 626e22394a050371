/*
 * Tests TemporaryFolder: where it is created and how it is named, that each one is unique, that it
 * is removed with its contents, how it changes and restores the working directory (including when
 * nested), that a forked child leaves it alone, and that failures throw. TmpdirSetTo redirects
 * temp_directory_path through TMPDIR for the tests that need a parent folder they control.
 */
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace testing_support {
namespace {

namespace fs = std::filesystem;
using WorkingDirectory = TemporaryFolder::WorkingDirectory;

TEST(TemporaryFolder, IsAnEmptyFolderNamedAfterThePrefixUnderTheTemporaryFolder) {
  const TemporaryFolder folder("tf");
  EXPECT_TRUE(fs::is_directory(folder.path()));
  EXPECT_TRUE(fs::is_empty(folder.path()));
  EXPECT_EQ(folder.path().parent_path(), fs::temp_directory_path());
  const std::string name = folder.path().filename().string();
  EXPECT_TRUE(name.starts_with("tf-")) << name;
  // The name is "tf-" plus the six characters mkdtemp substitutes, nine characters in all.
  EXPECT_EQ(name.size(), 9u) << name;
  EXPECT_EQ(folder / "a.txt", folder.path() / "a.txt");
}

// TMPDIR set to `path` while the object lives.
class TmpdirSetTo {
 public:
  // Remembers any earlier TMPDIR so the destructor can restore it, or unset it if there was none.
  explicit TmpdirSetTo(const fs::path& path) {
    if (const char* before = std::getenv("TMPDIR")) before_ = before;
    setenv("TMPDIR", path.c_str(), 1);
  }
  ~TmpdirSetTo() {
    if (before_) {
      setenv("TMPDIR", before_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  TmpdirSetTo(const TmpdirSetTo&) = delete;
  TmpdirSetTo& operator=(const TmpdirSetTo&) = delete;

 private:
  std::optional<std::string> before_;
};

TEST(TemporaryFolder, IsMadeWhereTmpdirSays) {
  const TemporaryFolder outer("tf");
  // outer is created before TMPDIR changes and destroyed after tmpdir restores it, so inner lands
  // in outer and is removed first.
  const TmpdirSetTo tmpdir(outer.path());
  const TemporaryFolder inner("in");
  EXPECT_EQ(inner.path().parent_path(), outer.path());
}

TEST(TemporaryFolder, EachFolderIsNewEvenWithOnePrefix) {
  const TemporaryFolder first("tf");
  const TemporaryFolder second("tf");
  EXPECT_NE(first.path(), second.path());
  EXPECT_TRUE(fs::is_directory(first.path()));
  EXPECT_TRUE(fs::is_directory(second.path()));
}

TEST(TemporaryFolder, GoesWithEverythingInIt) {
  fs::path path;
  {
    const TemporaryFolder folder("tf");
    path = folder.path();
    fs::create_directories(folder / "a" / "b");
    std::ofstream(folder / "a" / "b" / "c.txt") << "text";
    std::ofstream(folder / "d.txt") << "text";
  }
  EXPECT_FALSE(fs::exists(path));
}

TEST(TemporaryFolder, LeavesTheWorkingDirectoryAloneUnlessAsked) {
  const fs::path before = fs::current_path();
  {
    const TemporaryFolder folder("tf");
    EXPECT_EQ(fs::current_path(), before);
  }
  EXPECT_EQ(fs::current_path(), before);
}

TEST(TemporaryFolder, InsideIsTheWorkingDirectoryUntilItGoes) {
  const fs::path before = fs::current_path();
  fs::path path;
  {
    const TemporaryFolder folder("tf", WorkingDirectory::inside);
    path = folder.path();
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder.path()));
    // The relative name resolves inside the folder because it is the working directory.
    std::ofstream("here.txt") << "text";
    EXPECT_TRUE(fs::exists(folder / "here.txt"));
  }
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_FALSE(fs::exists(path));
}

TEST(TemporaryFolder, NestedFoldersGiveBackTheirWorkingDirectoriesInTurn) {
  const fs::path before = fs::current_path();
  {
    const TemporaryFolder outer("tf", WorkingDirectory::inside);
    {
      // inner records outer's folder as its previous directory. Destruction in reverse order then
      // walks back out one level at a time.
      const TemporaryFolder inner("tf", WorkingDirectory::inside);
      EXPECT_TRUE(fs::equivalent(fs::current_path(), inner.path()));
    }
    EXPECT_TRUE(fs::equivalent(fs::current_path(), outer.path()));
  }
  EXPECT_EQ(fs::current_path(), before);
}

TEST(TemporaryFolder, AForkedChildLeavesTheFolderToItsParent) {
  auto folder = std::make_unique<TemporaryFolder>("tf");
  std::ofstream(*folder / "kept.txt") << "text";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child destroys its copy and exits with _exit, so no other destructors run. Because its
    // pid differs from owner_, the file must survive in the parent.
    folder.reset();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(fs::exists(*folder / "kept.txt"));
  const fs::path path = folder->path();
  folder.reset();
  EXPECT_FALSE(fs::exists(path));
}

TEST(TemporaryFolder, AFolderThatCannotBeMadeThrows) {
  const TemporaryFolder outer("tf");
  std::ofstream(outer / "file") << "not a folder";
  const TmpdirSetTo tmpdir(outer.path());
  // The first name fails because "file" is not a directory, and the second because "missing" does
  // not exist. The count below shows that neither attempt left anything behind beside "file".
  EXPECT_THROW(TemporaryFolder("file/tf"), std::system_error);
  EXPECT_THROW(TemporaryFolder("missing/tf", WorkingDirectory::inside), std::system_error);
  EXPECT_EQ(std::distance(fs::directory_iterator(outer.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace testing_support
