/*
 * Runs the built program as a child process, each test in its own temporary folder. The tests
 * judge only what is visible from outside: the exit status, standard output and error, and the
 * files the program writes. A normal run prints "Init OK" after start-up and "shutdown" once at
 * its end, while usage errors exit with status 2 before start-up. Replay logs of "millisecond
 * button-bits" lines, fixed seeds and frame-numbered screenshots make runs repeatable, so two PNGs
 * can be compared byte for byte.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "kestro/tests/program_fixture.h"
#include "testing/child_process.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;
using testing_support::run;

TEST_F(ProgramTest, StartsRunsFramesAndShutsDownOnce) {
  const auto finished = run(KESTRO_PROGRAM, {"--headless", "--frames", "10"});
  EXPECT_EQ(finished.status, 0) << finished.err;
  const auto init = finished.out.find("Init OK\n");
  const auto shutdown = finished.out.find("shutdown\n");
  ASSERT_NE(init, std::string::npos) << finished.out;
  ASSERT_NE(shutdown, std::string::npos) << finished.out;
  EXPECT_LT(init, shutdown);
  // Searching again from just after the first match shows that the end routine printed only once.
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
    // The absence of "Init OK" shows the error was found before start-up.
    EXPECT_EQ(finished.out.find("Init OK"), std::string::npos);
  }
}

TEST_F(ProgramTest, ReplayWithTheSameSeedGivesTheSameFrames) {
  // Past the splash, the title and the instructions with B; then right, and
  // down-left with A held.
  const std::string replay = write("in.log",
                                   "300 0x2000\n400 0\n1000 0x2000\n1100 0\n1500 0x2000\n"
                                   "1600 0\n1700 0x40\n2000 0x1008\n2300 0\n");
  const auto play = [&](const std::string& seed, const std::string& shot,
                        std::vector<std::string> extra) {
    // Every run shares the same replay, frame limit and screenshot frame; only the seed, the
    // output PNG and any extra flags differ.
    std::vector<std::string> arguments = {"--headless", "--seed",       seed,
                                          "--replay",   replay,         "--frames",
                                          "200",        "--screenshot", "120:" + shot};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const auto finished = run(KESTRO_PROGRAM, arguments);
    EXPECT_EQ(finished.status, 0) << finished.err;
    return read(shot);
  };
  // --record writes the input this run saw to a log, which is replayed below.
  const std::string first = play("42", path("a.png"), {"--record", path("recorded.log")});
  const std::string second = play("42", path("b.png"), {});
  ASSERT_FALSE(first.empty());
  // Byte equality of the two PNG files means frame 120 came out identical in both runs.
  EXPECT_TRUE(first == second);

  // The recording, played back, gives the same frames again.
  const auto finished =
      run(KESTRO_PROGRAM, {"--headless", "--seed", "42", "--replay", path("recorded.log"),
                           "--frames", "200", "--screenshot", "120:" + path("c.png")});
  EXPECT_EQ(finished.status, 0);
  EXPECT_TRUE(read(path("c.png")) == first);

  // Another seed sends the dirigible in at another height.
  EXPECT_FALSE(play("43", path("d.png"), {}) == first);
}

TEST_F(ProgramTest, HoldingBothVolumeButtonsEndsTheProgram) {
  // The chord is pressed at 200 ms and never released.
  const std::string replay = write("chord.log", "200 0x30000\n");
  const auto finished = run(KESTRO_PROGRAM, {"--headless", "--replay", replay, "--frames", "1000",
                                             "--screenshot", "100:" + path("late.png")});
  EXPECT_EQ(finished.status, 0);
  EXPECT_NE(finished.out.find("shutdown\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(path("late.png")));  // ended long before frame 100
}

TEST_F(ProgramTest, OneVolumeButtonAloneDoesNotEndIt) {
  // Held from the splash into the title.
  const std::string replay = write("one.log", "200 0x10000\n300 0x12000\n400 0x10000\n");
  const auto finished = run(KESTRO_PROGRAM, {"--headless", "--replay", replay, "--frames", "200",
                                             "--screenshot", "100:" + path("last.png")});
  EXPECT_EQ(finished.status, 0);
  EXPECT_TRUE(fs::exists(path("last.png")));
}

TEST_F(ProgramTest, TerminationSignalEndsThroughTheEndRoutine) {
  for (int signal : {SIGTERM, SIGINT}) {
    ChildProcess child(KESTRO_PROGRAM, {"--headless"});
    // Waiting for this line makes the signal reach a program that has finished starting.
    ASSERT_TRUE(child.wait_for_output("Init OK\n"));
    child.send_signal(signal);
    const auto finished = child.finish();
    // Status 0 together with "shutdown" shows the signal led through the program's own end path.
    EXPECT_EQ(finished.status, 0) << signal;
    EXPECT_NE(finished.out.find("shutdown\n"), std::string::npos) << signal;
  }
}

TEST_F(ProgramTest, WithoutADisplayItRunsHeadless) {
  // These variables are cleared in the test process, so the child inherits none of them. No
  // --headless flag is passed, so the program must choose headless by itself.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  const auto finished =
      run(KESTRO_PROGRAM, {"--frames", "3", "--screenshot", "3:" + path("shot.png")});
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_TRUE(fs::exists(path("shot.png")));
}

TEST_F(ProgramTest, UnwritableScreenshotIsReportedAndTheGameRunsOn) {
  // The directory does not exist, so the PNG cannot be written.
  const auto finished = run(
      KESTRO_PROGRAM, {"--headless", "--frames", "5", "--screenshot", "2:/nonexistent/dir/x.png"});
  EXPECT_EQ(finished.status, 0);
  // The failure is reported on the error stream, yet the run still reaches its frame limit and
  // shuts down with status 0.
  EXPECT_NE(finished.err.find("cannot write screenshot"), std::string::npos);
  EXPECT_NE(finished.out.find("shutdown"), std::string::npos);
}

}  // namespace
}  // namespace kestro
