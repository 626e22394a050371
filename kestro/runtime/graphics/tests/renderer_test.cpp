#include "kestro/runtime/graphics/renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"
#include "kestro/runtime/graphics/tests/test_pictures.h"
#include "kestro/runtime/graphics/upper_malloc.h"
#include "kestro/runtime/platform/platform.h"

namespace kestro {
namespace {

constexpr RuntimeColour kWhite = 0xFFFFFF;

// A headless host: its clock is virtual, so pacing waits run at full speed.
class HeadlessHost {
 public:
  HeadlessHost() : host_(host::Host::create(headless(), host::GameInfo{"test", "0", ""}).host) {
    platform::attach_host(host_.get());
  }
  ~HeadlessHost() { platform::attach_host(nullptr); }
  host::Host& operator*() { return *host_; }

 private:
  static host::Options headless() {
    host::Options options;
    options.headless = true;
    return options;
  }

  std::unique_ptr<host::Host> host_;
};

class RendererTest : public ::testing::Test {
 protected:
  RendererTest() {
    ::testing::internal::CaptureStdout();
    renderer.start_video(kDisplayWidth, kDisplayHeight, 0, 200, 4);
    start_up_output = ::testing::internal::GetCapturedStdout();
  }

  std::vector<Rgb565> front() const {
    const auto pixels = renderer.surface().front_buffer();
    return {pixels.begin(), pixels.end()};
  }
  std::vector<Rgb565> back() const {
    const auto pixels = renderer.surface().back_buffer();
    return {pixels.begin(), pixels.end()};
  }
  int count_lit() const {
    int lit = 0;
    for (const Rgb565 pixel : renderer.surface().back_buffer()) lit += pixel != 0 ? 1 : 0;
    return lit;
  }

  HeadlessHost host;
  OpenGLRainbows renderer;
  std::string start_up_output;
};

std::vector<Rgb565> frame_of(Rgb565 colour) {
  return std::vector<Rgb565>(kDisplayPixels, colour);
}

// Loads a width x height picture with pixel (x, y) = x + 1 for any path.
OpenGLRainbows::PictureLoader picture_loader(int width, int height) {
  return [=](const std::filesystem::path&, SpriteImage& image) {
    testing::make_picture(image, width, height, [](int x, int) { return Rgb565(x + 1); });
    return true;
  };
}

TEST(RendererStartTest, StartsBlackWithDefaultsAndTheStartUpLines) {
  HeadlessHost host;
  OpenGLRainbows renderer;
  EXPECT_FALSE(renderer.video_started());
  EXPECT_EQ(renderer.sprite_transparent_colour(), 0x8000FFu);
  EXPECT_EQ(renderer.font_transparent_colour(), 0u);

  renderer.set_frame_owned(true);
  renderer.surface().back_buffer()[0] = 0xFFFF;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(renderer.start_video(320, 240, 0, 0, 4), 1);
  const std::string output = ::testing::internal::GetCapturedStdout();

  // No address is printed: a run's output must not change from run to run.
  EXPECT_EQ(output, "clear bb\nExtensions\n");
  EXPECT_TRUE(renderer.video_started());
  EXPECT_FALSE(renderer.frame_owned());
  EXPECT_EQ(renderer.screen_size(), (ScreenSize{320, 240}));
  EXPECT_EQ(renderer.requested_viewport(), (Viewport{0, 0, 320, 240}));
  EXPECT_DOUBLE_EQ(renderer.frame_interval(), 2.0);
  EXPECT_EQ(renderer.surface().back_buffer()[0], 0);
}

TEST_F(RendererTest, FrameRateLimitSetsTheInterval) {
  struct Case {
    int fps;
    double interval;
  };
  for (const Case& c : {Case{200, 5.0}, Case{60, 1000.0 / 60}, Case{0, 2.0}, Case{-30, 2.0}}) {
    SCOPED_TRACE(c.fps);
    renderer.set_frame_rate_limit(c.fps);
    EXPECT_DOUBLE_EQ(renderer.frame_interval(), c.interval);
  }
}

TEST_F(RendererTest, ViewportSetsOriginAndClipSizeKeptOnTheScreen) {
  struct Case {
    Viewport request, recorded;
    int origin_x, origin_y, clip_width, clip_height;
  };
  const Case cases[] = {
      {{10, 20, 100, 50}, {10, 20, 100, 50}, 10, 20, 100, 50},
      {{100, 50, 0, 0}, {100, 50, 320, 240}, 100, 50, 220, 190},
      {{300, 10, 50, 0}, {300, 10, 320, 240}, 300, 10, 20, 230},
      {{-5, -8, 50, 50}, {-5, -8, 50, 50}, 0, 0, 50, 50},
      {{-5, 0, 400, -1}, {-5, 0, 320, 240}, 0, 0, 320, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.request.x << "," << c.request.y << " " << c.request.width
                                      << "x" << c.request.height);
    renderer.set_viewport(c.request.x, c.request.y, c.request.width, c.request.height);
    EXPECT_EQ(renderer.requested_viewport(), c.recorded);
    EXPECT_EQ(renderer.surface().origin_x(), c.origin_x);
    EXPECT_EQ(renderer.surface().origin_y(), c.origin_y);
    EXPECT_EQ(renderer.surface().clip_width(), c.clip_width);
    EXPECT_EQ(renderer.surface().clip_height(), c.clip_height);
  }
}

TEST_F(RendererTest, AlphaValueIsASigned16BitNumberClamped) {
  struct Case {
    int requested, alpha;
  };
  for (const Case& c : {Case{-128, -128}, Case{300, 255}, Case{-300, -255}, Case{65535, -1},
                        Case{65536 + 128, 128}, Case{40000, -255}}) {
    SCOPED_TRACE(c.requested);
    renderer.set_alpha_value(c.requested);
    EXPECT_EQ(renderer.surface().alpha_value(), c.alpha);
  }
}

TEST_F(RendererTest, FillRectangleCoversBothCornersInclusive) {
  struct Case {
    float x1, y1, x2, y2;
    int lit;
  };
  const Case cases[] = {
      {7, 9, 7, 9, 1},  // equal corners: one pixel
      {0, 0, 319, 239, kDisplayPixels},
      {0.5f, 0.5f, 1.9f, 1.2f, 2},  // x 0..1 (width 2.4), y 0 (height 1.7)
      {-0.7f, 0, -0.2f, 0, 1},      // truncated toward zero, to column 0
      {300, 200, 1000, 1000, 20 * 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    renderer.surface().fill_back_buffer(0);
    renderer.fill_rectangle(c.x1, c.y1, c.x2, c.y2, kWhite);
    EXPECT_EQ(count_lit(), c.lit);
  }
  renderer.surface().fill_back_buffer(0);
  renderer.fill_rectangle(7, 9, 7, 9, kWhite);
  EXPECT_EQ(renderer.read_pixel(7, 9), 0xF8FCF8u);
}

TEST_F(RendererTest, PrimitivesTruncateCoordinatesAndConvertColours) {
  renderer.set_viewport(10, 20, 5, 5);
  renderer.plot_pixel(-0.7f, 1.9f, 0x8000FF);
  renderer.draw_line(0.9f, 3.5f, 3.2f, 4.8f, kWhite);
  EXPECT_EQ(renderer.read_pixel(0, 1), 0x8000F8u);
  EXPECT_EQ(renderer.surface().back_row(21)[10], 0xF810);
  for (const auto& [x, y] : {std::pair{0, 3}, {1, 3}, {2, 4}, {3, 4}}) {
    EXPECT_EQ(renderer.read_pixel(x, y), 0xF8FCF8u) << x << "," << y;
  }
  EXPECT_EQ(count_lit(), 5);
  EXPECT_EQ(renderer.read_pixel(-11, 0), 0u);
  renderer.plot_pixel(1e30f, -1e30f, kWhite);  // far off the screen: nothing
  EXPECT_EQ(count_lit(), 5);
}

TEST_F(RendererTest, PresentShowsTheFrameAndStartsTheNextBlackInOverwriteMode) {
  renderer.fill_rectangle(0, 0, 319, 239, 0x00FF00);
  renderer.set_alpha_value(-100);
  const double waited = renderer.present();
  EXPECT_GE(waited, 1.0);
  EXPECT_EQ((*host).frames_presented(), 1u);
  EXPECT_EQ(front(), frame_of(0x07E0));
  EXPECT_EQ(back(), frame_of(0));
  EXPECT_EQ(renderer.surface().alpha_value(), 0);
}

TEST_F(RendererTest, PresentWaitsForTheNextDeadlineAndSkipsMissedOnes) {
  renderer.set_frame_rate_limit(1000);
  renderer.present();  // the first vertical blank comes 16 ms after the first deadline
  const double now = renderer.milliseconds();
  const double deadline = renderer.next_frame_time();
  EXPECT_GT(deadline, now - 0.01) << "missed deadlines are skipped, not caught up";
  EXPECT_LE(deadline, now + 1.0);

  renderer.set_frame_rate_limit(10);
  EXPECT_LT(renderer.present(), 2.0);  // the next blank is past the deadline: no wait
  EXPECT_DOUBLE_EQ(renderer.next_frame_time(), deadline + 100);
  EXPECT_GT(renderer.present(), 50.0);  // waits from the next blank to the deadline
  EXPECT_GT(renderer.milliseconds(), deadline + 100);
  EXPECT_DOUBLE_EQ(renderer.next_frame_time(), deadline + 200);
}

TEST_F(RendererTest, BackgroundIsDrawnAtOnceAndStartsEveryFrame) {
  renderer.set_picture_loader(picture_loader(400, 300));
  renderer.load_background("big.png");
  EXPECT_EQ(renderer.read_pixel(319, 239), 40u << 8);  // pixel 320: green field 10

  renderer.present();
  std::vector<Rgb565> expected(kDisplayPixels);
  for (int i = 0; i < kDisplayPixels; ++i) expected[i] = Rgb565(i % kDisplayWidth + 1);
  EXPECT_EQ(back(), expected);  // cut at the right and bottom
}

TEST_F(RendererTest, SmallBackgroundLeavesTheFormerFrontBufferAround) {
  renderer.fill_rectangle(0, 0, 319, 239, kWhite);
  renderer.set_picture_loader(picture_loader(2, 1));
  renderer.load_background("small.png");
  renderer.present();  // shows the white frame with the picture over it
  renderer.present();  // the back buffer is that frame again, with the picture copied in
  std::vector<Rgb565> expected = frame_of(0xFFFF);
  expected[0] = 1;
  expected[1] = 2;
  EXPECT_EQ(back(), expected);
}

TEST_F(RendererTest, ClearingOrAFailedLoadDropsTheBackground) {
  for (const bool fail_by_loading : {false, true}) {
    SCOPED_TRACE(fail_by_loading);
    renderer.set_picture_loader(picture_loader(320, 240));
    renderer.load_background("picture.png");
    if (fail_by_loading) {
      renderer.set_picture_loader({});
      renderer.load_background("missing.png");
    } else {
      renderer.clear_to_black();
    }
    EXPECT_EQ(back(), frame_of(0));
    renderer.present();
    EXPECT_EQ(back(), frame_of(0));
    void* whole_pool = UpperMalloc(kUpperPoolSize);
    ASSERT_NE(whole_pool, nullptr) << "the picture's buffers were not freed";
    UpperFree(whole_pool);
  }
}

TEST_F(RendererTest, DrawBackgroundOfAnEmptyOrUnknownSlotDoesNothing) {
  renderer.surface().fill_back_buffer(0x1234);
  for (const int slot : {0, 5, -1, 16}) renderer.draw_background(slot);
  EXPECT_EQ(back(), frame_of(0x1234));

  renderer.set_picture_loader(picture_loader(3, 3));
  renderer.load_background("picture.png");
  renderer.surface().fill_back_buffer(0);
  renderer.set_viewport(100, 100, 0, 0);
  renderer.draw_background(0);
  EXPECT_EQ(count_lit(), 9);
  EXPECT_EQ(renderer.read_pixel(2, 2), 24u << 16);  // pixel 3: blue field 3
}

}  // namespace
}  // namespace kestro
