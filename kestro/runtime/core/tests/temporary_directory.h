#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "testing/temporary_folder.h"

namespace kestro::testing {

// Writes `content` at `path`, making its directories.
inline void write_file(const std::filesystem::path& path, std::string_view content) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline std::string read_file_text(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Each test runs in a fresh working directory of its own, removed after it.
class InTemporaryDirectory : public ::testing::Test {
 protected:
  testing_support::TemporaryFolder folder_{
      "kestro-files", testing_support::TemporaryFolder::WorkingDirectory::inside};
};

// What `action` prints on standard output.
template <typename Action>
std::string printed_by(Action&& action) {
  ::testing::internal::CaptureStdout();
  action();
  return ::testing::internal::GetCapturedStdout();
}

}  // namespace kestro::testing
