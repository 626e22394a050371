/*
 * Provides the OpenGLRainbows drawing calls: coordinates arrive as floats, are truncated to whole
 * pixels and are drawn into a ScreenSurface back buffer, while present shows the front buffer and
 * paces frames by busy-waiting. Sprites live in kSpriteCount slots, with parallel texture and
 * image size tables that every load, grab and free keeps in step. Screen image slot 0 holds the
 * background, which start_next_frame copies into each new back buffer. Font numbers are clamped to
 * existing slots, and the built-in font stands in when no sheet loads.
 */
#include "kestro/runtime/graphics/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <span>
#include <utility>

#include "kestro/runtime/graphics/picture_file.h"
#include "kestro/runtime/graphics/sprite_transform.h"
#include "kestro/runtime/platform/platform.h"

namespace kestro {
namespace {

// Whole pixels toward zero. Kept within +-2^30 so that coordinates, sizes
// and their sums stay integers.
int truncate(float value) {
  // Clamping first keeps the cast defined: 3.7 becomes 3, -3.7 becomes -3, 1e20 becomes 2^30, and
  // NaN becomes 0.
  constexpr float kLimit = 1 << 30;
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

double interval_for(int frames_per_second) {
  // A limit of 60 gives 16.67 ms per frame; zero or a negative limit gives 2 ms instead of
  // dividing by zero.
  return frames_per_second > 0 ? 1000.0 / frames_per_second : 2.0;
}

// Unloaded slots report -1 x -1 texture sizes but 0 x 0 image sizes.
constexpr SpriteSize kEmptyTextureSize{-1, -1};
constexpr SpriteSize kEmptyImageSize{0, 0};

// Lets load_sprite tell a file that cannot be opened, which it reports, apart from one that fails
// to decode.
bool can_open(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

bool decode_background(const std::filesystem::path& path, SpriteImage& image) {
  RgbaImage picture;
  // Decoded with kNoTransparentColour and converted with key colour 0; an empty converted image
  // counts as a failure.
  if (!decode_picture(picture, path, kNoTransparentColour)) return false;
  convert(image, picture, 0);
  return !image.empty();
}

}  // namespace

// The clock is read here, so milliseconds() counts from construction.
OpenGLRainbows::OpenGLRainbows()
    : sprites_(kSpriteCount),
      texture_sizes_(kSpriteCount, kEmptyTextureSize),
      image_sizes_(kSpriteCount, kEmptyImageSize),
      start_microseconds_(platform::clock_microseconds()) {}

int OpenGLRainbows::start_video(int width, int height, int first_integer, int frame_rate_limit,
                                int further_integer) {
  frame_interval_ = interval_for(frame_rate_limit);
  screen_size_ = {width, height};
  first_integer_ = first_integer;
  further_integer_ = further_integer;
  frame_owned_ = false;
  std::puts("clear bb");
  surface_.start(width, height);
  // The deadline starts at now, so the first present only waits for the clock to move past this
  // moment.
  next_frame_time_ = milliseconds();
  std::puts("Extensions");
  requested_viewport_ = {0, 0, surface_.width(), surface_.height()};
  video_started_ = true;
  // Always reports success.
  return 1;
}

void OpenGLRainbows::set_frame_rate_limit(int frames_per_second) {
  frame_interval_ = interval_for(frames_per_second);
}

void OpenGLRainbows::set_viewport(int x, int y, int width, int height) {
  // A non-positive width or height selects the whole surface and keeps x and y.
  if (width <= 0 || height <= 0) {
    width = surface_.width();
    height = surface_.height();
  }
  requested_viewport_ = {x, y, width, height};
  surface_.set_viewport(x, y, width, height);
}

void OpenGLRainbows::set_alpha_value(int alpha) {
  // Narrowed to 16 bits; present sets it back to 0 after every frame.
  surface_.set_alpha_value(static_cast<std::int16_t>(alpha));
}

void OpenGLRainbows::set_transparent_colour(RuntimeColour colour) {
  // Both colours apply only to later loads; pixels already decoded keep what they got.
  sprite_transparent_colour_ = colour;
  font_transparent_colour_ = colour;
}

void OpenGLRainbows::clear_to_black() {
  // Releasing slot 0 also makes every later start_next_frame fill black until a new background
  // loads.
  screen_images_[0].release();
  surface_.fill_back_buffer(0);
}

void OpenGLRainbows::load_background(const std::filesystem::path& path) {
  SpriteImage& background = screen_images_[0];
  // Released before decoding, so a failed load leaves no old background behind; a good one is
  // drawn into the back buffer at once.
  background.release();
  if (!decode_background(path, background)) {
    clear_to_black();
    return;
  }
  kestro::draw_sprite(surface_, background, 0, 0);
}

void OpenGLRainbows::draw_background(int slot) {
  if (slot < 0 || slot >= kScreenImageCount) return;
  kestro::draw_sprite(surface_, screen_images_[static_cast<std::size_t>(slot)], 0, 0);
}

// The background is copied whole from the top-left corner of the buffer,
// regardless of viewport, key colour and write mode.
void OpenGLRainbows::start_next_frame() {
  const SpriteImage& background = screen_images_[0];
  if (background.empty()) {
    surface_.fill_back_buffer(0);
    return;
  }
  // A background larger than the surface is cut at the right and bottom; a smaller one leaves the
  // rest of the back buffer as it was.
  const auto columns = static_cast<std::size_t>(std::min(background.width, surface_.width()));
  const int rows = std::min(background.height, surface_.height());
  const std::span<const Rgb565> pixels(
      background.pixels,
      static_cast<std::size_t>(background.width) * static_cast<std::size_t>(background.height));
  for (int row = 0; row < rows; ++row) {
    const auto from = pixels.subspan(static_cast<std::size_t>(row * background.width), columns);
    std::copy_n(from.data(), columns, surface_.back_row(row).data());
  }
}

double OpenGLRainbows::present() {
  // The finished frame is swapped to the front and shown first, then alpha is reset and the next
  // back buffer prepared before the wait.
  surface_.swap_buffers();
  platform::show_frame(surface_.front_buffer().data());
  surface_.set_alpha_value(0);
  start_next_frame();

  const double t0 = milliseconds();
  double now = 0;
  do {
    now = milliseconds();
  } while (now <= next_frame_time_);
  // Missed deadlines are skipped, not caught up.
  next_frame_time_ += frame_interval_;
  // Example: interval 16.67, deadline 100, now 140: the deadline steps to 116.67, then 133.33,
  // then 150, so frames missed while late are dropped.
  if (frame_interval_ > 0) {
    while (now > next_frame_time_) next_frame_time_ += frame_interval_;
  }
  // The milliseconds spent waiting, plus 1.
  return (now - t0) + 1;
}

void OpenGLRainbows::plot_pixel(float x, float y, RuntimeColour colour) {
  surface_.plot(truncate(x), truncate(y), to_rgb565(colour));
}

void OpenGLRainbows::draw_line(float x1, float y1, float x2, float y2, RuntimeColour colour) {
  surface_.draw_line(truncate(x1), truncate(y1), truncate(x2), truncate(y2), to_rgb565(colour));
}

void OpenGLRainbows::fill_rectangle(float x1, float y1, float x2, float y2, RuntimeColour colour) {
  // Corners are inclusive: x1 = 10 and x2 = 19 give a width of 10.
  surface_.fill_rectangle(truncate(x1), truncate(y1), truncate(x2 - x1 + 1.0f),
                          truncate(y2 - y1 + 1.0f), to_rgb565(colour));
}

RuntimeColour OpenGLRainbows::read_pixel(int x, int y) const {
  return to_runtime_colour(surface_.read(x, y));
}

SpriteImage* OpenGLRainbows::find_sprite(int number) {
  // Shares the bounds check of the const overload; casting the const away is allowed because this
  // object is not const.
  return const_cast<SpriteImage*>(std::as_const(*this).find_sprite(number));
}

const SpriteImage* OpenGLRainbows::find_sprite(int number) const {
  if (number < 0 || number >= kSpriteCount) return nullptr;
  return &sprites_[static_cast<std::size_t>(number)];
}

// No bounds check here: every caller has already passed find_sprite.
void OpenGLRainbows::set_sizes(int number, SpriteSize texture, SpriteSize image) {
  texture_sizes_[static_cast<std::size_t>(number)] = texture;
  image_sizes_[static_cast<std::size_t>(number)] = image;
}

void OpenGLRainbows::load_sprite(int number, const std::filesystem::path& path) {
  SpriteImage* sprite = find_sprite(number);
  if (sprite == nullptr) return;
  // Freed first, so any failure below leaves the slot empty with empty sizes.
  free_sprite(number);
  if (!can_open(path)) {
    std::printf("LOADSPRITE: failed to open file: %s\n", path.c_str());
    return;
  }
  RgbaImage picture;
  if (!decode_picture(picture, path, sprite_transparent_colour_)) return;
  convert(*sprite, picture, 0);
  if (sprite->empty()) return;
  const SpriteSize size{sprite->width, sprite->height};
  // Sizes are recorded only after a non-empty conversion.
  set_sizes(number, size, size);
}

void OpenGLRainbows::free_sprite(int number) {
  SpriteImage* sprite = find_sprite(number);
  if (sprite == nullptr) return;
  sprite->release();
  set_sizes(number, kEmptyTextureSize, kEmptyImageSize);
}

void OpenGLRainbows::draw_sprite(int number, float x, float y) {
  const SpriteImage* sprite = find_sprite(number);
  if (sprite == nullptr) return;
  kestro::draw_sprite(surface_, *sprite, truncate(x), truncate(y));
}

void OpenGLRainbows::stretch(const SpriteImage& image, float x, float y, float width,
                             float height) {
  kestro::draw_sprite_stretched(surface_, image, truncate(x), truncate(y), truncate(x + width),
                                truncate(y + height));
}

void OpenGLRainbows::draw_sprite_stretched(int number, float x, float y, float width,
                                           float height) {
  const SpriteImage* sprite = find_sprite(number);
  if (sprite == nullptr) return;
  stretch(*sprite, x, y, width, height);
}

void OpenGLRainbows::draw_sprite_rotated_zoomed(int number, float x, float y, float angle,
                                                float scale) {
  const SpriteImage* sprite = find_sprite(number);
  if (sprite == nullptr) return;
  // Rotated into a temporary, so the stored sprite is left unchanged.
  SpriteImage rotated;
  rotate(*sprite, angle, rotated);
  if (scale == 1.0f) {
    // Centres the rotated image on the sprite's own box: a 32-pixel sprite whose rotation is 46
    // pixels wide is drawn 7 pixels further left.
    kestro::draw_sprite(surface_, rotated, truncate(x) - (rotated.width - sprite->width) / 2,
                        truncate(y) - (rotated.height - sprite->height) / 2);
    return;
  }
  // Scaled drawing is square, with its side taken from the rotated width alone; a negative scale
  // uses its magnitude.
  const float side = std::fabs(scale) * static_cast<float>(rotated.width);
  stretch(rotated, x + (static_cast<float>(sprite->width) - side) / 2,
          y + (static_cast<float>(sprite->height) - side) / 2, side, side);
}

int OpenGLRainbows::sprite_collision(int a, int xa, int ya, int b, int xb, int yb) const {
  const SpriteImage* first = find_sprite(a);
  const SpriteImage* second = find_sprite(b);
  // An invalid number on either side counts as no collision.
  if (first == nullptr || second == nullptr) return 0;
  return sprites_collide(*first, xa, ya, *second, xb, yb) ? 1 : 0;
}

SpriteSize OpenGLRainbows::sprite_size(int number) const {
  const SpriteImage& image = sprite(number);
  return {image.width, image.height};
}

void OpenGLRainbows::grab_sprite(int number, int x, int y, int width, int height) {
  SpriteImage* sprite = find_sprite(number);
  if (sprite == nullptr) return;
  kestro::grab_sprite(*sprite, surface_, x, y, width, height,
                      to_rgb565(sprite_transparent_colour_));
  if (sprite->empty()) {
    set_sizes(number, kEmptyTextureSize, kEmptyImageSize);
    return;
  }
  // Records the requested width and height, not those of the grabbed image.
  set_sizes(number, {width, height}, {width, height});
}

const SpriteImage& OpenGLRainbows::sprite(int number) const {
  // Invalid numbers get this shared empty sprite, so the returned reference stays valid.
  static const SpriteImage kNoSprite;
  const SpriteImage* image = find_sprite(number);
  return image != nullptr ? *image : kNoSprite;
}

SpriteSize OpenGLRainbows::texture_size(int number) const {
  // Invalid numbers report the same sizes as an unloaded slot.
  if (find_sprite(number) == nullptr) return kEmptyTextureSize;
  return texture_sizes_[static_cast<std::size_t>(number)];
}

SpriteSize OpenGLRainbows::image_size(int number) const {
  if (find_sprite(number) == nullptr) return kEmptyImageSize;
  return image_sizes_[static_cast<std::size_t>(number)];
}

std::size_t OpenGLRainbows::font_slot(int number) {
  // Out-of-range numbers pick the nearest slot: -3 gives 0.
  return static_cast<std::size_t>(std::clamp(number, 0, kFontCount - 1));
}

void OpenGLRainbows::load_font(int number, const std::optional<std::filesystem::path>& path) {
  // The font becomes current before loading, whether or not its sheet decodes.
  set_font(number);
  BitmapFont& target = font(number);
  RgbaImage sheet;
  // No path, or a sheet that fails to decode, gives the built-in font.
  if (!path || !decode_picture(sheet, *path, font_transparent_colour_)) {
    target.build_built_in();
    return;
  }
  target.build(sheet);
}

void OpenGLRainbows::set_font(int number) {
  current_font_ = static_cast<int>(font_slot(number));
}

void OpenGLRainbows::print(std::string_view text, float x, float y) {
  font(current_font_).print(surface_, text, truncate(x), truncate(y));
}

FontSize OpenGLRainbows::font_size(int number) const {
  return fonts_[font_slot(number)].size();
}

double OpenGLRainbows::milliseconds() const {
  // Kept as a double so that fractions of a millisecond remain.
  return static_cast<double>(platform::clock_microseconds() - start_microseconds_) / 1000.0;
}

}  // namespace kestro
