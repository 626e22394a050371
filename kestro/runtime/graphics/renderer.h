#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "kestro/runtime/graphics/bitmap_font.h"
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

struct SpriteSize {
  int width = 0;
  int height = 0;
  bool operator==(const SpriteSize&) const = default;
};

// The one renderer: the screen surface, the sprite table, the screen images
// (slot 0 is the background picture), the font table with its current font, the transparent colours
// for loading pictures, and the frame pacing of the present step. Drawing commands take coordinates
// relative to the viewport's corner and runtime colours.
//
// Sprite numbers run from 0 to kSpriteCount - 1. Any other number names an
// empty sprite that nothing can be loaded into: drawing or freeing it does
// nothing, its size is 0 x 0 and it collides with nothing.
class OpenGLRainbows : public Rainbows3D {
 public:
  static constexpr int kSpriteCount = 65536;
  static constexpr int kScreenImageCount = 16;
  static constexpr int kFontCount = 16;
  static constexpr RuntimeColour kInitialSpriteTransparentColour = 0x8000FF;

  // Starts the millisecond clock; every sprite is empty.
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
  // The background is decoded as BMP, then PNG, with no transparent colour;
  // a benchmark without picture files can hand in pictures of its own.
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

  // Replaces the sprite with the picture at an already resolved path,
  // decoded with the sprite transparent colour; its transparent pixels get
  // key colour 0. Prints "LOADSPRITE: failed to open file: <path>" when the
  // file cannot be opened. The sprite is empty after any failure.
  void load_sprite(int number, const std::filesystem::path& path);
  void free_sprite(int number);
  // Positions are truncated toward zero.
  void draw_sprite(int number, float x, float y);
  // Fills (x, y) ... (x + width, y + height); a negative size does not
  // mirror the picture.
  void draw_sprite_stretched(int number, float x, float y, float width, float height);
  // Turns the sprite by `angle` degrees about its centre. At scale 1 it is
  // drawn as it is, centred where the unturned sprite would be; at any other
  // scale it is stretched to |scale| times its size about the same centre.
  void draw_sprite_rotated_zoomed(int number, float x, float y, float angle, float scale);
  // 1 when an opaque pixel of sprite a at (xa, ya) lies on one of sprite b at
  // (xb, yb), else 0; screen positions without origin or clip area.
  int sprite_collision(int a, int xa, int ya, int b, int xb, int yb) const;
  SpriteSize sprite_size(int number) const;
  // Copies |width| x |height| pixels of the back buffer from (x, y) into the
  // sprite; what lies outside the clip area becomes the sprite transparent
  // colour, marked as transparent.
  void grab_sprite(int number, int x, int y, int width, int height);
  // An empty record for a number outside the table.
  const SpriteImage& sprite(int number) const;
  // For the 3D side: set by loading and grabbing, reset by freeing. The
  // texture size is -1 x -1 and the image size 0 x 0 for an empty sprite.
  SpriteSize texture_size(int number) const;
  SpriteSize image_size(int number) const;

  // Font numbers are clamped to 0 ... kFontCount - 1. The font becomes the
  // current one and is replaced by the sheet at an already resolved path,
  // decoded with the font transparent colour; by the built-in font when the
  // name could not be resolved (nullopt) or the file cannot be decoded.
  void load_font(int number, const std::optional<std::filesystem::path>& path);
  void set_font(int number);
  int current_font() const { return current_font_; }
  // Draws `text` (bytes up to the first zero byte) with the current font,
  // the first glyph's corner at (x, y) truncated toward zero.
  void print(std::string_view text, float x, float y);
  FontSize font_size(int number) const;

  // Milliseconds since the renderer was created.
  double milliseconds() const;

  // Cleared when the video starts; the program frame owns its meaning.
  bool frame_owned() const { return frame_owned_; }
  void set_frame_owned(bool owned) { frame_owned_ = owned; }

  ScreenSurface& surface() { return surface_; }
  const ScreenSurface& surface() const { return surface_; }

 private:
  void start_next_frame();
  // The table slot, or nullptr for a number outside it.
  SpriteImage* find_sprite(int number);
  const SpriteImage* find_sprite(int number) const;
  void set_sizes(int number, SpriteSize texture, SpriteSize image);
  void stretch(const SpriteImage& image, float x, float y, float width, float height);
  BitmapFont& font(int number) { return fonts_[font_slot(number)]; }
  static std::size_t font_slot(int number);

  ScreenSurface surface_;
  // Held on the heap: together they take a few megabytes.
  std::vector<SpriteImage> sprites_;
  std::vector<SpriteSize> texture_sizes_;
  std::vector<SpriteSize> image_sizes_;
  std::array<SpriteImage, kScreenImageCount> screen_images_;
  std::array<BitmapFont, kFontCount> fonts_;
  int current_font_ = 0;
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
