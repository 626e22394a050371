#include "kestro/runtime/graphics/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <span>

#include "kestro/runtime/platform/platform.h"

namespace kestro {
namespace {

// Whole pixels toward zero. Kept within +-2^30 so that coordinates, sizes
// and their sums stay integers.
int truncate(float value) {
  constexpr float kLimit = 1 << 30;
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

double interval_for(int frames_per_second) {
  return frames_per_second > 0 ? 1000.0 / frames_per_second : 2.0;
}

}  // namespace

OpenGLRainbows::OpenGLRainbows() : start_microseconds_(platform::clock_microseconds()) {}

int OpenGLRainbows::start_video(int width, int height, int first_integer, int frame_rate_limit,
                                int further_integer) {
  frame_interval_ = interval_for(frame_rate_limit);
  screen_size_ = {width, height};
  first_integer_ = first_integer;
  further_integer_ = further_integer;
  frame_owned_ = false;
  std::puts("clear bb");
  surface_.start(width, height);
  next_frame_time_ = milliseconds();
  std::puts("Extensions");
  requested_viewport_ = {0, 0, surface_.width(), surface_.height()};
  video_started_ = true;
  return 1;
}

void OpenGLRainbows::set_frame_rate_limit(int frames_per_second) {
  frame_interval_ = interval_for(frames_per_second);
}

void OpenGLRainbows::set_viewport(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) {
    width = surface_.width();
    height = surface_.height();
  }
  requested_viewport_ = {x, y, width, height};
  surface_.set_viewport(x, y, width, height);
}

void OpenGLRainbows::set_alpha_value(int alpha) {
  surface_.set_alpha_value(static_cast<std::int16_t>(alpha));
}

void OpenGLRainbows::set_transparent_colour(RuntimeColour colour) {
  sprite_transparent_colour_ = colour;
  font_transparent_colour_ = colour;
}

void OpenGLRainbows::clear_to_black() {
  screen_images_[0].release();
  surface_.fill_back_buffer(0);
}

void OpenGLRainbows::load_background(const std::filesystem::path& path) {
  SpriteImage& background = screen_images_[0];
  background.release();
  if (!picture_loader_ || !picture_loader_(path, background) || background.empty()) {
    clear_to_black();
    return;
  }
  draw_sprite(surface_, background, 0, 0);
}

void OpenGLRainbows::draw_background(int slot) {
  if (slot < 0 || slot >= kScreenImageCount) return;
  draw_sprite(surface_, screen_images_[static_cast<std::size_t>(slot)], 0, 0);
}

// The background is copied whole from the top-left corner of the buffer,
// regardless of viewport, key colour and write mode.
void OpenGLRainbows::start_next_frame() {
  const SpriteImage& background = screen_images_[0];
  if (background.empty()) {
    surface_.fill_back_buffer(0);
    return;
  }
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
  if (frame_interval_ > 0) {
    while (now > next_frame_time_) next_frame_time_ += frame_interval_;
  }
  return (now - t0) + 1;
}

void OpenGLRainbows::plot_pixel(float x, float y, RuntimeColour colour) {
  surface_.plot(truncate(x), truncate(y), to_rgb565(colour));
}

void OpenGLRainbows::draw_line(float x1, float y1, float x2, float y2, RuntimeColour colour) {
  surface_.draw_line(truncate(x1), truncate(y1), truncate(x2), truncate(y2), to_rgb565(colour));
}

void OpenGLRainbows::fill_rectangle(float x1, float y1, float x2, float y2, RuntimeColour colour) {
  surface_.fill_rectangle(truncate(x1), truncate(y1), truncate(x2 - x1 + 1.0f),
                          truncate(y2 - y1 + 1.0f), to_rgb565(colour));
}

RuntimeColour OpenGLRainbows::read_pixel(int x, int y) const {
  return to_runtime_colour(surface_.read(x, y));
}

double OpenGLRainbows::milliseconds() const {
  return static_cast<double>(platform::clock_microseconds() - start_microseconds_) / 1000.0;
}

}  // namespace kestro
