// The game played through the real program: headless, with fixed seeds and
// short input files, from a copy of the game folder (the save file is
// written beside the program).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kestro/tests/program_fixture.h"
#include "testing/child_process.h"
#include "testing/png_reader.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using testing_support::Finished;
using testing_support::read_png;
using testing_support::RgbPicture;

// B through the splash, B on the title (the instructions) and B on the
// instructions: the game starts when that B is released, at 1600 ms.
constexpr const char* kToThePlay = "300 0x2000\n400 0\n1000 0x2000\n1100 0\n1500 0x2000\n1600 0\n";
// Frames presented before the first play frame: start-up, splash, title
// frames and the instructions.
constexpr int kFramesBeforePlay = 45;
// The 60 Hz tick in which play frame 1 runs.
constexpr int kFirstPlayTick = 96;

// The replay's millisecond of the start of a 60 Hz tick.
long long tick_millisecond(int tick) {
  return (tick * 1'000'000LL + 59) / 60 / 1000;
}

// Input lines that hold `bits` through play frames first … first + count − 1.
std::string hold_in_play(const char* bits, int first, int count) {
  const int tick = kFirstPlayTick + first - 1;
  return std::to_string(tick_millisecond(tick)) + " " + bits + "\n" +
         std::to_string(tick_millisecond(tick + count)) + " 0\n";
}

int frame_of_play_frame(int play_frame) {
  return kFramesBeforePlay + play_frame;
}

// The screens by a pixel each: the title's blue banner strip, the sky of the
// first half day (blue 200, no red), the pause picture's black surround.
bool is_title(const RgbPicture& shot) {
  return shot.at(318, 95) == 0x0000FF;
}
bool is_play(const RgbPicture& shot) {
  return (shot.at(318, 100) & 0xFF00FF) == 0x0000CE;
}
bool is_pause(const RgbPicture& shot) {
  return shot.at(318, 100) == 0 && shot.at(2, 2) == 0;
}

class GameTest : public ProgramTest {
 protected:
  void SetUp() override {
    const fs::path built = fs::path(KESTRO_PROGRAM).parent_path();
    fs::create_directories(game_folder());
    for (const char* file : {"kestro", "kestro.sbx", "smalfont.bmp"}) {
      fs::copy_file(built / file, game_folder() / file);
    }
  }

  fs::path game_folder() const { return folder_ / "game"; }
  std::string save_file() const { return (game_folder() / "kestro.sav").string(); }

  // Runs the game with this input; screenshots of `frames` are kept under
  // their frame numbers. Without a frame limit the game must end by itself.
  Finished play(const std::string& input, std::vector<std::string> arguments,
                const std::vector<int>& frames = {}) {
    arguments.insert(arguments.begin(), {"--headless", "--replay", write("input.log", input)});
    for (int frame : frames) {
      arguments.push_back("--screenshot");
      arguments.push_back(std::to_string(frame) + ":" + shot_path(frame));
    }
    return testing_support::run((game_folder() / "kestro").string(), arguments);
  }

  std::string shot_path(int frame) const { return path("frame" + std::to_string(frame) + ".png"); }
  RgbPicture shot(int frame) const { return read_png(shot_path(frame)); }
};

TEST_F(GameTest, BOnTheTitleShowsTheInstructionsAndTheirReleaseStartsTheGame) {
  const int instructions = kFramesBeforePlay;
  const auto finished =
      play(kToThePlay, {"--frames", "200"}, {instructions - 1, instructions, instructions + 1});
  ASSERT_EQ(finished.status, 0) << finished.err;
  EXPECT_TRUE(is_title(shot(instructions - 1)));
  const RgbPicture shown = shot(instructions);
  EXPECT_FALSE(is_title(shown));
  EXPECT_FALSE(is_play(shown));
  EXPECT_TRUE(is_play(shot(instructions + 1)));

  // However long the instructions stay, the next frame is the play.
  const std::string the_instructions = read(shot_path(instructions));
  const auto later = play("300 0x2000\n400 0\n1000 0x2000\n1100 0\n5000 0x2000\n5100 0\n",
                          {"--frames", "500"}, {instructions, instructions + 1});
  ASSERT_EQ(later.status, 0);
  EXPECT_TRUE(read(shot_path(instructions)) == the_instructions);
  EXPECT_TRUE(is_play(shot(instructions + 1)));
}

TEST_F(GameTest, AOnTheTitleEndsTheProgram) {
  const struct {
    const char* name;
    std::string input;
  } cases[] = {
      {"A on the title", "300 0x2000\n400 0\n1000 0x1000\n1100 0\n"},
      // A held while B leaves the instructions: the title frame tests A
      // after B.
      {"A while leaving the instructions",
       "300 0x2000\n400 0\n1000 0x2000\n1100 0\n1500 0x2000\n1550 0x3000\n1600 0x1000\n"
       "1700 0\n"},
  };
  for (const auto& c : cases) {
    // No frame limit: only the game itself can end this run.
    const auto finished = play(c.input, {}, {frame_of_play_frame(5)});
    EXPECT_EQ(finished.status, 0) << c.name;
    EXPECT_NE(finished.out.find("shutdown\n"), std::string::npos) << c.name;
    EXPECT_FALSE(fs::exists(shot_path(frame_of_play_frame(5)))) << c.name;
  }
}

TEST_F(GameTest, AButtonHeldForOneFrameFiresButDoesNotMoveTheCrossHair) {
  const int frame = frame_of_play_frame(40);
  const auto picture_after = [&](const std::string& input) {
    const auto finished =
        play(std::string(kToThePlay) + input, {"--seed", "7", "--frames", "200"}, {frame});
    EXPECT_EQ(finished.status, 0) << finished.err;
    return read(shot_path(frame));
  };
  const std::string untouched = picture_after("");
  ASSERT_FALSE(untouched.empty());
  EXPECT_EQ(picture_after(hold_in_play("0x40", 10, 1)), untouched);    // right, one frame
  EXPECT_NE(picture_after(hold_in_play("0x40", 10, 2)), untouched);    // right, two frames
  EXPECT_NE(picture_after(hold_in_play("0x1000", 30, 1)), untouched);  // A: a shot flies
}

TEST_F(GameTest, XPausesAndTheGameResumesWhereItWas) {
  const int compared = 60;
  ASSERT_EQ(
      play(kToThePlay, {"--seed", "3", "--frames", "200"}, {frame_of_play_frame(compared)}).status,
      0);
  const std::string unpaused = read(shot_path(frame_of_play_frame(compared)));

  // X in play frame 20; released, pressed and released again on the pause
  // screen, which is one more frame.
  const std::string input =
      std::string(kToThePlay) + hold_in_play("0x4000", 20, 3) + "2600 0x4000\n2700 0\n";
  const int pause_frame = frame_of_play_frame(21);
  const auto finished = play(input, {"--seed", "3", "--frames", "300"},
                             {pause_frame, frame_of_play_frame(compared) + 1});
  ASSERT_EQ(finished.status, 0);
  EXPECT_TRUE(is_pause(shot(pause_frame)));
  EXPECT_TRUE(read(shot_path(frame_of_play_frame(compared) + 1)) == unpaused);
}

TEST_F(GameTest, YQuitsToTheTitleWithoutSaving) {
  const std::string input = std::string(kToThePlay) + hold_in_play("0x8000", 20, 1);
  const auto finished =
      play(input, {"--frames", "300"}, {frame_of_play_frame(20), frame_of_play_frame(21)});
  ASSERT_EQ(finished.status, 0);
  EXPECT_TRUE(is_play(shot(frame_of_play_frame(20))));
  EXPECT_TRUE(is_title(shot(frame_of_play_frame(21))));
  EXPECT_FALSE(fs::exists(save_file()));
}

// With seed 1 the first dirigible flies at height 47, 0.71 pixels a frame.
// Without a shot the garden falls on day 1.5. The cross-hair moved up to its
// height and A fired as it nears the middle bring it down.
constexpr const char* kShootTheFirstDirigible = "2000 0x1\n2650 0\n5067 0x1000\n5200 0\n";

TEST_F(GameTest, ALostGameWithMoreDaysSavesItsResult) {
  const struct {
    const char* name;
    std::string input;
    const char* saved;
  } cases[] = {
      {"no shot", "", "[sezione]\r\nPMD=1.5\r\nPMP=0\r\n"},
      {"one dirigible shot down", kShootTheFirstDirigible, "[sezione]\r\nPMD=1.5\r\nPMP=3\r\n"},
  };
  for (const auto& c : cases) {
    fs::remove(save_file());
    const auto finished =
        play(std::string(kToThePlay) + c.input, {"--seed", "1", "--frames", "14000"});
    EXPECT_EQ(finished.status, 0) << c.name;
    EXPECT_EQ(read(save_file()), c.saved) << c.name;
  }
}

TEST_F(GameTest, ALostGameWithoutMoreDaysLeavesTheSaveFileAlone) {
  // As many days as this game lasts, and a key of its own: the game must not
  // rewrite the file.
  const std::string record = "[sezione]\r\nPMD=1.5\r\nPMP=99\r\nnote=kept\r\n";
  write("game/kestro.sav", record);
  const auto written = fs::last_write_time(save_file());
  const auto finished = play(kToThePlay, {"--seed", "1", "--frames", "14000"});
  EXPECT_EQ(finished.status, 0);
  EXPECT_EQ(read(save_file()), record);
  EXPECT_EQ(fs::last_write_time(save_file()), written);
}

TEST_F(GameTest, TheEscapeChordEndsTheProgramFromEveryScreen) {
  constexpr const char* kChord = " 0x30000\n";
  const struct {
    const char* screen;
    std::string input;
  } cases[] = {
      {"splash", std::string("200") + kChord},
      {"title", std::string("300 0x2000\n400 0\n700") + kChord},
      {"instructions", std::string("300 0x2000\n400 0\n1000 0x2000\n1100 0\n1300") + kChord},
      {"play", kToThePlay + std::string("2000") + kChord},
      {"pause", kToThePlay + std::string("2000 0x4000\n2100 0\n2300") + kChord},
      // Seed 2 loses the garden before 150 s.
      {"game over", kToThePlay + std::string("170000") + kChord},
  };
  for (const auto& c : cases) {
    // No frame limit: only the chord can end these runs.
    const auto finished = play(c.input, {"--seed", "2"});
    EXPECT_EQ(finished.status, 0) << c.screen;
    EXPECT_NE(finished.out.find("shutdown\n"), std::string::npos) << c.screen;
  }
  // The last run reached the game-over screen.
  EXPECT_TRUE(fs::exists(save_file()));
}

}  // namespace
}  // namespace kestro
