/*
 * Checks the desktop platform layer from the outside. The button mapping and the sound filling are
 * tested as plain functions. A headless handheld is driven by host options: screenshots, seed,
 * replay log and frame limit. The file also covers run_program's exit statuses and flag handling,
 * and replace_file's whole-or-nothing writes. Tests whose code ends the process run inside
 * EXPECT_EXIT children, so the test binary itself survives the host's exit. The sound test and its
 * callback share the global g_pieces, which is cleared before each case.
 */
#include "orbrand/platform/platform.h"

#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/buttons.h"
#include "host/host.h"
#include "testing/temporary_folder.h"

namespace orbrand::platform {
namespace {

namespace fs = std::filesystem;

// The game's bit values written out, so that the named bits are checked too.
TEST(ButtonMapping, EveryControlReachesItsGameBits) {
  // One row per mapping: the host's word and the game bits it must become.
  struct Case {
    std::uint32_t host_word, game_bits;
  };
  // Each single control, each diagonal as its two direction bits, one combination (A with stick
  // up: 0x1000 | 0x1 = 0x1001) and the empty word, which must map to 0.
  const Case cases[] = {
      {host::kStickUp, 0x1},
      {host::kStickUpLeft, 0x1 | 0x4},
      {host::kStickLeft, 0x4},
      {host::kStickDownLeft, 0x10 | 0x4},
      {host::kStickDown, 0x10},
      {host::kStickDownRight, 0x10 | 0x40},
      {host::kStickRight, 0x40},
      {host::kStickUpRight, 0x1 | 0x40},
      {host::kStart, 0x100},
      {host::kSelect, 0x200},
      {host::kL, 0x400},
      {host::kR, 0x800},
      {host::kA, 0x1000},
      {host::kB, 0x2000},
      {host::kX, 0x4000},
      {host::kY, 0x8000},
      {host::kVolumeDown, 0x400000},
      {host::kVolumeUp, 0x800000},
      {host::kA | host::kStickUp, 0x1001},
      {0, 0},
  };
  for (const auto& c : cases) {
    // The host word is printed in hex on a failure, so the failing control can be found.
    EXPECT_EQ(game_buttons(c.host_word), c.game_bits) << std::hex << c.host_word;
  }
  // The press shows in a reading, but on no bit a screen reads.
  EXPECT_EQ(game_buttons(host::kStickPress), kStickPress);
  // 0xFF55 is the four direction bits 0x1, 0x4, 0x10, 0x40 together with the eight buttons 0x100
  // to 0x8000; the stick press must share none of them.
  EXPECT_EQ(kStickPress & 0xFF55u, 0u);
}

// Global because fill_sound takes a plain function pointer, so the callback has no other place to
// record into.
std::vector<std::size_t> g_pieces;  // lengths the game was asked to fill

// Records each piece's length and writes -20000 into every whole sample, so the mixer's scaling
// shows as a plain product; an odd trailing byte is left unwritten.
void constant_output(std::span<std::uint8_t> buffer) {
  g_pieces.push_back(buffer.size());
  for (std::size_t at = 0; at + 2 <= buffer.size(); at += 2) {
    const std::int16_t sample = -20000;
    std::memcpy(buffer.data() + at, &sample, 2);
  }
}

// Reads sample `index` as two bytes in host order, the same way constant_output wrote them.
std::int16_t sample_at(const std::vector<std::uint8_t>& buffer, std::size_t index) {
  std::int16_t sample = 0;
  std::memcpy(&sample, buffer.data() + 2 * index, 2);
  return sample;
}

TEST(Sound, TheGameFillsEvenPiecesOfAtMost8192BytesScaledByTheMixer) {
  struct Case {
    std::size_t device_bytes;
    int volume;
    std::vector<std::size_t> pieces;
    std::int16_t sample;
  };
  // 20000 bytes split as 8192 + 8192 + 3616. -20000 becomes -18000 at volume 90 and -10000 at
  // volume 50. A 7-byte buffer gives the game only 6 bytes, and volume 0 makes the sample 0.
  const Case cases[] = {
      {2048, 100, {2048}, -20000},
      {8192, 50, {8192}, -10000},
      {20000, 90, {8192, 8192, 3616}, -18000},
      {7, 0, {6}, 0},
  };
  for (const auto& c : cases) {
    g_pieces.clear();
    // The 0xAB fill makes any byte that fill_sound leaves unwritten show up as non-zero.
    std::vector<std::uint8_t> buffer(c.device_bytes, 0xAB);
    fill_sound(buffer, constant_output, c.volume);
    EXPECT_EQ(g_pieces, c.pieces) << c.device_bytes << " bytes";
    EXPECT_EQ(sample_at(buffer, 0), c.sample);
    // The last whole sample lies in the last piece, so this checks that every piece was scaled,
    // not just the first.
    EXPECT_EQ(sample_at(buffer, c.device_bytes / 2 - 1), c.sample);
    if (c.device_bytes % 2) {
      EXPECT_EQ(buffer.back(), 0) << "the odd last byte is silent";
    }
  }
  std::vector<std::uint8_t> silent(64, 0xAB);
  // A null output must zero every byte over the 0xAB fill.
  fill_sound(silent, nullptr, 100);
  EXPECT_EQ(silent, std::vector<std::uint8_t>(64, 0));
}

// Builds headless handhelds, each over a fresh host; folder_ holds the screenshots and replay logs
// the options point to.
class HeadlessHandheld : public ::testing::Test {
 protected:
  std::unique_ptr<Handheld> make(host::Options options) {
    // Forced on, so the tests need no window or sound device.
    options.headless = true;
    auto created = host::Host::create(options, host::GameInfo{"orbrand", "0", ""});
    EXPECT_TRUE(created.host) << created.error;
    return create_handheld(std::move(created.host));
  }

  testing_support::TemporaryFolder folder_{"orbrand_platform"};
};

// The red, green and blue of pixel (0, 0) of a screenshot.
std::vector<int> first_pixel(const fs::path& path) {
  // Uses libpng's simplified API; an empty result on any failure makes the comparison fail instead
  // of reading a missing buffer.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  // The format is packed RGB with no stride (0), so pixel (0, 0) is the first three bytes.
  return {rgb[0], rgb[1], rgb[2]};
}

TEST_F(HeadlessHandheld, ShowsTheFrameBufferAndKeepsAVirtualMillisecondClock) {
  host::Options options;
  // Frame 2 is saved to second.png.
  options.screenshots = {{2, (folder_ / "second.png").string()}};
  options.seed = 77;
  const auto handheld = make(options);
  EXPECT_EQ(handheld->milliseconds(), 0u);
  EXPECT_EQ(handheld->fixed_seed(), 77u);

  std::uint16_t* frame = handheld->frame_buffer();
  EXPECT_EQ(frame[0], 0) << "the frame buffer starts black";
  frame[0] = 0xF800;
  handheld->show_frame();  // waits for the vertical blank at 16.667 ms
  // 16.667 ms truncated to whole milliseconds gives 16.
  EXPECT_EQ(handheld->milliseconds(), 16u);
  // The second frame is the screenshotted one: pixel (0, 0) is set to 0x001F, which the PNG must
  // show as (0, 0, 255); the last pixel touches the far end of the buffer.
  frame[0] = 0x001F;
  frame[kScreenWidth * kScreenHeight - 1] = 0xFFFF;
  handheld->show_frame();
  EXPECT_EQ(first_pixel(folder_ / "second.png"), (std::vector<int>{0, 0, 255}));

  const std::uint32_t before = handheld->milliseconds();
  for (int i = 0; i < 10; ++i) handheld->idle();
  // Each idle advances the virtual clock by exactly one millisecond.
  EXPECT_EQ(handheld->milliseconds(), before + 10);

  // Sound has no device headless: the game runs silent.
  handheld->set_sound_output(nullptr);
  handheld->pause_sound(false);
  handheld->set_mixer_volume(50, 50);
}

TEST_F(HeadlessHandheld, ReadsTheReplayedButtonsAsGameBits) {
  host::Options options;
  options.replay_path = (folder_ / "in.log").string();
  std::ofstream(options.replay_path) << "20 0x1002\n";  // A with the stick up-left
  const auto handheld = make(options);
  // Before the replayed time nothing is pressed.
  EXPECT_EQ(handheld->buttons(), 0u);
  while (handheld->buttons() == 0) handheld->idle();
  // Idling advances the clock until the replayed press arrives.
  EXPECT_EQ(handheld->buttons(), kA | kUp | kLeft);
  EXPECT_GE(handheld->milliseconds(), 20u);
}

TEST_F(HeadlessHandheld, TheFrameLimitEndsTheProcessWithStatusZero) {
  host::Options options;
  options.frame_limit = 3;
  // The block runs in a child; after 3 frames the host must end it with status 0 rather than let
  // it loop for ever.
  EXPECT_EXIT(
      {
        const auto handheld = make(options);
        for (;;) handheld->show_frame();
      },
      ::testing::ExitedWithCode(0), "");
  // A program waiting for a button without drawing reaches the limit too.
  EXPECT_EXIT(
      {
        const auto handheld = make(options);
        for (;;) {
          // No show_frame is ever called here, so the limit is not counted on show_frame alone.
          handheld->buttons();
          handheld->idle();
        }
      },
      ::testing::ExitedWithCode(0), "");
}

// A game that draws frames for ever; only the host's limit ends it.
void endless_game(Handheld& handheld, std::span<const std::string>) {
  for (;;) handheld.show_frame();
}
void game_that_returns(Handheld&, std::span<const std::string>) {}

// Builds a null-terminated argv pointing into `words`, which must therefore outlive the call.
int run(std::vector<std::string> words, GameMain game) {
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return run_program(static_cast<int>(words.size()), argv.data(), game);
}

TEST(RunProgram, EndsWithStatusZeroWhenTheGameReturnsOrTheHostAsksToEnd) {
  // A game that returns, and a game stopped by --frames 5, both end the process with 0.
  EXPECT_EXIT(run({"orbrand", "--headless"}, game_that_returns), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(run({"orbrand", "--headless", "--frames", "5"}, endless_game),
              ::testing::ExitedWithCode(0), "");
}

TEST(ReplaceFile, WritesTheWholeFileOverTheOldOne) {
  const testing_support::TemporaryFolder folder("replace");
  const std::string path = (folder / "zq-1-Player 1.sav").string();
  // The second content is shorter, so any tail left over from the first would show in the read.
  const std::vector<std::uint8_t> first(524, 1), second(100, 2);
  ASSERT_TRUE(replace_file(path, first));
  ASSERT_TRUE(replace_file(path, second));
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> read{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(read, second);
  // Only the target file remains, with no temporary file left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
      << "no file left beside it";
  // A missing folder makes the write fail.
  EXPECT_FALSE(replace_file((folder / "missing" / "x.sav").string(), first));
}

// A save killed at any moment leaves the old file or the new one, whole.
TEST(ReplaceFile, AnInterruptedSaveLeavesTheOldOrTheNewFile) {
  const testing_support::TemporaryFolder folder("replace");
  const std::string path = (folder / "zq-1-Player 1.sav").string();
  const std::vector<std::uint8_t> one(524, 0x11), two(524, 0x22);
  ASSERT_TRUE(replace_file(path, one));
  // Each of 40 children saves the two contents alternately until it is killed with SIGKILL after
  // 200 to 2199 µs, the delay varying by attempt so the kill lands at different steps.
  for (int attempt = 0; attempt < 40; ++attempt) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never returns from this loop; only the kill ends it.
      for (int save = 0;; ++save) replace_file(path, save % 2 ? one : two);
    }
    ::usleep(static_cast<useconds_t>(200 + attempt * 97 % 2000));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> read{std::istreambuf_iterator<char>(in), {}};
    // A torn write would show as a mix of the two contents or a different size.
    ASSERT_TRUE(read == one || read == two) << "attempt " << attempt << ": " << read.size();
  }
}

// Ends with status 3 when the game got --autoplay among its words, else 4.
void autoplay_check(Handheld&, std::span<const std::string> words) {
  // Exits with a status the parent's EXPECT_EXIT can tell apart: 3 when the flag is present, 4
  // when it is not.
  std::exit(std::ranges::find(words, kAutoplayFlag) != words.end() ? 3 : 4);
}

TEST(RunProgram, TheAutoplayFlagReachesTheGame) {
  EXPECT_EXIT(run({"orbrand", "--headless", "--autoplay"}, autoplay_check),
              ::testing::ExitedWithCode(3), "");
  // The word without dashes still reaches the game, but it is not the flag.
  EXPECT_EXIT(run({"orbrand", "--headless", "autoplay"}, autoplay_check),
              ::testing::ExitedWithCode(4), "");
  ::testing::internal::CaptureStderr();
  // --autoplay=1 is a usage error, giving status 2 before the game runs; stderr is captured to
  // keep the test output quiet.
  EXPECT_EQ(run({"orbrand", "--autoplay=1"}, endless_game), 2);
  ::testing::internal::GetCapturedStderr();
}

TEST(RunProgram, HelpAndUsageErrorsReturnWithoutRunningTheGame) {
  ::testing::internal::CaptureStdout();
  // Help returns 0 without running endless_game, which would otherwise never return.
  EXPECT_EQ(run({"orbrand", "--help"}, endless_game), 0);
  const std::string help = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(help.find("Usage: orbrand"), std::string::npos);
  EXPECT_NE(help.find("  --autoplay "), std::string::npos);
  ::testing::internal::CaptureStderr();
  // --frames without its number is a usage error.
  EXPECT_EQ(run({"orbrand", "--frames"}, endless_game), 2);
  ::testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace orbrand::platform
