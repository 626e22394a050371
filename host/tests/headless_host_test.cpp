/*
 * Exercises the host with no window: the virtual clock, the frame limit, replaying and recording
 * button logs, refusals at creation, and scripted screenshots. make forces headless mode and
 * expects creation to succeed. write puts a text file into the fixture's temporary folder, and
 * frame_ is a black frame to present.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "host/buttons.h"
#include "host/host.h"
#include "host/screen.h"
#include "testing/png_reader.h"
#include "testing/temporary_folder.h"

namespace host {
namespace {

namespace fs = std::filesystem;

class HeadlessHost : public ::testing::Test {
 protected:
  std::unique_ptr<Host> make(Options options) {
    options.headless = true;
    auto created = Host::create(options, GameInfo{"test", "0", ""});
    EXPECT_TRUE(created.error.empty()) << created.error;
    return std::move(created.host);
  }

  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name) << text;
    return folder_ / name;
  }

  testing_support::TemporaryFolder folder_{"host_test"};
  std::vector<std::uint16_t> frame_ = std::vector<std::uint16_t>(kScreenPixels, 0);
};

// Each clock read adds 1 µs, and present jumps to the start of the next 60 Hz tick, ceil(n × 1e6 /
// 60). Tick 2 starts at 33334; after waiting to 1 s (tick 60), the next present lands on tick 61,
// at 1'016'667.
TEST_F(HeadlessHost, VirtualClockMovesOnReadsAndToTheNextTickOnPresent) {
  auto host = make({});
  ASSERT_TRUE(host->headless());
  EXPECT_EQ(host->now_microseconds(), 0);
  EXPECT_EQ(host->now_microseconds(), 1);
  host->present(frame_.data());
  EXPECT_EQ(host->now_microseconds(), 16667);  // tick 1 begins at ceil(1e6 / 60)
  host->present(frame_.data());
  EXPECT_EQ(host->now_microseconds(), 33334);
  host->wait_until_microseconds(1'000'000);
  EXPECT_EQ(host->now_microseconds(), 1'000'000);
  host->present(frame_.data());
  EXPECT_EQ(host->now_microseconds(), 1'016'667);
  EXPECT_EQ(host->frames_presented(), 3u);
}

TEST_F(HeadlessHost, FrameLimitAsksToEndAfterThatFrame) {
  Options options;
  options.frame_limit = 2;
  auto host = make(options);
  host->present(frame_.data());
  EXPECT_FALSE(host->quit_requested());
  host->present(frame_.data());
  EXPECT_TRUE(host->quit_requested());
}

TEST_F(HeadlessHost, ReplayFeedsChangesAtTicksEvenWithoutPresenting) {
  Options options;
  options.replay_path = write("in.log", "20 0x1000\n40 0\n").string();
  auto host = make(options);
  EXPECT_EQ(host->buttons(), 0u);
  host->present(frame_.data());  // tick 1 starts at 16.667 ms: still before 20 ms
  EXPECT_EQ(host->buttons(), 0u);
  host->present(frame_.data());  // tick 2: 33 ms
  EXPECT_EQ(host->buttons(), kA);
  // A program that only polls still reaches the release: each read moves the
  // virtual clock on.
  int polls = 0;
  while (host->buttons() != 0) ++polls;
  // The release comes at 40 ms, about 6666 reads of 1 µs after tick 2 began at 33'334 µs.
  EXPECT_GT(polls, 1000);
}

TEST_F(HeadlessHost, RecordingAReplayGivesTheSameChanges) {
  Options first;
  first.replay_path = write("in.log", "0 0x40\n100 0x1040\n250 0\n").string();
  first.record_path = (folder_ / "out.log").string();
  {
    auto host = make(first);
    for (int i = 0; i < 30; ++i) {
      host->buttons();
      host->present(frame_.data());
    }
  }
  // 100 ms and 250 ms fall exactly on ticks 6 and 15, so the recorded times match the replayed
  // ones; button words come back as five hex digits.
  std::ifstream recorded(folder_ / "out.log");
  std::string text((std::istreambuf_iterator<char>(recorded)), {});
  // The changes land on the ticks at or after their times.
  EXPECT_EQ(text, "0 0x00040\n100 0x01040\n250 0x00000\n");
}

TEST_F(HeadlessHost, BadReplayOrRecordFileStopsTheHostBeforeItStarts) {
  Options bad_replay;
  bad_replay.headless = true;
  bad_replay.replay_path = write("bad.log", "10 1\n10 oops\n").string();
  auto created = Host::create(bad_replay, GameInfo{"test", "0", ""});
  EXPECT_FALSE(created.host);
  // The error names the file and the line: here the second line, with its non-numeric button word.
  EXPECT_NE(created.error.find("bad.log:2:"), std::string::npos) << created.error;

  Options bad_record;
  bad_record.headless = true;
  // A record file in a folder that does not exist also stops creation.
  bad_record.record_path = (folder_ / "missing" / "out.log").string();
  EXPECT_FALSE(Host::create(bad_record, GameInfo{"test", "0", ""}).host);
}

TEST_F(HeadlessHost, WritesRequestedScreenshotsAndSurvivesAnUnwritablePath) {
  Options options;
  options.screenshots = {{2, (folder_ / "two.png").string()},
                         {1, (folder_ / "no" / "such" / "dir.png").string()}};
  auto host = make(options);
  frame_[0] = 0xFFFF;                  // white
  frame_[1] = 0xF800;                  // full red
  // 0x07E0 >> 1 is 0x03F0, which holds green 31 but also blue 16; that is why only the green byte
  // is checked below.
  frame_[kScreenWidth] = 0x07E0 >> 1;  // green 31 of 63
  testing::internal::CaptureStderr();
  host->present(frame_.data());
  const std::string complaint = testing::internal::GetCapturedStderr();
  EXPECT_NE(complaint.find("cannot write screenshot"), std::string::npos);
  host->present(frame_.data());

  const auto shot = testing_support::read_png(folder_ / "two.png");
  ASSERT_EQ(shot.width, 320);
  ASSERT_EQ(shot.height, 240);
  EXPECT_EQ(shot.at(0, 0), 0xFFFFFFu);
  EXPECT_EQ(shot.at(1, 0), 0xFF0000u);
  EXPECT_EQ((shot.at(0, 1) >> 8) & 0xFF, 0x7Du);  // green 31 of 63: (31 << 2) | (31 >> 4)
  EXPECT_FALSE(fs::exists(folder_ / "two.png.partial"));
}

}  // namespace
}  // namespace host
