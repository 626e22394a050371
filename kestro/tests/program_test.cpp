#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "testing/child_process.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;
using testing_support::run;

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() /
                 ("kestro_program_test_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }

  std::string path(const std::string& name) const { return (directory_ / name).string(); }

  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(path(name)) << text;
    return path(name);
  }

  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path directory_;
};

TEST_F(ProgramTest, StartsRunsFramesAndShutsDownOnce) {
  const auto finished = run(KESTRO_PROGRAM, {"--headless", "--frames", "10"});
  EXPECT_EQ(finished.status, 0) << finished.err;
  const auto init = finished.out.find("Init OK\n");
  const auto shutdown = finished.out.find("shutdown\n");
  ASSERT_NE(init, std::string::npos) << finished.out;
  ASSERT_NE(shutdown, std::string::npos) << finished.out;
  EXPECT_LT(init, shutdown);
  EXPECT_EQ(finished.out.find("shutdown", shutdown + 1), std::string::npos) << finished.out;
}

TEST_F(ProgramTest, UsageErrorsEndWithStatusTwoBeforeStarting) {
  const std::string replay = write("bad.log", "0 0\n16 what\n");
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--headless", "--bogus"}, "unknown flag '--bogus'"},
      {{"--headless", "--replay", replay}, "bad.log:2:"},
      {{"--headless", "--replay", path("missing.log")}, "missing.log"},
  };
  for (const auto& c : cases) {
    const auto finished = run(KESTRO_PROGRAM, c.arguments);
    EXPECT_EQ(finished.status, 2);
    EXPECT_NE(finished.err.find(c.message), std::string::npos) << finished.err;
    EXPECT_EQ(finished.out.find("Init OK"), std::string::npos);
  }
}

TEST_F(ProgramTest, ReplayWithTheSameSeedGivesTheSameFrames) {
  // Right for a while, then down-left with A held.
  const std::string replay = write("in.log", "100 0x40\n600 0x1008\n900 0\n");
  const auto play = [&](const std::string& shot, std::vector<std::string> extra) {
    std::vector<std::string> arguments = {"--headless", "--seed",       "42",
                                          "--replay",   replay,         "--frames",
                                          "70",         "--screenshot", "70:" + shot};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const auto finished = run(KESTRO_PROGRAM, arguments);
    EXPECT_EQ(finished.status, 0) << finished.err;
    return read(shot);
  };
  const std::string first = play(path("a.png"), {"--record", path("recorded.log")});
  const std::string second = play(path("b.png"), {});
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);

  // The recording, played back, gives the same frames again.
  const auto finished =
      run(KESTRO_PROGRAM, {"--headless", "--seed", "42", "--replay", path("recorded.log"),
                           "--frames", "70", "--screenshot", "70:" + path("c.png")});
  EXPECT_EQ(finished.status, 0);
  EXPECT_EQ(read(path("c.png")), first);

  // Another seed draws other sparks.
  const auto other = run(KESTRO_PROGRAM, {"--headless", "--seed", "43", "--replay", replay,
                                          "--frames", "70", "--screenshot", "70:" + path("d.png")});
  EXPECT_EQ(other.status, 0);
  EXPECT_NE(read(path("d.png")), first);
}

TEST_F(ProgramTest, HoldingBothVolumeButtonsEndsTheProgram) {
  const std::string replay = write("chord.log", "200 0x30000\n");
  const auto finished = run(KESTRO_PROGRAM, {"--headless", "--replay", replay, "--frames", "1000",
                                             "--screenshot", "100:" + path("late.png")});
  EXPECT_EQ(finished.status, 0);
  EXPECT_NE(finished.out.find("shutdown\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(path("late.png")));  // ended long before frame 100
}

TEST_F(ProgramTest, OneVolumeButtonAloneDoesNotEndIt) {
  const std::string replay = write("one.log", "200 0x10000\n");
  const auto finished = run(KESTRO_PROGRAM, {"--headless", "--replay", replay, "--frames", "100",
                                             "--screenshot", "100:" + path("last.png")});
  EXPECT_EQ(finished.status, 0);
  EXPECT_TRUE(fs::exists(path("last.png")));
}

TEST_F(ProgramTest, TerminationSignalEndsThroughTheEndRoutine) {
  for (int signal : {SIGTERM, SIGINT}) {
    ChildProcess child(KESTRO_PROGRAM, {"--headless"});
    ASSERT_TRUE(child.wait_for_output("Init OK\n"));
    child.send_signal(signal);
    const auto finished = child.finish();
    EXPECT_EQ(finished.status, 0) << signal;
    EXPECT_NE(finished.out.find("shutdown\n"), std::string::npos) << signal;
  }
}

TEST_F(ProgramTest, WithoutADisplayItRunsHeadless) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  const auto finished =
      run(KESTRO_PROGRAM, {"--frames", "3", "--screenshot", "3:" + path("shot.png")});
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_TRUE(fs::exists(path("shot.png")));
}

TEST_F(ProgramTest, UnwritableScreenshotIsReportedAndTheGameRunsOn) {
  const auto finished = run(
      KESTRO_PROGRAM, {"--headless", "--frames", "5", "--screenshot", "2:/nonexistent/dir/x.png"});
  EXPECT_EQ(finished.status, 0);
  EXPECT_NE(finished.err.find("cannot write screenshot"), std::string::npos);
  EXPECT_NE(finished.out.find("shutdown"), std::string::npos);
}

}  // namespace
}  // namespace kestro
