#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kestro/runtime/core/archive.h"
#include "kestro/runtime/core/tests/temporary_directory.h"
#include "tools/sbx/archive_writer.h"
#include "tools/sbx/member_extraction.h"

namespace kestro {
namespace {

using testing::printed_by;
using testing::read_file_text;
using testing::write_file;

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Text that compresses well, then some that hardly does.
std::string picture_like(std::size_t size) {
  std::string text;
  std::uint32_t state = 7;
  for (std::size_t i = 0; i < size; ++i) {
    state = state * 1103515245 + 12345;
    text += i < size / 2 ? static_cast<char>('a' + i % 7) : static_cast<char>(state >> 24);
  }
  return text;
}

using SbxArchive = testing::InTemporaryDirectory;

TEST_F(SbxArchive, WhatTheWriterPacksTheRuntimeResolves) {
  const std::string prato = picture_like(30000);
  ArchiveWriter writer;
  ASSERT_EQ(writer.add("grafica/0_prato.png", bytes_of(prato)), AddResult::kAdded);
  ASSERT_EQ(writer.add("smalfont.bmp", bytes_of("font")), AddResult::kAdded);
  ASSERT_EQ(writer.add("empty.txt", {}), AddResult::kAdded);
  const auto archive = writer.finish();
  write_file("kestro.sbx", {reinterpret_cast<const char*>(archive.data()), archive.size()});

  ArchiveSetting setting;
  setting.set("kestro.sbx", "");
  struct Lookup {
    const char* requested;
    std::string content;
  };
  for (const Lookup& lookup : {Lookup{"grafica/0_prato.png", prato}, Lookup{"SMALFONT.BMP", "font"},
                               Lookup{"empty.txt", ""}}) {
    std::optional<std::filesystem::path> resolved;
    printed_by([&] { resolved = setting.resolve(lookup.requested); });
    ASSERT_TRUE(resolved) << lookup.requested;
    EXPECT_EQ(read_file_text(*resolved), lookup.content) << lookup.requested;
  }
}

TEST_F(SbxArchive, TheDirectoryListsMembersInTheOrderAdded) {
  ArchiveWriter writer;
  for (const char* name : {"b", "a/c", "d"}) {
    ASSERT_EQ(writer.add(name, bytes_of(name)), AddResult::kAdded);
  }
  const auto archive = writer.finish();
  auto directory = ArchiveDirectory::locate(archive);
  ASSERT_TRUE(directory);
  std::vector<std::string> names;
  while (const auto entry = directory->next()) {
    names.emplace_back(entry->name);
    const auto expanded = expand_member(entry->stored);
    ASSERT_TRUE(expanded);
    EXPECT_EQ(std::string(expanded->begin(), expanded->end()), entry->name);
  }
  EXPECT_FALSE(directory->damaged());
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a/c", "d"}));
}

TEST(ArchiveWriter, RefusesWhatTheFormatCannotHoldOrTheReaderWouldRefuse) {
  ArchiveWriter writer;
  EXPECT_EQ(writer.add("", bytes_of("x")), AddResult::kBadName);
  EXPECT_EQ(writer.add(std::string(256, 'n'), bytes_of("x")), AddResult::kBadName);
  EXPECT_EQ(writer.add(std::string(255, 'n'), bytes_of("x")), AddResult::kAdded);
  const std::vector<std::uint8_t> huge(kMaxMemberSize + 1);
  EXPECT_EQ(writer.add("huge", huge), AddResult::kTooLarge);
}

struct NameCase {
  std::string name;
  bool safe;
  friend void PrintTo(const NameCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.name);
  }
};

class MemberName : public ::testing::TestWithParam<NameCase> {};

TEST_P(MemberName, IsSafeOnlyWhenItStaysBelowTheDirectory) {
  EXPECT_EQ(is_safe_member_name(GetParam().name), GetParam().safe) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, MemberName,
    ::testing::Values(NameCase{"b.png", true}, NameCase{"grafica/0_prato.png", true},
                      NameCase{".hidden", true}, NameCase{"a..b/c...", true}, NameCase{"", false},
                      NameCase{".", false}, NameCase{"..", false}, NameCase{"/etc/passwd", false},
                      NameCase{"../b.png", false}, NameCase{"a/../../b.png", false},
                      NameCase{"a/./b.png", false}, NameCase{"a//b.png", false},
                      NameCase{"a/", false}, NameCase{"..\\b.png", false},
                      NameCase{std::string("a\0b", 3), false}));

class MemberWriting : public testing::InTemporaryDirectory {
 protected:
  void SetUp() override {
    std::filesystem::create_directory("out");
    root_ = ::open("out", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(root_, 0);
  }
  void TearDown() override { ::close(root_); }
  int root_ = -1;
};

TEST_F(MemberWriting, MakesTheDirectoriesOnTheWay) {
  ASSERT_TRUE(write_member(root_, "grafica/sub/0_prato.png", bytes_of("prato")));
  ASSERT_TRUE(write_member(root_, "grafica/other.png", bytes_of("other")));
  EXPECT_EQ(read_file_text("out/grafica/sub/0_prato.png"), "prato");
  EXPECT_EQ(read_file_text("out/grafica/other.png"), "other");
}

TEST_F(MemberWriting, NeverLeavesTheDirectory) {
  std::filesystem::create_directory("outside");
  std::filesystem::create_directory_symlink("../outside", "out/link");
  std::filesystem::create_symlink("../outside/file.txt", "out/file.txt");
  EXPECT_FALSE(write_member(root_, "../escape.txt", bytes_of("x")));
  EXPECT_FALSE(write_member(root_, "link/escape.txt", bytes_of("x")));
  EXPECT_FALSE(write_member(root_, "file.txt", bytes_of("x")));
  EXPECT_TRUE(std::filesystem::is_empty("outside"));
  EXPECT_FALSE(std::filesystem::exists("escape.txt"));
}

TEST_F(MemberWriting, AFileWhereADirectoryShouldBeFails) {
  ASSERT_TRUE(write_member(root_, "a", bytes_of("file")));
  EXPECT_FALSE(write_member(root_, "a/b", bytes_of("x")));
  EXPECT_EQ(read_file_text("out/a"), "file");
}

}  // namespace
}  // namespace kestro
