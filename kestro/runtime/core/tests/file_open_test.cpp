/*
 * Checks the file helpers inside a fresh temporary directory per test: the case-tolerant opener,
 * deleting, reading up to a size limit, and replacing a whole file. The parameterised suite writes
 * two known files, opens a requested name through open_case_tolerant while printed_by captures
 * everything it prints, and then compares both that text and the content read through the returned
 * handle. The fixture tests then check write and update modes, deletion, the read limit, and what
 * replace_file leaves on disk.
 */
#include "kestro/runtime/core/file_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "kestro/runtime/core/tests/temporary_directory.h"

namespace kestro {
namespace {

using testing::printed_by;
using testing::read_file_text;
using testing::write_file;

// Reads one character at a time until EOF, so it returns whatever remains from the current
// position, or an empty string at end of file.
std::string read_rest(std::FILE* file) {
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  return text;
}

// Views the characters of text as bytes without copying, so the span is only valid while text
// lives.
std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// An empty printed string means the opener must stay silent.
struct OpenCase {
  const char* requested;
  const char* mode;
  const char* content;  // of the file opened; null when none opens
  const char* printed;
  // Lets gtest name a failing case by its path and mode.
  friend void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.requested << ',' << c.mode;
  }
};

class OpenCaseTolerant : public testing::InTemporaryDirectory,
                         public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenCaseTolerant, OpensTheFileAndTellsHow) {
  write_file("grafica/0_prato.png", "prato");
  write_file("readme.txt", "readme");
  const OpenCase& c = GetParam();
  FileHandle file;
  // The open happens inside the lambda so only the opener's own output is captured; file is
  // assigned through the reference capture.
  const std::string printed = printed_by([&] { file = open_case_tolerant(c.requested, c.mode); });
  EXPECT_EQ(printed, c.printed);
  if (c.content == nullptr) {
    EXPECT_EQ(file, nullptr);
    return;
  }
  // ASSERT stops the test here so read_rest is never handed a null stream.
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(read_rest(file.get()), c.content);
}

// The exact name opens silently. A wrong-case file name in a correctly cased directory is found. A
// wrong-case directory name is not. A missing name fails after the same messages. At the top level
// the wrong-case name is found without the relative-pathname line.
INSTANTIATE_TEST_SUITE_P(
    Lookups, OpenCaseTolerant,
    ::testing::Values(
        OpenCase{"grafica/0_prato.png", "rb", "prato", ""},
        OpenCase{"grafica/0_Prato.PNG", "rb", "prato",
                 "fopen(\"grafica/0_Prato.PNG\", \"rb\") failed. Mode is rb\n"
                 "internal error: relative pathname and non-matching case sensitivity\n"
                 "can open(\"grafica/0_prato.png\", \"rb\");\n"},
        OpenCase{"Grafica/0_prato.png", "rb", nullptr,
                 "fopen(\"Grafica/0_prato.png\", \"rb\") failed. Mode is rb\n"
                 "internal error: relative pathname and non-matching case sensitivity\n"
                 "cannot read directory Grafica - watch case sensitivity for directory names!\n"
                 "fopen_case - bailing out\n"},
        OpenCase{"grafica/0_erba.png", "rb", nullptr,
                 "fopen(\"grafica/0_erba.png\", \"rb\") failed. Mode is rb\n"
                 "internal error: relative pathname and non-matching case sensitivity\n"
                 "fopen_case - bailing out\n"},
        OpenCase{"README.TXT", "r", "readme",
                 "fopen(\"README.TXT\", \"rb\") failed. Mode is r\n"
                 "can open(\"readme.txt\", \"r\");\n"},
        OpenCase{"missing.txt", "rb", nullptr,
                 "fopen(\"missing.txt\", \"rb\") failed. Mode is rb\n"
                 "fopen_case - bailing out\n"}));

using FileOperations = testing::InTemporaryDirectory;

// Write mode creates README.TXT beside readme.txt, prints nothing, and leaves the old file
// untouched.
TEST_F(FileOperations, WriteModeCreatesTheExactNameWithoutLookingAround) {
  write_file("readme.txt", "readme");
  const std::string printed = printed_by([] {
    const FileHandle file = open_case_tolerant("README.TXT", "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("new", file.get());
  });
  EXPECT_EQ(printed, "");
  EXPECT_EQ(read_file_text("README.TXT"), "new");
  EXPECT_EQ(read_file_text("readme.txt"), "readme");
}

// r+b neither truncates nor appends, so writing one byte over "abc" gives "Xbc".
TEST_F(FileOperations, AnExistingFileIsOpenedWithTheModeAsked) {
  write_file("save.txt", "abc");
  {
    const FileHandle file = open_case_tolerant("save.txt", "r+b");
    ASSERT_NE(file, nullptr);
    std::fputs("X", file.get());
  }
  EXPECT_EQ(read_file_text("save.txt"), "Xbc");
}

// A directory with contents survives delete_file, and a missing path does not stop the loop.
TEST_F(FileOperations, DeleteRemovesFilesAndEmptyDirectoriesOnly) {
  write_file("file.txt", "x");
  std::filesystem::create_directory("empty");
  write_file("full/inside.txt", "x");
  for (const char* path : {"file.txt", "empty", "full", "missing"}) delete_file(path);
  EXPECT_FALSE(std::filesystem::exists("file.txt"));
  EXPECT_FALSE(std::filesystem::exists("empty"));
  EXPECT_TRUE(std::filesystem::exists("full/inside.txt"));
}

TEST_F(FileOperations, ReadFileTakesEverythingUpToTheLimit) {
  write_file("data.bin", std::string(100000, 'z'));
  const FileHandle whole(std::fopen("data.bin", "rb"));
  // A file exactly at the limit is read whole, while one byte over the limit, 100000 against
  // 99999, gives an empty result.
  const auto bytes = read_file(whole.get(), 100000);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 100000u);

  const FileHandle too_big(std::fopen("data.bin", "rb"));
  EXPECT_FALSE(read_file(too_big.get(), 99999));

  // fopen on a directory succeeds here, but read_file must still report failure for it.
  const FileHandle directory(std::fopen(".", "rb"));
  ASSERT_NE(directory, nullptr);
  EXPECT_FALSE(read_file(directory.get(), 100));
}

TEST_F(FileOperations, ReplaceFileWritesWholeAndKeepsPermissions) {
  write_file("save.txt", "old contents");
  std::filesystem::permissions("save.txt", std::filesystem::perms(0640));
  ASSERT_TRUE(replace_file("save.txt", bytes_of("new")));
  EXPECT_EQ(read_file_text("save.txt"), "new");
  EXPECT_EQ(std::filesystem::status("save.txt").permissions(), std::filesystem::perms(0640));
  // With umask 022 a newly created file gets 0666 & ~022 = 0644, and the old mask is restored
  // straight after.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(replace_file("fresh.txt", bytes_of("fresh")));
  ::umask(mask);
  EXPECT_EQ(read_file_text("fresh.txt"), "fresh");
  EXPECT_EQ(std::filesystem::status("fresh.txt").permissions(), std::filesystem::perms(0644));
  // Nothing else is left in the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

TEST_F(FileOperations, ReplaceFileThatFailsLeavesEverythingAsItWas) {
  write_file("taken/inside.txt", "x");
  // Neither a directory in the way nor a missing parent directory can be replaced, and the count
  // of 1 shows no stray temporary file was left.
  EXPECT_FALSE(replace_file("taken", bytes_of("new")));
  EXPECT_FALSE(replace_file("missing/save.txt", bytes_of("new")));
  EXPECT_TRUE(std::filesystem::is_directory("taken"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

}  // namespace
}  // namespace kestro
