/*
 * Runs SettingsStore against real files, with each test in a fresh working directory. The Settings
 * fixture opens a file with its printing captured, reads values back as std::string and flushes,
 * returning the file's text. The tests fix the save format of bracketed sections and key=value
 * lines ending in CRLF. They also fix case-blind lookups that give NO_DATA when nothing matches,
 * and how put replaces, appends and removes. Other tests check that opening flushes a changed
 * store first, that a failed write keeps the old file, and that damaged or random files parse to
 * sections which format and parse back unchanged.
 */
#include "kestro/runtime/core/settings_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kestro/runtime/core/tests/temporary_directory.h"
#include "kestro/runtime/core/tests/test_archive.h"
#include "testing/temporary_folder.h"

namespace kestro {
namespace {

using namespace std::string_literals;
using testing::printed_by;
using testing::read_file_text;
using testing::write_file;

// Views the bytes of `text` without copying, so the span is valid only while `text` is.
std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class Settings : public testing::InTemporaryDirectory {
 protected:
  // Opens `name` quietly: the lookups of a missing file print their lines.
  void open(const char* name) {
    printed_by([&] { store_.open(name); });
  }

  void open_text(std::string_view text) {
    write_file("kestro.sav", text);
    open("kestro.sav");
  }

  std::string get(const char* section, const char* key) const {
    return std::string(store_.get(section, key).view());
  }

  // Flushes and returns what the file then holds.
  std::string flushed() {
    EXPECT_TRUE(store_.flush());
    return read_file_text("kestro.sav");
  }

  ArchiveSetting archive_;
  // Declared after archive_ because members are built in declaration order and the store is handed
  // the archive when it is constructed.
  SettingsStore store_{archive_};
};

TEST_F(Settings, PutsIntoAnEmptyStoreWriteTheSaveFileExactly) {
  open("kestro.sav");
  store_.put("sezione", "PMD", "3.5");
  store_.put("sezione", "PMP", "12");
  EXPECT_EQ(flushed(), "[sezione]\r\nPMD=3.5\r\nPMP=12\r\n");
  // Nothing but the file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST_F(Settings, AMissingFileHasNoData) {
  open("kestro.sav");
  EXPECT_EQ(get("sezione", "PMD"), "NO_DATA");
  EXPECT_FALSE(store_.dirty());
  // An unchanged store writes nothing.
  EXPECT_TRUE(store_.flush());
  EXPECT_FALSE(std::filesystem::exists("kestro.sav"));
}

TEST_F(Settings, SectionsAndKeysAreFoundWhateverTheirCase) {
  open_text("[sezione]\r\nPMD=3.5\r\n");
  EXPECT_EQ(get("sezione", "PMD"), "3.5");
  EXPECT_EQ(get("SEZIONE", "pmd"), "3.5");
  EXPECT_EQ(get("Sezione", "Pmd"), "3.5");
  // Names must match whole; a prefix of a section or key finds nothing.
  EXPECT_EQ(get("sezion", "PMD"), "NO_DATA");
  EXPECT_EQ(get("sezione", "PM"), "NO_DATA");
  EXPECT_EQ(get("sezione", "PMP"), "NO_DATA");
}

struct LineCase {
  const char* text;
  const char* section;
  const char* key;
  const char* value;
  friend void PrintTo(const LineCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.text));
  }
};

class SettingsLine : public Settings, public ::testing::WithParamInterface<LineCase> {};

TEST_P(SettingsLine, ReadsAsExpected) {
  const LineCase& c = GetParam();
  open_text(c.text);
  EXPECT_EQ(get(c.section, c.key), c.value) << c.text;
}

// Each case is a whole file and one lookup. Spaces and tabs around the key and '=' are dropped,
// and a value keeps its trailing spaces but loses trailing control bytes. Only the first '='
// splits, so "PMD==7" gives "=7", and lines with no '=' or starting with ';' hold no key.
// '[sezione]]' names 'sezione]', '[sezione=x]' names 'sezione', an unclosed header still counts,
// and keys before any header fall in section "". The first of two equal keys wins, and a repeated
// header starts a second section that lookup does not reach.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsLine,
    ::testing::Values(LineCase{"[sezione]\r\nPMD = 7\r\n", "sezione", "PMD", "7"},
                      LineCase{"[sezione]\nPMD\t=\t7\n", "sezione", "PMD", "7"},
                      LineCase{"[sezione]\n   PMD=7", "sezione", "PMD", "7"},
                      LineCase{"[sezione]\nPMD=7  \r\n", "sezione", "PMD", "7  "},
                      LineCase{"[sezione]\nPMD=7\x01\x02\r\n", "sezione", "PMD", "7"},
                      LineCase{"[sezione]\nPMD=7 days\n", "sezione", "PMD", "7 days"},
                      LineCase{"[sezione]\nPMD==7\n", "sezione", "PMD", "=7"},
                      LineCase{"[sezione]\nPMD=\r\n", "sezione", "PMD", ""},
                      LineCase{"[sezione]\nPMD 7\n", "sezione", "PMD", "NO_DATA"},
                      LineCase{"[sezione]\nPMD\n", "sezione", "PMD", "NO_DATA"},
                      LineCase{"[sezione]\n;PMD=7\n", "sezione", "PMD", "NO_DATA"},
                      LineCase{"[ sezione ]\nPMD=7\n", "sezione", "PMD", "7"},
                      LineCase{"[sezione\nPMD=7\n", "sezione", "PMD", "7"},
                      LineCase{"[sezione]]\nPMD=7\n", "sezione]", "PMD", "7"},
                      LineCase{"[sezione=x]\nPMD=7\n", "sezione", "PMD", "7"},
                      LineCase{"PMD=7\n[sezione]\n", "", "PMD", "7"},
                      LineCase{"[]\nPMD=7\n", "", "PMD", "7"},
                      LineCase{"\n\r\n  \t\n[sezione]\n\n\nPMD=7", "sezione", "PMD", "7"},
                      LineCase{"[sezione]\nPMD=1\nPMD=2\n", "sezione", "PMD", "1"},
                      LineCase{"[sezione]\nPMD=1\n[sezione]\nPMP=2\n", "sezione", "PMP",
                               "NO_DATA"}));

TEST_F(Settings, PutReplacesValuesAndAppendsKeysAndSections) {
  open_text("[a]\r\nx=1\r\n");
  // A key found without regard to case keeps the file's spelling, here "x". A new key goes at the
  // end of its section and a new section at the end of the file.
  store_.put("A", "X", "2");
  store_.put("a", "y", "3");
  store_.put("b", "z", "4");
  EXPECT_TRUE(store_.dirty());
  EXPECT_EQ(flushed(), "[a]\r\nx=2\r\ny=3\r\n[b]\r\nz=4\r\n");
}

TEST_F(Settings, AnEmptyKeyRemovesTheSectionAndTheLastTakesItsPlace) {
  open_text("[a]\r\nk=1\r\n[b]\r\nk=2\r\n[c]\r\nk=3\r\n");
  // Removing section a moves the last section, c, into its place, so the order becomes c then b;
  // removing a missing section changes nothing.
  store_.put("A", "", "");
  store_.put("missing", "", "");
  // A removal alone does not mark the store changed.
  EXPECT_FALSE(store_.dirty());
  // This put marks the store changed, so the flush also writes the earlier removal.
  store_.put("b", "k", "5");
  EXPECT_EQ(flushed(), "[c]\r\nk=3\r\n[b]\r\nk=5\r\n");
  store_.put("b", "", "");
  EXPECT_EQ(flushed(), "[c]\r\nk=3\r\n");
}

TEST_F(Settings, OpeningFlushesAChangedStoreFirst) {
  open("first.sav");
  store_.put("sezione", "PMD", "1");
  // Opening another file writes the pending change to first.sav and then starts from that file's
  // empty contents.
  open("second.sav");
  EXPECT_EQ(read_file_text("first.sav"), "[sezione]\r\nPMD=1\r\n");
  EXPECT_FALSE(store_.dirty());
  EXPECT_EQ(get("sezione", "PMD"), "NO_DATA");
}

TEST_F(Settings, AFileThatCannotBeWrittenIsKeptAndSaidSo) {
  // A directory named kestro.sav makes the write fail. Flush reports it, the directory's contents
  // stay, the value stays in memory and no other file is left behind.
  write_file("kestro.sav/keep", "kept");
  open("kestro.sav");
  store_.put("sezione", "PMD", "3");
  bool written = true;
  EXPECT_EQ(printed_by([&] { written = store_.flush(); }), "can't write to file: kestro.sav\n");
  EXPECT_FALSE(written);
  EXPECT_EQ(read_file_text("kestro.sav/keep"), "kept");
  EXPECT_EQ(get("sezione", "PMD"), "3");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST_F(Settings, LongLinesAreReadWhole) {
  const std::string value(5000, 'v');
  open_text("[sezione]\r\nPMD=" + value + "\r\nPMP=2\r\n");
  EXPECT_EQ(get("sezione", "PMD"), value);
  EXPECT_EQ(get("sezione", "PMP"), "2");
}

TEST_F(Settings, AFileTooBigForASaveReadsAsEmpty) {
  // A file larger than kMaxSettingsFileSize is ignored whole, so even its valid first lines yield
  // NO_DATA.
  open_text("[sezione]\r\nPMD=1\r\n;" + std::string(kMaxSettingsFileSize, 'x'));
  EXPECT_EQ(get("sezione", "PMD"), "NO_DATA");
}

TEST_F(Settings, TheNameIsResolvedThroughTheArchive) {
  testing::TestArchive().member("kestro.sav", "[sezione]\r\nPMD=4\r\n").write("kestro.sbx");
  // With an archive set, opening kestro.sav reads the archive member of that name, and file_name
  // then names the extracted file, whose name carries a prefix.
  archive_.set("kestro.sbx", "");
  open("kestro.sav");
  EXPECT_EQ(get("sezione", "PMD"), "4");
  EXPECT_EQ(std::filesystem::path(store_.file_name().view()).filename(), "sbxAAkestro.sav");
}

// Damaged, cut and binary files: reading never fails, what is read writes
// back as the same sections, and the store keeps working on them.
struct HostileFile {
  const char* name;
  std::string text;
  friend void PrintTo(const HostileFile& file, std::ostream* out) { *out << file.name; }
};

class HostileSettings : public Settings, public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileSettings, ReadWithoutHarm) {
  const std::string& text = GetParam().text;
  const auto sections = parse_settings(bytes_of(text));
  // Whatever parses must format and then parse back to equal sections.
  EXPECT_EQ(parse_settings(bytes_of(format_settings(sections))), sections);

  open_text(text);
  // The store holds exactly what parse_settings gives, and it still takes a put that survives a
  // flush and a reopen.
  EXPECT_EQ(store_.sections(), sections);
  store_.put("sezione", "PMD", "9");
  ASSERT_TRUE(store_.flush());
  open("kestro.sav");
  EXPECT_EQ(get("sezione", "PMD"), "9");
}

// A linear congruential generator with a fixed seed, so the 4096 noise bytes are the same on every
// run. Only the top byte of each state is kept, since the low bits of such a generator repeat with
// short periods.
std::string noise() {
  std::string bytes;
  std::uint32_t state = 12345;
  for (int i = 0; i < 4096; ++i) {
    state = state * 1664525 + 1013904223;
    bytes += static_cast<char>(state >> 24);
  }
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileSettings,
    ::testing::Values(
        HostileFile{"CutHeader", "[sezi"}, HostileFile{"CutValue", "[sezione]\r\nPMD=3"},
        HostileFile{"CutKey", "[sezione]\r\nPMD"}, HostileFile{"Nuls", "\0\0\0[s]\0\n\0=\0\n"s},
        HostileFile{"CarriageReturns", "\r\r\r\r"}, HostileFile{"EmptyKeys", "=\n=\n==\n"},
        HostileFile{"Brackets", "[\n]\n[[[[\n]]]]\n"},
        HostileFile{"HighBytes", "[ \t]\nk\r=v\n\x7f=\x80\xff\n"},
        HostileFile{"OneLongLine", std::string(60000, '[')}, HostileFile{"Noise", noise()}));

TEST(ProgramSettings, AStoreChangedBeforeTheProcessExitsIsWritten) {
  const testing_support::TemporaryFolder folder("kestro-exit");
  const std::filesystem::path file = folder / "kestro.sav";
  // EXPECT_EXIT runs the block in a child process. Nothing in the block flushes, so the file
  // exists afterwards only if the store is written while std::exit ends that process.
  EXPECT_EXIT(
      {
        settings_open(ScriptString(file.string()));
        settings_put("sezione", "PMD", "3.5");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(read_file_text(file), "[sezione]\r\nPMD=3.5\r\n");
}

}  // namespace
}  // namespace kestro
