/*
 * Tests ArchiveSetting::resolve inside a temporary directory. A loose file on disk wins over an
 * archive member; members are found by their last name component, are extracted to a temporary
 * file whose name joins two letters with the member name, and that file is removed by the next
 * resolution, by a new setting or when the setting is destroyed. The Archive fixture writes a
 * TestArchive as "kestro.sbx", points the setting at it and records what each resolve prints. Two
 * parameterized suites check the messages and the enabled state after failed lookups and after
 * archives with damaged directories, entries or packed data.
 */
#include "kestro/runtime/core/archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "kestro/runtime/core/tests/temporary_directory.h"
#include "kestro/runtime/core/tests/test_archive.h"

namespace kestro {
namespace {

using testing::Bytes;
using testing::literal_lzo;
using testing::member_data;
using testing::printed_by;
using testing::read_file_text;
using testing::TestArchive;
using testing::write_file;

// Names each parameterized instance after the case's name field, so failures read as
// Reasons/Missing and the like.
template <typename Case>
std::string case_name(const ::testing::TestParamInfo<Case>& test) {
  return test.param.name;
}

// What a lookup of a name without "/" prints when there is no loose file.
std::string no_loose_file(std::string_view name) {
  // Every lookup tries a loose file first, so this text starts the output of each lookup that does
  // not find one.
  return "fopen(\"" + std::string(name) +
         "\", \"rb\") failed. Mode is rb\nfopen_case - bailing out\n";
}

class Archive : public testing::InTemporaryDirectory {
 protected:
  // Resolves `requested`, recording what was printed.
  std::optional<std::filesystem::path> resolve(std::string_view requested) {
    std::optional<std::filesystem::path> resolved;
    // Overwrites printed_, so it holds the output of the latest resolve only.
    printed_ = printed_by([&] { resolved = setting_.resolve(requested); });
    return resolved;
  }

  // The second lookup argument is empty in every test except the one that checks second_lookup.
  void use(const TestArchive& archive) {
    archive.write("kestro.sbx");
    setting_.set("kestro.sbx", "");
  }

  ArchiveSetting setting_;
  std::string printed_;
};

TEST_F(Archive, ExtractsAMemberToATemporaryFile) {
  use(TestArchive().member("b.png", "packed picture"));
  const auto resolved = resolve("b.png");
  ASSERT_TRUE(resolved);
  // Nothing is printed beyond the failed loose lookup when the member is found.
  EXPECT_EQ(printed_, no_loose_file("b.png"));
  EXPECT_EQ(read_file_text(*resolved), "packed picture");
  // Position 0 and stored size 22: "A" and "A" + 22 % 26.
  EXPECT_EQ(resolved->filename(), "sbxAWb.png");
  EXPECT_TRUE(setting_.enabled());
}

TEST_F(Archive, TemporaryNameTakesLettersFromPositionAndStoredSize) {
  // pad(27) puts the member at position 27 instead of 0.
  use(TestArchive().pad(27).member("b.png", "abcd"));
  const auto resolved = resolve("b.png");
  ASSERT_TRUE(resolved);
  // Position 27: "B"; stored size 4 + 1 + 4 + 3 = 12: "M".
  EXPECT_EQ(resolved->filename(), "sbxBMb.png");
}

TEST_F(Archive, LooseFileHidesTheMember) {
  write_file("b.png", "loose");
  use(TestArchive().member("b.png", "packed"));
  const auto resolved = resolve("b.png");
  ASSERT_TRUE(resolved);
  // The loose file comes back under the requested name itself, unextracted.
  EXPECT_EQ(*resolved, "b.png");
  EXPECT_EQ(printed_, "");
}

TEST_F(Archive, OnlyTheLastComponentOfTheNameIsMatched) {
  use(TestArchive().member("other.png", "other").member("b.png", "packed"));
  const auto from_directory = resolve("a/b.png");
  ASSERT_TRUE(from_directory);
  const auto plain = resolve("B.PNG");
  ASSERT_TRUE(plain);
  EXPECT_EQ(*from_directory, *plain);
  EXPECT_EQ(read_file_text(*plain), "packed");
  // A backslash separates directories just as "/" does.
  const auto backslash = resolve("a\\B.png");
  ASSERT_TRUE(backslash);
  EXPECT_EQ(*backslash, *plain);
}

TEST_F(Archive, MembersStoredWithDirectoriesAreFoundByTheirFileName) {
  use(TestArchive().member("grafica/0_prato.png", "prato"));
  for (const char* requested : {"grafica/0_prato.png", "0_Prato.PNG"}) {
    const auto resolved = resolve(requested);
    ASSERT_TRUE(resolved) << requested;
    EXPECT_EQ(read_file_text(*resolved), "prato");
    // Position 0 gives "A"; stored size 4 + 1 + 5 + 3 = 13 gives "N". The stored "/" becomes "_"
    // in the extracted name.
    EXPECT_EQ(resolved->filename(), "sbxANgrafica_0_prato.png");
  }
}

TEST_F(Archive, SameRemaindersAndNameShareTheTemporaryPath) {
  use(TestArchive().member("b.png", "first"));
  const auto first = resolve("b.png");
  ASSERT_TRUE(first);
  EXPECT_EQ(read_file_text(*first), "first");
  // 26 bytes further on and 26 bytes bigger: the same two letters.
  const std::string again = "again" + std::string(26, '!');
  // pad(26) shifts the position by 26 and the extra 26 bytes raise the stored size by 26, so both
  // letters repeat.
  use(TestArchive().pad(26).member("b.png", again));
  const auto second = resolve("b.png");
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, *first);
  // Reading through the first path shows the same file now holds the second member's content.
  EXPECT_EQ(read_file_text(*first), again);
}

TEST_F(Archive, TheExtractedFileLivesUntilTheNextResolutionOrSetting) {
  write_file("loose.png", "loose");
  use(TestArchive().member("b.png", "packed"));
  const auto first = resolve("b.png");
  ASSERT_TRUE(first);
  // Resolving a different name, even to a loose file, removes the previous extraction.
  ASSERT_TRUE(resolve("loose.png"));
  EXPECT_FALSE(std::filesystem::exists(*first));
  const auto second = resolve("b.png");
  ASSERT_TRUE(second);
  // Setting the archive again removes the second extraction as well.
  setting_.set("kestro.sbx", "second lookup");
  EXPECT_FALSE(std::filesystem::exists(*second));
  EXPECT_STREQ(setting_.second_lookup().c_str(), "second lookup");
}

TEST_F(Archive, HostileMemberNamesStayInsideThePrivateDirectory) {
  use(TestArchive()
          .member("../../escape.png", "one")
          .member("/etc/absolute.png", "two")
          .member("..\\..\\windows.png", "three")
          .member("x/\x01\x1b[2J/control.png", "four"));
  std::optional<std::filesystem::path> directory;
  for (const char* requested : {"escape.png", "absolute.png", "windows.png", "control.png"}) {
    const auto resolved = resolve(requested);
    ASSERT_TRUE(resolved) << requested;
    if (!directory) directory = resolved->parent_path();
    EXPECT_EQ(resolved->parent_path(), *directory);
    // Extracted names hold only ASCII letters, digits, ".", "_" and "-", whatever bytes the stored
    // name contained.
    EXPECT_EQ(resolved->filename().string().find_first_not_of(
                  "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-"),
              std::string::npos)
        << *resolved;
  }
  // All extractions share one directory directly under the system temporary directory, readable
  // only by its owner.
  EXPECT_EQ(directory->parent_path(), std::filesystem::temp_directory_path());
  struct stat status {};
  ASSERT_EQ(::stat(directory->c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(Archive, TheSettingRemovesItsDirectoryWhenItGoes) {
  TestArchive().member("b.png", "packed").write("kestro.sbx");
  std::filesystem::path extracted;
  {
    ArchiveSetting setting;
    setting.set("kestro.sbx", "");
    printed_by([&] { extracted = setting.resolve("b.png").value_or(""); });
  }
  ASSERT_FALSE(extracted.empty());
  // Destroying the setting removes the whole extraction directory, not just the file.
  EXPECT_FALSE(std::filesystem::exists(extracted.parent_path()));
}

TEST_F(Archive, EmptyRequestResolvesToNothingQuietly) {
  use(TestArchive().member("b.png", "packed"));
  // An empty name prints nothing, not even the failed loose lookup.
  EXPECT_FALSE(resolve(""));
  EXPECT_EQ(printed_, "");
}

struct FailureCase {
  const char* name;
  // Otherwise the setting is set to this path before the lookup.
  const char* archive_path;  // null: the archive is never set
  // Expected output after the failed loose lookup.
  const char* printed_after_loose_lookup;
  bool enabled_after;
  friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class ResolveFailure : public Archive, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ResolveFailure, SaysWhyAndFallsBack) {
  const FailureCase& c = GetParam();
  // The archive on disk holds only "other.png", so "b.png" is never found in it.
  TestArchive().member("other.png", "other").write("kestro.sbx");
  if (c.archive_path != nullptr) setting_.set(c.archive_path, "");
  EXPECT_FALSE(resolve("b.png"));
  EXPECT_EQ(printed_, no_loose_file("b.png") + c.printed_after_loose_lookup);
  EXPECT_EQ(setting_.enabled(), c.enabled_after);
}

// Only NoSuchMember leaves the archive enabled; a directory as the path fails without any further
// message.
INSTANTIATE_TEST_SUITE_P(
    Reasons, ResolveFailure,
    ::testing::Values(FailureCase{"NotSet", nullptr, "can't open(0): b.png\n", false},
                      FailureCase{"EmptyPath", "", "can't open(2): b.png\n", false},
                      FailureCase{"Missing", "missing.sbx",
                                  "fopen(\"missing.sbx\", \"rb\") failed. Mode is rb\n"
                                  "fopen_case - bailing out\n"
                                  "can't open(1): b.png\n",
                                  false},
                      // As start-up leaves it: the program's directory.
                      FailureCase{"Directory", ".", "", false},
                      FailureCase{"NoSuchMember", "kestro.sbx", "can't open(3): b.png\n", true}),
    case_name<FailureCase>);

TEST_F(Archive, ADisabledArchiveStaysDisabledUntilSetAgain) {
  // An empty path disables the archive; the second lookup then prints the same message as an
  // archive that was never set.
  setting_.set("", "");
  EXPECT_FALSE(resolve("b.png"));
  EXPECT_FALSE(resolve("b.png"));
  EXPECT_EQ(printed_, no_loose_file("b.png") + "can't open(0): b.png\n");
}

// kInvalid: not an archive at all, which disables it without a word;
// kUnopened: an archive whose directory ends before the member.
enum class Outcome { kInvalid, kUnopened, kEmptyFile, kContent };

struct HostileCase {
  // Each case builds its archive layout with the TestArchive helpers.
  const char* name;
  TestArchive archive;
  Outcome outcome;
  friend void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }
};

class HostileArchive : public Archive, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileArchive, EndsTheLookupCleanly) {
  const HostileCase& c = GetParam();
  use(c.archive);
  const auto resolved = resolve("b.png");
  // The text printed after the failed loose lookup.
  const std::string said = printed_.substr(no_loose_file("b.png").size());
  // Only an archive whose directory ends before the member prints a reason; every other outcome is
  // silent.
  EXPECT_EQ(said, c.outcome == Outcome::kUnopened ? "can't open(3): b.png\n" : "");
  // Only an invalid archive leaves the setting disabled.
  EXPECT_EQ(setting_.enabled(), c.outcome != Outcome::kInvalid);
  switch (c.outcome) {
    case Outcome::kInvalid:
    case Outcome::kUnopened:
      EXPECT_FALSE(resolved);
      break;
    // Damaged packed data still yields an extracted file, left empty.
    case Outcome::kEmptyFile:
      ASSERT_TRUE(resolved);
      EXPECT_TRUE(std::filesystem::exists(*resolved));
      EXPECT_EQ(read_file_text(*resolved), "");
      break;
    case Outcome::kContent:
      ASSERT_TRUE(resolved);
      EXPECT_EQ(read_file_text(*resolved), "packed");
      break;
  }
}

// The packed form of "packed" that member_data pairs with a stated size.
const Bytes kPacked = literal_lzo("packed");

// Faults in the signature or directory position give kInvalid; entries whose position, stored size
// or name fall outside the file give kUnopened; a stated size other than 6 or damaged packed data
// gives an empty file; offsets counted from the end and a directory without an end mark still
// yield the content.
INSTANTIATE_TEST_SUITE_P(
    Archives, HostileArchive,
    ::testing::Values(
        HostileCase{"OffsetsFromTheEnd", TestArchive().pad(3).member("b.png", "packed").from_end(),
                    Outcome::kContent},
        HostileCase{"WrongSignature", TestArchive().member("b.png", "packed").signature("sbx"),
                    Outcome::kInvalid},
        HostileCase{"DirectoryPastTheEnd",
                    TestArchive().member("b.png", "packed").directory_position(1000),
                    Outcome::kInvalid},
        HostileCase{"DirectoryBeforeTheStart",
                    TestArchive().member("b.png", "packed").directory_position(-1000),
                    Outcome::kInvalid},
        HostileCase{"MemberPastTheEnd", TestArchive().raw_entry("b.png", 1 << 30, 10),
                    Outcome::kUnopened},
        HostileCase{"MemberBeforeTheStart", TestArchive().raw_entry("b.png", -4, 10),
                    Outcome::kUnopened},
        HostileCase{"StoredSizeNegative", TestArchive().pad(40).raw_entry("b.png", 0, -1),
                    Outcome::kUnopened},
        HostileCase{"StoredSizePastTheEnd", TestArchive().pad(40).raw_entry("b.png", 0, 0x7FFFFFFF),
                    Outcome::kUnopened},
        HostileCase{"DamagedEntryBeforeTheMember",
                    TestArchive().raw_entry("a.png", 1 << 30, 1).member("b.png", "packed"),
                    Outcome::kUnopened},
        HostileCase{"NamePastTheEnd", TestArchive().directory_tail({200, 'b', '.', 'p', 'n', 'g'}),
                    Outcome::kUnopened},
        HostileCase{"NoEndMark", TestArchive().member("b.png", "packed").directory_tail({}),
                    Outcome::kContent},
        HostileCase{"StatedSizeAbsurd",
                    TestArchive().member("b.png", member_data(0x7FFFFFFF, kPacked)),
                    Outcome::kEmptyFile},
        HostileCase{"StatedSizeNegative", TestArchive().member("b.png", member_data(-6, kPacked)),
                    Outcome::kEmptyFile},
        HostileCase{"StatedSizeTooBig", TestArchive().member("b.png", member_data(7, kPacked)),
                    Outcome::kEmptyFile},
        HostileCase{"StatedSizeTooSmall", TestArchive().member("b.png", member_data(5, kPacked)),
                    Outcome::kEmptyFile},
        HostileCase{"TruncatedData",
                    TestArchive().member("b.png",
                                         member_data(6, Bytes(kPacked.begin(), kPacked.end() - 4))),
                    Outcome::kEmptyFile},
        HostileCase{"NoDataAtAll", TestArchive().member("b.png", Bytes{6, 0}), Outcome::kEmptyFile},
        HostileCase{"GarbageData",
                    TestArchive().member("b.png", member_data(6, Bytes{0x00, 0xFF, 0x13, 0x77})),
                    Outcome::kEmptyFile}),
    case_name<HostileCase>);

}  // namespace
}  // namespace kestro
