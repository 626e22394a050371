#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>

#include "kestro/runtime/graphics/rgb565.h"
#include "kestro/runtime/graphics/screen_surface.h"
#include "kestro/runtime/graphics/sprite_image.h"

namespace kestro {

// The renderer base; the 3D side builds on it.
class Rainbows3D {
 public:
  virtual ~Rainbows3D() = default;
};

struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Viewport&) const = default;
};

struct ScreenSize {
  int width = 0;
  int height = 0;
  bool operator==(const ScreenSize&) const = default;
};

// The one renderer: the screen surface, the screen images (slot 0 is the
// background picture), the transparent colours for loading pictures, and the
// frame pacing of the present step. Drawing commands take coordinates
// relative to the viewport's corner and runtime colours.
class OpenGLRainbows : public Rainbows3D {
 public:
  static constexpr int kScreenImageCount = 16;
  static constexpr RuntimeColour kInitialSpriteTransparentColour = 0x8000FF;

  // Turns a picture file into a screen image (key colour 0); false, with the
  // image left empty, when the file is not a picture it can read.
  using PictureLoader = std::function<bool(const std::filesystem::path&, SpriteImage&)>;

  // Starts the millisecond clock.
  OpenGLRainbows();

  // Sets up a black width x height screen paced to `frame_rate_limit`;
  // the two other integers are only kept. Always returns 1.
  int start_video(int width, int height, int first_integer, int frame_rate_limit,
                  int further_integer);
  bool video_started() const { return video_started_; }

  // 1000 / fps milliseconds between frames, or 2 ms for fps <= 0.
  void set_frame_rate_limit(int frames_per_second);
  double frame_interval() const { return frame_interval_; }
  double next_frame_time() const { return next_frame_time_; }

  // A width or height <= 0 stands for the whole screen size, measured from
  // the requested corner.
  void set_viewport(int x, int y, int width, int height);
  Viewport requested_viewport() const { return requested_viewport_; }

  // Read as a signed 16-bit value, then clamped to -255 ... 255.
  void set_alpha_value(int alpha);

  // For both sprites and fonts loaded from now on.
  void set_transparent_colour(RuntimeColour colour);
  RuntimeColour sprite_transparent_colour() const { return sprite_transparent_colour_; }
  RuntimeColour font_transparent_colour() const { return font_transparent_colour_; }

  // Drops the background picture and blacks out the back buffer.
  void clear_to_black();
  void set_picture_loader(PictureLoader loader) { picture_loader_ = std::move(loader); }
  // Makes the picture at an already resolved path the background, on this
  // frame and every later one; without a readable picture, clears to black.
  void load_background(const std::filesystem::path& path);
  // Draws screen image `slot` at the viewport's corner with the sprite rules.
  void draw_background(int slot);

  // Shows the back buffer at the next vertical blank, starts the next frame
  // in overwrite mode from the background (or black), then waits out the
  // frame-rate limit. Returns the milliseconds waited plus one.
  double present();

  // Pixels, lines and rectangles are clipped to the screen, not the viewport.
  void plot_pixel(float x, float y, RuntimeColour colour);
  void draw_line(float x1, float y1, float x2, float y2, RuntimeColour colour);
  // Covers x1 ... x2 and y1 ... y2 inclusive (x1 <= x2, y1 <= y2).
  void fill_rectangle(float x1, float y1, float x2, float y2, RuntimeColour colour);
  // 0 off the screen.
  RuntimeColour read_pixel(int x, int y) const;

  ScreenSize screen_size() const { return screen_size_; }

  // Milliseconds since the renderer was created.
  double milliseconds() const;

  // Cleared when the video starts; the program frame owns its meaning.
  bool frame_owned() const { return frame_owned_; }
  void set_frame_owned(bool owned) { frame_owned_ = owned; }

  ScreenSurface& surface() { return surface_; }
  const ScreenSurface& surface() const { return surface_; }

 private:
  void start_next_frame();

  ScreenSurface surface_;
  std::array<SpriteImage, kScreenImageCount> screen_images_;
  PictureLoader picture_loader_;
  ScreenSize screen_size_;
  int first_integer_ = 0;
  bool frame_owned_ = false;
  int further_integer_ = 0;
  Viewport requested_viewport_;
  RuntimeColour sprite_transparent_colour_ = kInitialSpriteTransparentColour;
  RuntimeColour font_transparent_colour_ = 0;
  bool video_started_ = false;
  double next_frame_time_ = 0;
  double frame_interval_ = 0;
  std::int64_t start_microseconds_;
};

}  // namespace kestro
