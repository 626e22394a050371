/*
 * Checks the text form of button logs, one "milliseconds buttons" pair per line, as it is parsed,
 * loaded, replayed and recorded, and checks that each error names the file and line.
 */
#include "host/input_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testing/temporary_folder.h"

namespace host {
namespace {

TEST(InputLog, ReadsDecimalAndHexWithCommentsAndBlankLines) {
  // Leading and repeated spaces, hex with 0x, and trailing comments are all accepted.
  auto log = parse_input_log("# a press of A\n\n100 0x1000\n  250   0  # released\n300 4\n", "f");
  ASSERT_TRUE(log.error.empty()) << log.error;
  ASSERT_EQ(log.changes.size(), 3u);
  EXPECT_EQ(log.changes[0].milliseconds, 100);
  EXPECT_EQ(log.changes[0].buttons, 0x1000u);
  EXPECT_EQ(log.changes[2].buttons, 4u);
}

TEST(InputLog, NamesTheFirstBadLine) {
  const struct {
    const char* text;
    const char* where;
  } cases[] = {
      {"100 1\nfoo 2\n", "f:2: "},
      {"100\n", "f:1: "},
      {"100 1 2\n", "f:1: "},
      {"10 1\n5 0\n", "f:2: time goes backwards"},
      {"1 0x80000\n", "f:1: "},
      {"-5 1\n", "f:1: "},
      {"99999999999999999999999 1\n", "f:1: "},
  };
  // The bad cases, in order: a non-numeric time, a missing field, an extra field, time going
  // backwards, a button word too wide, a negative time and an overflowing time. Any error leaves
  // no changes.
  for (const auto& c : cases) {
    auto log = parse_input_log(c.text, "f");
    EXPECT_TRUE(log.error.starts_with(c.where)) << c.text << " -> " << log.error;
    EXPECT_TRUE(log.changes.empty());
  }
}

TEST(InputLog, MissingFileIsAnError) {
  auto log = load_input_log("/nonexistent/input.log");
  EXPECT_NE(log.error.find("/nonexistent/input.log"), std::string::npos);
}

TEST(InputReplay, GivesTheLastChangeAtOrBeforeTheTime) {
  // Of two changes at 100 ms the later one wins, and the replay counts as finished only once a
  // read passes its last change.
  InputReplay replay({{100, 1}, {100, 2}, {200, 0}});
  EXPECT_EQ(replay.buttons_at(99), 0u);
  EXPECT_EQ(replay.buttons_at(100), 2u);
  EXPECT_EQ(replay.buttons_at(199), 2u);
  EXPECT_FALSE(replay.finished());
  EXPECT_EQ(replay.buttons_at(5000), 0u);
  EXPECT_TRUE(replay.finished());
}

TEST(InputRecorder, WritesOnlyChangesInAFormTheReaderTakes) {
  const testing_support::TemporaryFolder folder("host_recorder");
  const auto path = folder / "recorded.log";
  {
    std::string error;
    auto recorder = InputRecorder::open(path, error);
    ASSERT_TRUE(recorder) << error;
    // Only differences from the last noted word are written, so the repeat at 33 ms is dropped too
    // and two lines remain.
    recorder->note(0, 0);  // all up from the start: nothing to write
    recorder->note(16, 0x1000);
    recorder->note(33, 0x1000);
    recorder->note(50, 0x41000);
  }
  auto log = load_input_log(path);
  ASSERT_TRUE(log.error.empty()) << log.error;
  ASSERT_EQ(log.changes.size(), 2u);
  EXPECT_EQ(log.changes[0].milliseconds, 16);
  EXPECT_EQ(log.changes[1].buttons, 0x41000u);

  std::string error;
  EXPECT_FALSE(InputRecorder::open("/nonexistent/dir/x.log", error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace host
