#include "kestro/runtime/core/program_frame.h"

#include <gtest/gtest.h>

#include "host/host.h"
#include "kestro/runtime/core/script_array.h"
#include "kestro/runtime/graphics/renderer.h"
#include "kestro/runtime/sound/sound_system.h"

namespace kestro {
namespace {

// The runtime starts once per process, as it does in the program; the
// start-up's own output is checked by the first test to run.
class ProgramFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    host::Options options;
    options.headless = true;
    auto created = host::Host::create(options, host::GameInfo{"kestro", "0", ""});
    ASSERT_TRUE(created.host) << created.error;
    host_ = created.host.get();
    ::testing::internal::CaptureStdout();
    start_runtime(std::move(created.host), {"kestro"});
    start_up_output_ = ::testing::internal::GetCapturedStdout();
  }

  static inline host::Host* host_ = nullptr;
  static inline std::string start_up_output_;
};

TEST_F(ProgramFrame, StartUpPresentsTwiceAndSaysInitOk) {
  EXPECT_TRUE(start_up_output_.ends_with("Init OK\n")) << start_up_output_;
  // The first present and the show-screen step after "Loading...".
  EXPECT_EQ(host_->frames_presented(), 2u);
  EXPECT_FALSE(renderer()->frame_owned());
  // "Loading..." in the built-in font, centred: the top of the 'L' at
  // (120 + 2, 116 + 1).
  const auto shown = renderer()->surface().front_buffer();
  EXPECT_EQ(to_runtime_colour(shown[117 * 320 + 122]), 0xF8FCF8u);
  EXPECT_EQ(to_runtime_colour(shown[116 * 320 + 122]), 0x080808u);
  // Headless, the audio opens on the silent dummy device.
  ASSERT_NE(sound_system(), nullptr);
  EXPECT_TRUE(sound_system()->available());
}

TEST_F(ProgramFrame, CommandLineIsEveryArgumentFollowedByASpace) {
  EXPECT_STREQ(command_line().c_str(), "kestro ");
}

TEST_F(ProgramFrame, SetScreenPresentsFiveFrames) {
  const auto before = host_->frames_presented();
  set_screen(640, 480, 1);
  EXPECT_EQ(host_->frames_presented(), before + 5);
  // The running video keeps its size.
  EXPECT_EQ(renderer()->screen_size(), (ScreenSize{320, 240}));
}

TEST_F(ProgramFrame, ShowScreenResetsTheDrawingState) {
  renderer()->set_alpha_value(-128);
  renderer()->set_viewport(10, 20, 30, 40);
  show_screen();
  EXPECT_EQ(renderer()->surface().alpha_value(), 0);
  EXPECT_EQ(renderer()->requested_viewport(), (Viewport{0, 0, 320, 240}));
  // A frame lasts a tick of the virtual clock.
  EXPECT_GE(frame_time(), 16);
}

TEST_F(ProgramFrame, FillRectangleTakesItsCornersInAnyOrder) {
  fill_rectangle(20, 15, 10, 5, 0xFFFFFF);
  EXPECT_EQ(renderer()->read_pixel(10, 5), 0xF8FCF8u);
  EXPECT_EQ(renderer()->read_pixel(20, 15), 0xF8FCF8u);
  EXPECT_EQ(renderer()->read_pixel(21, 15), 0u);
}

TEST_F(ProgramFrame, SelectFontClampsToTheSixteenSlots) {
  select_font(-3);
  EXPECT_EQ(selected_font(), 0);
  select_font(15.9);
  EXPECT_EQ(selected_font(), 15);
  select_font(99);
  EXPECT_EQ(selected_font(), 15);
}

TEST_F(ProgramFrame, MissingSmallFontLeavesTheBuiltInFont) {
  EXPECT_EQ(font_size(0), (FontSize{8, 8}));
}

TEST_F(ProgramFrame, DrawTextUsesTheSelectedFont) {
  ::testing::internal::CaptureStdout();
  load_font(20, "no_such_font.bmp");
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(renderer()->current_font(), 15);
  EXPECT_EQ(font_size(15), (FontSize{8, 8}));
  clear_screen();
  // Font 7 was never loaded: nothing shows.
  select_font(7);
  draw_text("A", 100, 50);
  EXPECT_EQ(renderer()->read_pixel(102, 51), 0u);
  select_font(15);
  draw_text("A", 100.5, 50);
  EXPECT_EQ(renderer()->read_pixel(102, 51), 0xF8FCF8u);
}

TEST_F(ProgramFrame, RunTimeErrorEndsTheProgramThroughTheEndRoutine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ScriptArray never_sized;
        never_sized.at(0) = 1;
      },
      ::testing::ExitedWithCode(0), "");
}

// Last: nothing runs after the shut-down.
TEST_F(ProgramFrame, ShutDownTwiceReleasesOnceAndSaysShutdownTwice) {
  ::testing::internal::CaptureStdout();
  shut_down();
  shut_down();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "shutdown\nshutdown\n");
  EXPECT_EQ(renderer(), nullptr);
  EXPECT_EQ(input_device(), nullptr);
  EXPECT_EQ(sound_system(), nullptr);
}

}  // namespace
}  // namespace kestro
