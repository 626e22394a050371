// The real program, started headless in a folder of its own: it loads every
// picture and shows the splash.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "orbrand/assets/builtin_files.h"
#include "orbrand/battle/board.h"
#include "orbrand/media/images/decoding.h"
#include "orbrand/media/images/tga.h"
#include "orbrand/media/loader/asset_requests.h"
#include "orbrand/media/loader/tests/loader_fixtures.h"
#include "orbrand/media/random/random.h"
#include "orbrand/media/screen/tests/screen_fixtures.h"
#include "orbrand/platform/handheld.h"
#include "testing/child_process.h"
#include "testing/png_reader.h"

namespace orbrand {
namespace {

using testing_support::run;

// The program runs in the test's folder, where it looks for "zqartwork",
// with its trace lines on.
class OrbrandProgramTest : public testing::LoaderTest {
 protected:
  OrbrandProgramTest() : LoaderTest(WorkingDirectory::inside) {}
  void SetUp() override { setenv("ORBRAND_TRACE", "1", 1); }
  void TearDown() override { unsetenv("ORBRAND_TRACE"); }

  // Whether the PNG screenshot shows exactly these RGB565 pixels.
  static void expect_screen(const std::filesystem::path& shot, const Image& expected) {
    const auto picture = testing_support::read_png(shot);
    ASSERT_EQ(picture.width, expected.width);
    ASSERT_EQ(picture.height, expected.height);
    int different = 0;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const std::uint32_t rgb = picture.at(x, y);
        const std::uint16_t shown =
            rgb565(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                   static_cast<std::uint8_t>(rgb));
        if (shown != expected.pixels[static_cast<std::size_t>(y * expected.width + x)]) ++different;
      }
    }
    EXPECT_EQ(different, 0);
  }
};

std::size_t count(const std::string& text, const std::string& line) {
  std::size_t found = 0;
  for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++found;
  return found;
}

TEST_F(OrbrandProgramTest, LoadsEveryBuiltInPictureAndShowsTheSplash) {
  const auto finished =
      run(ORBRAND_PROGRAM, {"--headless", "--frames", "2", "--screenshot", "2:shot.png"});
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_NE(finished.out.find("Easy loader base path set to 'zqartwork'\n"), std::string::npos);
  EXPECT_EQ(count(finished.out, "  Got from internal.\n"), kArtworkCount);
  EXPECT_NE(finished.out.find("Easy-loader successfully handled 108 images.\n"), std::string::npos)
      << finished.out;

  const auto splash = decode_tga_bytes(assets::builtin_file("expo2007splash.tga"));
  ASSERT_TRUE(splash);
  expect_screen("shot.png", *splash);
}

TEST_F(OrbrandProgramTest, ASplashInTheArtworkFolderIsShownInstead) {
  const Image stripes = testing::make_picture(320, 240, [](int x, int y) {
    return static_cast<std::uint16_t>((x / 8 + y / 8) % 2 ? 0xF800 : 0x07E0);
  });
  add_artwork("expo2007splash.tga", testing::tga_file(stripes));
  const auto finished =
      run(ORBRAND_PROGRAM, {"--headless", "--frames", "2", "--screenshot", "2:shot.png"});
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_NE(finished.out.find("trying: expo2007splash\n  Looking for: "
                              "zqartwork/expo2007splash.tga\n  Got from file.\n"),
            std::string::npos)
      << finished.out;
  expect_screen("shot.png", stripes);
}

// A replay of presses: each held 100 ms and let go for 100, from half a
// second in (the splash is waiting by then).
class Replay {
 public:
  Replay& press(std::uint32_t buttons, int times = 1) {
    for (int i = 0; i < times; ++i) {
      lines_ += std::to_string(at_) + " " + std::to_string(buttons) + "\n" +
                std::to_string(at_ + 100) + " 0\n";
      at_ += 200;
    }
    return *this;
  }
  Replay& pause(int milliseconds) {
    at_ += milliseconds;
    return *this;
  }
  // START, then "Quit game entirely".
  Replay& quit() { return press(platform::kStart).press(platform::kDown, 3).press(platform::kX); }
  void write(const std::string& file) const { std::ofstream(file) << lines_; }

 private:
  int at_ = 500;
  std::string lines_;
};

TEST_F(OrbrandProgramTest, FromTheSplashIntoABattleAndOutThroughQuitGameEntirely) {
  Replay().press(platform::kA).pause(500).quit().write("quit.log");
  const auto finished = run(ORBRAND_PROGRAM, {"--headless", "--replay", "quit.log"}, 60);
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_NE(finished.out.find("handled 108 images"), std::string::npos);
  EXPECT_NE(finished.out.find("PLAYER IS UP"), std::string::npos);
  EXPECT_EQ(finished.out.find("ml.amc1"), std::string::npos) << "no results, no tally";
}

// A swap on the board the program deals first with a seed that the board
// takes (legal) or refuses.
struct Swap {
  int x, y, dx, dy;
};
std::optional<Swap> first_swap(unsigned seed, bool legal) {
  seed_random_numbers(seed);
  const Board board = board_new(kBoardSize, kBoardSize).value();
  for (int y = 0; y < board.height; ++y) {
    for (int x = 0; x < board.width; ++x) {
      for (const Direction& direction : kDirections) {
        if (!board.contains(x + direction.dx, y + direction.dy)) continue;
        if (((move_mask(board, x, y).mask & direction.bit) != 0) == legal) {
          return Swap{x, y, direction.dx, direction.dy};
        }
      }
    }
  }
  return std::nullopt;
}

// Presses that walk the cursor from the middle to the swap's cell, pick up
// the piece and push it.
void make_swap(Replay& replay, const Swap& swap) {
  replay.press(swap.x < 4 ? platform::kLeft : platform::kRight, std::abs(swap.x - 4));
  replay.press(swap.y < 4 ? platform::kUp : platform::kDown, std::abs(swap.y - 4));
  replay.press(platform::kX);
  replay.press(swap.dx < 0   ? platform::kLeft
               : swap.dx > 0 ? platform::kRight
               : swap.dy < 0 ? platform::kUp
                             : platform::kDown);
}

TEST_F(OrbrandProgramTest, ASwapClearsItsRunOrIsRefusedAndEitherWayEndsTheTurn) {
  constexpr unsigned kSeed = 11;
  for (const bool legal : {true, false}) {
    SCOPED_TRACE(legal ? "legal" : "refused");
    const auto swap = first_swap(kSeed, legal);
    ASSERT_TRUE(swap);
    Replay replay;
    replay.press(platform::kA).pause(500);
    make_swap(replay, *swap);
    replay.pause(4000).quit().write("move.log");
    const auto finished =
        run(ORBRAND_PROGRAM,
            {"--headless", "--seed", std::to_string(kSeed), "--replay", "move.log"}, 60);
    EXPECT_EQ(finished.status, 0) << finished.err;
    const std::string attempt = "attempt " + std::to_string(swap->x) + "," +
                                std::to_string(swap->y) + " delta " + std::to_string(swap->dx) +
                                "," + std::to_string(swap->dy) + "\n";
    const auto at = finished.out.find(attempt);
    ASSERT_NE(at, std::string::npos) << finished.out.substr(0, 2000);
    const auto enemy = finished.out.find("ENEMY IS UP", at);
    EXPECT_NE(enemy, std::string::npos) << "the turn passes";
    const auto bad = finished.out.find("*** BAD MOVE ***\n", at);
    if (legal) {
      EXPECT_LT(finished.out.find("=== MATCH", at), enemy) << "the run clears first";
      EXPECT_EQ(bad, std::string::npos);
    } else {
      EXPECT_LT(bad, enemy);
    }
  }
}

TEST_F(OrbrandProgramTest, OptionsAndHelpLeaveTheTurnWithThePlayer) {
  Replay replay;
  replay.press(platform::kA).pause(500);
  replay.press(platform::kStart).press(platform::kX);                         // "Return to match"
  replay.press(platform::kY).press(platform::kB);                             // the help, closed
  replay.press(platform::kStart).press(platform::kDown).press(platform::kX);  // the backpack
  replay.press(platform::kX);  // "You have nothing usable in your backpack."
  replay.quit().write("menus.log");
  const auto finished = run(ORBRAND_PROGRAM, {"--headless", "--replay", "menus.log"}, 60);
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_EQ(count(finished.out, "PLAYER IS UP"), 2u) << "the help starts the turn over";
  EXPECT_EQ(count(finished.out, "ENEMY IS UP"), 0u);
}

// Whole battles played by the computer on both sides, each from a seed of its
// own: none may crash, leak or hang. One test a seed, so that they run side
// by side.
class AutoplayedBattle : public OrbrandProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(AutoplayedBattle, EndsWithItsSummary) {
  unsetenv("ORBRAND_TRACE");
  const std::string seed = std::to_string(GetParam());
  const auto finished =
      run(ORBRAND_PROGRAM, {"--headless", "--autoplay", "--seed", seed, "battles=1"}, 300);
  ASSERT_EQ(finished.status, 0) << finished.err;
  EXPECT_NE(finished.out.find("1 battles: "), std::string::npos) << finished.out;
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayedBattle, ::testing::Range(1, 21));

}  // namespace
}  // namespace orbrand
