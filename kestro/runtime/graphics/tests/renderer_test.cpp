/*
 * Tests for OpenGLRainbows, the renderer that draws runtime colours into an RGB565 screen surface
 * with a front and a back buffer. Each fixture test attaches a headless host, starts video at the
 * display size and gets a temporary directory for BMP pictures. The tests cover the drawing
 * primitives and the viewport, alpha and frame-rate settings, and how presenting swaps, clears and
 * paces frames. They also cover backgrounds and the sprite table. Several tests then allocate the
 * whole upper pool, or compare one-byte allocations, to show that picture buffers were given back.
 */
#include "kestro/runtime/graphics/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"
#include "kestro/runtime/graphics/tests/test_pictures.h"
#include "kestro/runtime/graphics/upper_malloc.h"
#include "kestro/runtime/platform/platform.h"
#include "testing/temporary_folder.h"

namespace kestro {
namespace {

constexpr RuntimeColour kWhite = 0xFFFFFF;

// A headless host: its clock is virtual, so pacing waits run at full speed.
class HeadlessHost {
 public:
  // Host::create returns a result whose host member owns the new host; the fixture keeps only that
  // pointer.
  HeadlessHost() : host_(host::Host::create(headless(), host::GameInfo{"test", "0", ""}).host) {
    // The platform layer reaches the host through this global attachment, so it must be set before
    // any renderer is built.
    platform::attach_host(host_.get());
  }
  // Detaches the host before it is destroyed, so the platform layer never keeps a dangling pointer
  // to it.
  ~HeadlessHost() { platform::attach_host(nullptr); }
  host::Host& operator*() { return *host_; }

 private:
  // Only the headless flag differs from the defaults; a headless host runs pacing waits on its
  // virtual clock.
  static host::Options headless() {
    host::Options options;
    options.headless = true;
    return options;
  }

  std::unique_ptr<host::Host> host_;
};

// Members are built in declaration order: the host is attached before the renderer exists and is
// destroyed after it.
class RendererTest : public ::testing::Test {
 protected:
  // start_video prints its start-up lines; they are captured and kept in start_up_output so that
  // test output stays quiet.
  RendererTest() {
    ::testing::internal::CaptureStdout();
    renderer.start_video(kDisplayWidth, kDisplayHeight, 0, 200, 4);
    start_up_output = ::testing::internal::GetCapturedStdout();
  }

  // front and back copy the buffers into vectors so that whole frames can be compared with
  // EXPECT_EQ.
  std::vector<Rgb565> front() const {
    const auto pixels = renderer.surface().front_buffer();
    return {pixels.begin(), pixels.end()};
  }
  std::vector<Rgb565> back() const {
    const auto pixels = renderer.surface().back_buffer();
    return {pixels.begin(), pixels.end()};
  }
  // Counts back-buffer pixels that are not black, in RGB565.
  int count_lit() const {
    int lit = 0;
    for (const Rgb565 pixel : renderer.surface().back_buffer()) lit += pixel != 0 ? 1 : 0;
    return lit;
  }

  // A 24-bit BMP of width x height in this test's own directory, with
  // pixel (x, y) = colour(x, y) as a runtime colour.
  template <typename Colour>
  std::filesystem::path picture(const std::string& name, int width, int height, Colour colour) {
    // Each test has its own directory, so tests can reuse file names such as ship.bmp.
    const std::filesystem::path path = directory / name;
    testing::write_bmp(path, width, height, colour);
    return path;
  }

  HeadlessHost host;
  OpenGLRainbows renderer;
  std::string start_up_output;
  // A directory of its own for each test, removed at the end.
  testing_support::TemporaryFolder directory{"kestro_renderer"};
};

// A whole display frame of one RGB565 value, for comparing against front() or back().
std::vector<Rgb565> frame_of(Rgb565 colour) {
  return std::vector<Rgb565>(kDisplayPixels, colour);
}

// Builds its own host and renderer, without the fixture, so that the state before start_video can
// be checked.
TEST(RendererStartTest, StartsBlackWithDefaultsAndTheStartUpLines) {
  HeadlessHost host;
  OpenGLRainbows renderer;
  EXPECT_FALSE(renderer.video_started());
  // Before any call, sprites key on this colour and fonts on black.
  EXPECT_EQ(renderer.sprite_transparent_colour(), 0x8000FFu);
  EXPECT_EQ(renderer.font_transparent_colour(), 0u);
  // Checks the first and last slot, the edges of the sprite table.
  for (const int sprite : {0, OpenGLRainbows::kSpriteCount - 1}) {
    EXPECT_TRUE(renderer.sprite(sprite).empty());
    EXPECT_EQ(renderer.texture_size(sprite), (SpriteSize{-1, -1}));
    EXPECT_EQ(renderer.image_size(sprite), (SpriteSize{0, 0}));
  }

  // Marks the frame as owned and dirties one pixel, so the test can show that start_video resets
  // both.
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
  // With a frame-rate limit of 0, the interval falls back to 2 ms.
  EXPECT_DOUBLE_EQ(renderer.frame_interval(), 2.0);
  EXPECT_EQ(renderer.surface().back_buffer()[0], 0);
}

TEST_F(RendererTest, FrameRateLimitSetsTheInterval) {
  struct Case {
    int fps;
    double interval;
  };
  // The interval is 1000 / fps ms, so 200 gives 5 and 60 gives 16.67; a limit of zero or below
  // gives the 2 ms fallback.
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
  // A zero or out-of-range width or height records the full 320 x 240 screen. The clip is then cut
  // at the screen edge, e.g. origin (300, 10) leaves 320 - 300 = 20 by 240 - 10 = 230. A negative
  // origin is stored as given but moves to (0, 0) on the surface.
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
  // The request is read as a signed 16-bit number, then clamped to -255 ... 255. For example,
  // 65535 is -1, 65536 + 128 wraps to 128, and 40000 is 40000 - 65536 = -25536, which clamps to
  // -255.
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
  // Both corners are truncated and then included. So (0.5, 0.5) to (1.9, 1.2) covers columns 0 ...
  // 1 and row 0, which is 2 pixels, and 300 ... 1000 is cut at the screen to 20 x 40.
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
  // White reads back as 0xF8FCF8: widening from RGB565 leaves the dropped low bits of each channel
  // at zero.
  EXPECT_EQ(renderer.read_pixel(7, 9), 0xF8FCF8u);
}

TEST_F(RendererTest, PrimitivesTruncateCoordinatesAndConvertColours) {
  // The viewport origin is (10, 20), so primitives draw at screen coordinates offset by that much.
  renderer.set_viewport(10, 20, 5, 5);
  renderer.plot_pixel(-0.7f, 1.9f, 0x8000FF);
  renderer.draw_line(0.9f, 3.5f, 3.2f, 4.8f, kWhite);
  EXPECT_EQ(renderer.read_pixel(0, 1), 0x8000F8u);
  // (-0.7, 1.9) truncates to viewport (0, 1), which is screen row 21, column 10. The colour
  // 0x8000FF is stored as 0xF810.
  EXPECT_EQ(renderer.surface().back_row(21)[10], 0xF810);
  // The line from (0.9, 3.5) to (3.2, 4.8) truncates to (0, 3) - (3, 4), and Bresenham lights
  // these four points.
  for (const auto& [x, y] : {std::pair{0, 3}, {1, 3}, {2, 4}, {3, 4}}) {
    EXPECT_EQ(renderer.read_pixel(x, y), 0xF8FCF8u) << x << "," << y;
  }
  EXPECT_EQ(count_lit(), 5);
  // Viewport x -11 is screen column -1, which is off the screen, so it reads as 0.
  EXPECT_EQ(renderer.read_pixel(-11, 0), 0u);
  renderer.plot_pixel(1e30f, -1e30f, kWhite);  // far off the screen: nothing
  EXPECT_EQ(count_lit(), 5);
}

TEST_F(RendererTest, PresentShowsTheFrameAndStartsTheNextBlackInOverwriteMode) {
  renderer.fill_rectangle(0, 0, 319, 239, 0x00FF00);
  renderer.set_alpha_value(-100);
  // present returns the milliseconds it waited. The frame is shown and the next one starts black,
  // because alpha 0 means overwrite.
  const double waited = renderer.present();
  EXPECT_GE(waited, 1.0);
  EXPECT_EQ((*host).frames_presented(), 1u);
  EXPECT_EQ(front(), frame_of(0x07E0));
  EXPECT_EQ(back(), frame_of(0));
  // The negative alpha set before presenting does not survive it: present resets the surface to
  // overwrite mode.
  EXPECT_EQ(renderer.surface().alpha_value(), 0);
}

TEST_F(RendererTest, PresentWaitsForTheNextDeadlineAndSkipsMissedOnes) {
  // A 1000 fps limit gives a 1 ms interval, shorter than the host's vertical blank, so deadlines
  // are missed.
  renderer.set_frame_rate_limit(1000);
  renderer.present();  // the first vertical blank comes 16 ms after the first deadline
  const double now = renderer.milliseconds();
  const double deadline = renderer.next_frame_time();
  EXPECT_GT(deadline, now - 0.01) << "missed deadlines are skipped, not caught up";
  EXPECT_LE(deadline, now + 1.0);

  // At 10 fps the interval becomes 100 ms, counted on from the deadline already set.
  renderer.set_frame_rate_limit(10);
  EXPECT_LT(renderer.present(), 2.0);  // the next blank is past the deadline: no wait
  EXPECT_DOUBLE_EQ(renderer.next_frame_time(), deadline + 100);
  EXPECT_GT(renderer.present(), 50.0);  // waits from the next blank to the deadline
  EXPECT_GT(renderer.milliseconds(), deadline + 100);
  EXPECT_DOUBLE_EQ(renderer.next_frame_time(), deadline + 200);
}

// Red follows the column and green the row; the blue keeps every pixel off
// black and off the sprite transparent colour.
RuntimeColour gradient(int x, int y) {
  // The & 0xFF keeps each channel in one byte for pictures wider than 32 or taller than 64 pixels.
  return static_cast<RuntimeColour>((x * 8 & 0xFF) | (y * 4 & 0xFF) << 8 | 0x400000);
}

TEST_F(RendererTest, BackgroundIsDrawnAtOnceAndStartsEveryFrame) {
  // The 400 x 300 picture is larger than the screen. Loading draws it into the back buffer at
  // once, so its bottom-right visible pixel is (319, 239).
  renderer.load_background(picture("big.bmp", 400, 300, gradient));
  EXPECT_EQ(renderer.surface().back_row(239)[319], to_rgb565(gradient(319, 239)));

  // After present, the next back buffer starts with the background again, not black.
  renderer.present();
  std::vector<Rgb565> expected(kDisplayPixels);
  for (int i = 0; i < kDisplayPixels; ++i) {
    expected[i] = to_rgb565(gradient(i % kDisplayWidth, i / kDisplayWidth));
  }
  EXPECT_EQ(back(), expected);  // cut at the right and bottom
}

TEST_F(RendererTest, SmallBackgroundLeavesTheFormerFrontBufferAround) {
  renderer.fill_rectangle(0, 0, 319, 239, kWhite);
  // A background has no transparent colour: both pixels are drawn.
  renderer.load_background(
      picture("small.bmp", 2, 1, [](int x, int) { return x == 0 ? 0x8000FFu : 0u; }));
  // Only two pixels are covered by the picture. The rest of the back buffer keeps whatever that
  // buffer held before, so the white frame shows up again two presents later.
  renderer.present();  // shows the white frame with the picture over it
  renderer.present();  // the back buffer is that frame again, with the picture copied in
  std::vector<Rgb565> expected = frame_of(0xFFFF);
  expected[0] = 0xF810;
  expected[1] = 0x0000;
  EXPECT_EQ(back(), expected);
}

TEST_F(RendererTest, ClearingOrAFailedLoadDropsTheBackground) {
  const auto not_a_picture = directory / "notes.txt";
  // A text file that exists but cannot be decoded as a picture.
  std::ofstream(not_a_picture) << "not a picture\n";
  for (const std::string how : {"clear", "missing file", "not a picture"}) {
    SCOPED_TRACE(how);
    renderer.load_background(picture("picture.bmp", 320, 240, gradient));
    // Each way of dropping the background must leave a black back buffer, both at once and after
    // the next present.
    if (how == "clear") renderer.clear_to_black();
    if (how == "missing file") renderer.load_background(directory / "missing.png");
    if (how == "not a picture") renderer.load_background(not_a_picture);
    EXPECT_EQ(back(), frame_of(0));
    renderer.present();
    EXPECT_EQ(back(), frame_of(0));
    // Allocating the whole upper pool only succeeds if the background's buffers went back to it.
    void* whole_pool = UpperMalloc(kUpperPoolSize);
    ASSERT_NE(whole_pool, nullptr) << "the picture's buffers were not freed";
    UpperFree(whole_pool);
  }
}

TEST_F(RendererTest, DrawBackgroundOfAnEmptyOrUnknownSlotDoesNothing) {
  renderer.surface().fill_back_buffer(0x1234);
  // Slot 0 is still empty here, and 5, -1 and 16 are never loaded, so none of these calls touch
  // the buffer.
  for (const int slot : {0, 5, -1, 16}) renderer.draw_background(slot);
  EXPECT_EQ(back(), frame_of(0x1234));

  renderer.load_background(picture("picture.bmp", 3, 3, gradient));
  renderer.surface().fill_back_buffer(0);
  // A 0 x 0 viewport request keeps the full screen and moves only the origin to (100, 100). The 3
  // x 3 picture therefore lands in screen columns and rows 100 ... 102.
  renderer.set_viewport(100, 100, 0, 0);
  renderer.draw_background(0);
  EXPECT_EQ(count_lit(), 9);
  EXPECT_EQ(renderer.surface().back_row(102)[102], to_rgb565(gradient(2, 2)));
}

constexpr RuntimeColour kPink = 0x8000FF;  // the sprite transparent colour at start

TEST_F(RendererTest, LoadSpriteKeysTheTransparentColourAndRecordsTheSizes) {
  // 0x000004 is opaque but converts to black.
  const RuntimeColour pixels[2][3] = {{kPink, 0x000000, 0x0000FF}, {0xFFFFFF, 0x000004, 0x00FF00}};
  const auto path = picture("ship.bmp", 3, 2, [&](int x, int y) { return pixels[y][x]; });
  renderer.load_sprite(7, path);
  const SpriteImage& sprite = renderer.sprite(7);
  ASSERT_EQ(renderer.sprite_size(7), (SpriteSize{3, 2}));
  EXPECT_EQ(renderer.texture_size(7), (SpriteSize{3, 2}));
  EXPECT_EQ(renderer.image_size(7), (SpriteSize{3, 2}));
  // Keyed pixels are stored as black (key 0), and has_transparency records that the sprite had
  // some.
  EXPECT_EQ(sprite.key_colour, 0);
  EXPECT_TRUE(sprite.has_transparency);
  EXPECT_EQ(std::vector<Rgb565>(sprite.pixels, sprite.pixels + 6),
            (std::vector<Rgb565>{0, 0, 0xF800, 0xFFFF, 0, 0x07E0}));

  // In a sprite with transparency, black opaque pixels are skipped too.
  renderer.surface().fill_back_buffer(0x1234);
  renderer.draw_sprite(7, 10, 20);
  const auto row = [&](int y) {
    const auto pixels_drawn = renderer.surface().back_row(y).subspan(10, 3);
    return std::vector<Rgb565>(pixels_drawn.begin(), pixels_drawn.end());
  };
  EXPECT_EQ(row(20), (std::vector<Rgb565>{0x1234, 0x1234, 0xF800}));
  EXPECT_EQ(row(21), (std::vector<Rgb565>{0xFFFF, 0x1234, 0x07E0}));

  // A new transparent colour applies to the loads that follow it.
  renderer.set_transparent_colour(kWhite);
  EXPECT_EQ(sprite.pixels[0], 0);
  // Reloading uses the new key: white becomes 0, and the former pink is now an opaque 0xF810.
  renderer.load_sprite(7, path);
  EXPECT_EQ(std::vector<Rgb565>(sprite.pixels, sprite.pixels + 6),
            (std::vector<Rgb565>{0xF810, 0, 0xF800, 0, 0, 0x07E0}));
}

TEST_F(RendererTest, FreeingOrAFailedLoadEmptiesTheSprite) {
  const auto path = picture("ship.bmp", 4, 4, gradient);
  const auto missing = directory / "missing.png";
  const auto not_a_picture = directory / "notes.txt";
  std::ofstream(not_a_picture) << "not a picture\n";
  for (const std::string how : {"free", "missing file", "not a picture"}) {
    SCOPED_TRACE(how);
    renderer.load_sprite(3, path);
    ASSERT_FALSE(renderer.sprite(3).empty());
    ::testing::internal::CaptureStdout();
    if (how == "free") renderer.free_sprite(3);
    if (how == "missing file") renderer.load_sprite(3, missing);
    if (how == "not a picture") renderer.load_sprite(3, not_a_picture);
    const std::string output = ::testing::internal::GetCapturedStdout();
    // Only a missing file prints the LOADSPRITE message; a file that is not a picture empties the
    // sprite silently.
    EXPECT_EQ(output.starts_with("LOADSPRITE"), how == "missing file");
    if (how == "missing file") {
      EXPECT_EQ(output, "LOADSPRITE: failed to open file: " + missing.string() + "\n");
    }
    EXPECT_TRUE(renderer.sprite(3).empty());
    EXPECT_EQ(renderer.sprite_size(3), (SpriteSize{0, 0}));
    // An empty slot reports a texture size of -1 x -1 but a sprite and image size of 0 x 0.
    EXPECT_EQ(renderer.texture_size(3), (SpriteSize{-1, -1}));
    EXPECT_EQ(renderer.image_size(3), (SpriteSize{0, 0}));
    renderer.surface().fill_back_buffer(0x1234);
    renderer.draw_sprite(3, 0, 0);
    EXPECT_EQ(back(), frame_of(0x1234));
  }
}

TEST_F(RendererTest, SpriteNumbersOutsideTheTableAreIgnored) {
  const auto path = picture("ship.bmp", 2, 2, gradient);
  renderer.load_sprite(0, path);
  renderer.surface().fill_back_buffer(0x1234);
  // Numbers just outside the table and at the int limits all check that the index is
  // bounds-checked before use.
  for (const int number : {-1, OpenGLRainbows::kSpriteCount, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(number);
    ::testing::internal::CaptureStdout();
    renderer.load_sprite(number, path);
    renderer.load_sprite(number, directory / "missing.png");
    // Out-of-range loads print nothing, not even the missing-file message.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    renderer.grab_sprite(number, 0, 0, 4, 4);
    renderer.draw_sprite(number, 0, 0);
    renderer.draw_sprite_stretched(number, 0, 0, 10, 10);
    renderer.draw_sprite_rotated_zoomed(number, 0, 0, 30, 2);
    renderer.free_sprite(number);
    EXPECT_EQ(renderer.sprite_size(number), (SpriteSize{0, 0}));
    EXPECT_EQ(renderer.texture_size(number), (SpriteSize{-1, -1}));
    EXPECT_EQ(renderer.image_size(number), (SpriteSize{0, 0}));
    EXPECT_EQ(renderer.sprite_collision(number, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(renderer.sprite_collision(0, 0, 0, number, 0, 0), 0);
  }
  EXPECT_EQ(back(), frame_of(0x1234));
  // Slot 0 still collides with itself at an overlapping position, so the ignored calls left it
  // untouched.
  EXPECT_EQ(renderer.sprite_collision(0, 0, 0, 0, 1, 1), 1);
  // The last slot is inside the table, so grabbing into it works.
  renderer.grab_sprite(OpenGLRainbows::kSpriteCount - 1, 0, 0, 4, 4);
  EXPECT_EQ(renderer.sprite_size(OpenGLRainbows::kSpriteCount - 1), (SpriteSize{4, 4}));
}

TEST_F(RendererTest, SpritePositionsAreTruncatedTowardZero) {
  renderer.load_sprite(
      1, picture("pair.bmp", 2, 1, [](int x, int) { return x == 0 ? kWhite : 0x0000FFu; }));
  // The origin (10, 20) makes the expected rows and columns relative to screen (10, 20).
  renderer.set_viewport(10, 20, 0, 0);
  struct Case {
    float x, y;
    int row;                    // in the viewport
    std::vector<Rgb565> start;  // of that row
  };
  // Positions truncate toward zero: -0.7 becomes 0, 1.9 becomes 1 and 2.99 becomes 2. At (-1.5,
  // -0.5) the sprite starts at column -1, so only its second, blue pixel (0xF800) shows, in column
  // 0.
  const Case cases[] = {
      {-0.7f, 0.2f, 0, {0xFFFF, 0xF800, 0, 0}},
      {1.9f, 2.99f, 2, {0, 0xFFFF, 0xF800, 0}},
      {-1.5f, -0.5f, 0, {0xF800, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    renderer.surface().fill_back_buffer(0);
    renderer.draw_sprite(1, c.x, c.y);
    const auto drawn = renderer.surface().back_row(20 + c.row).subspan(10, 4);
    EXPECT_EQ(std::vector<Rgb565>(drawn.begin(), drawn.end()), c.start);
    EXPECT_EQ(count_lit(), static_cast<int>(std::count_if(c.start.begin(), c.start.end(),
                                                          [](Rgb565 p) { return p != 0; })));
  }
}

TEST_F(RendererTest, StretchedCornersAreTruncatedAfterTheSum) {
  renderer.load_sprite(1, picture("bar.bmp", 10, 1, gradient));
  struct Case {
    float x, width;
    int lit;
  };
  // 0 ... trunc(3.1); 0 ... trunc(2.9); trunc(-0.7) ... trunc(2.3); 4 back to trunc(1.5).
  for (const Case& c : {Case{0.5f, 2.6f, 3}, Case{0.5f, 2.4f, 2}, Case{-0.7f, 3.0f, 2},
                        Case{4.0f, -2.5f, 3}, Case{4.0f, 0.0f, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.x << " + " << c.width);
    renderer.surface().fill_back_buffer(0);
    renderer.draw_sprite_stretched(1, c.x, 0, c.width, 1);
    EXPECT_EQ(count_lit(), c.lit);
  }
}

TEST_F(RendererTest, RotatedAndZoomedDrawingIsCentredOnTheSprite) {
  renderer.load_sprite(2, picture("square.bmp", 10, 10, gradient));
  renderer.draw_sprite(2, 50.5f, 60.2f);
  const std::vector<Rgb565> unturned = back();
  renderer.surface().fill_back_buffer(0);
  renderer.draw_sprite_rotated_zoomed(2, 50.5f, 60.2f, 0, 1);
  EXPECT_EQ(back(), unturned) << "a turn of 0 at scale 1 draws as the sprite itself";

  // The 14 x 14 square, doubled about the sprite's centre (55, 65), has its
  // picture in columns 46 ... 65 and rows 56 ... 75.
  for (const float scale : {2.0f, -2.0f}) {
    SCOPED_TRACE(scale);
    renderer.surface().fill_back_buffer(0);
    renderer.draw_sprite_rotated_zoomed(2, 50, 60, 0, scale);
    EXPECT_EQ(count_lit(), 20 * 20);
    EXPECT_NE(renderer.read_pixel(46, 56), 0u);
    EXPECT_NE(renderer.read_pixel(65, 75), 0u);
  }
  renderer.surface().fill_back_buffer(0);
  // A scale of 0 draws nothing.
  renderer.draw_sprite_rotated_zoomed(2, 50, 60, 0, 0);
  EXPECT_EQ(count_lit(), 0);

  // Frees one byte at once to learn the first free address of the upper pool. The same address
  // after drawing shows that the turned copy was released.
  void* first_free = UpperMalloc(1);
  UpperFree(first_free);
  renderer.draw_sprite_rotated_zoomed(2, 50, 60, 30, 1);
  void* after = UpperMalloc(1);
  EXPECT_EQ(after, first_free) << "the turned square was not given back";
  UpperFree(after);
}

TEST_F(RendererTest, GrabbedSpritesCollideAndKeyWhatLiesOutside) {
  // Grabbed pixels are all green, so none of them match the sprite transparent colour at start.
  renderer.surface().fill_back_buffer(0x07E0);
  renderer.grab_sprite(1, 0, 0, 4, 4);
  renderer.grab_sprite(2, 0, 0, 2, 2);
  EXPECT_EQ(renderer.sprite_size(1), (SpriteSize{4, 4}));
  EXPECT_EQ(renderer.texture_size(1), (SpriteSize{4, 4}));
  EXPECT_EQ(renderer.image_size(1), (SpriteSize{4, 4}));
  // The 2 x 2 sprite at (3, 3) shares pixel (3, 3) with the 4 x 4 sprite at (0, 0). At (4, 0) the
  // two only touch, so there is no collision.
  EXPECT_EQ(renderer.sprite_collision(1, 0, 0, 2, 3, 3), 1);
  EXPECT_EQ(renderer.sprite_collision(1, 0, 0, 2, 4, 0), 0) << "touching edges";

  // With blue (0x0000FF) as the transparent colour, its RGB565 form 0xF800 becomes the key.
  renderer.set_transparent_colour(0x0000FF);
  // Columns -2 and -1 lie off the screen; the grab fills them with the key colour, so they are
  // transparent.
  renderer.grab_sprite(3, -2, 0, 4, 1);
  const SpriteImage& grabbed = renderer.sprite(3);
  EXPECT_EQ(grabbed.key_colour, 0xF800);
  EXPECT_TRUE(grabbed.has_transparency);
  EXPECT_EQ(std::vector<Rgb565>(grabbed.pixels, grabbed.pixels + 4),
            (std::vector<Rgb565>{0xF800, 0xF800, 0x07E0, 0x07E0}));

  // A zero width grabs nothing and leaves the slot empty.
  renderer.grab_sprite(3, 0, 0, 0, 5);
  EXPECT_TRUE(renderer.sprite(3).empty());
  EXPECT_EQ(renderer.texture_size(3), (SpriteSize{-1, -1}));
}

TEST_F(RendererTest, DestroyingTheRendererFreesEverySprite) {
  const auto path = picture("ship.bmp", 30, 20, gradient);
  {
    // A second renderer shares the upper pool with the fixture's. When it leaves scope, everything
    // it loaded or grabbed must be freed.
    OpenGLRainbows other;
    other.load_sprite(0, path);
    other.load_sprite(OpenGLRainbows::kSpriteCount - 1, path);
    // A grab of 50 x 50 into slot 100; whether 100 is inside the table is not checked here.
    other.grab_sprite(100, 0, 0, 50, 50);
    other.load_background(path);
  }
  // The whole pool can only be allocated if every sprite and the background were freed.
  void* whole_pool = UpperMalloc(kUpperPoolSize);
  EXPECT_NE(whole_pool, nullptr);
  UpperFree(whole_pool);
}

}  // namespace
}  // namespace kestro
