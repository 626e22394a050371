#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kestro/runtime/graphics/rgb565.h"

namespace kestro {

// The handheld's display, and so the largest surface there is.
inline constexpr int kDisplayWidth = 320;
inline constexpr int kDisplayHeight = 240;
inline constexpr int kDisplayPixels = kDisplayWidth * kDisplayHeight;

// The three write modes: what a software write of `source` leaves in a pixel
// holding `destination`. `weight` is the alpha value's magnitude, 1-255.
Rgb565 overwrite(Rgb565 destination, Rgb565 source, int weight);
Rgb565 blend_translucent(Rgb565 destination, Rgb565 source, int weight);
Rgb565 blend_additive(Rgb565 destination, Rgb565 source, int weight);

// The two frame buffers and the drawing state every software pixel write
// goes through: origin, clip size and write mode. Coordinates given to the
// primitives are relative to the origin; pixels, lines and rectangles are
// clipped to the screen, while the clip size is for sprites and text.
class ScreenSurface {
 public:
  // Black buffers of the display's size, but a surface of 0 x 0 pixels
  // (nothing can be drawn) until start.
  ScreenSurface();

  // A surface of width x height (cut to the display's size), origin (0, 0),
  // clip size the whole surface, black back buffer.
  void start(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  int origin_x() const { return origin_x_; }
  int origin_y() const { return origin_y_; }
  int clip_width() const { return clip_width_; }
  int clip_height() const { return clip_height_; }

  // Origin (max(x, 0), max(y, 0)) and clip size width x height, cut so that
  // the clip area ends on the screen: drawing confined to the clip area
  // therefore never leaves the buffer.
  void set_viewport(int x, int y, int width, int height);

  // -255...-1 translucent, 0 overwrite, 1...255 additive; other values are
  // clamped into that range.
  int alpha_value() const { return alpha_value_; }
  void set_alpha_value(int alpha);

  // Rows of width() pixels without padding.
  std::span<Rgb565> back_buffer() { return back_; }
  std::span<const Rgb565> back_buffer() const { return back_; }
  // Row y (0 <= y < height()) of the back buffer.
  std::span<Rgb565> back_row(int y) {
    return std::span(back_).subspan(static_cast<std::size_t>(y * width_),
                                    static_cast<std::size_t>(width_));
  }
  std::span<const Rgb565> front_buffer() const { return front_; }
  void swap_buffers() { front_.swap(back_); }
  void fill_back_buffer(Rgb565 colour);

  // Writes through the current write mode.
  void write(Rgb565& destination, Rgb565 source) const {
    destination = write_function_(destination, source, weight_);
  }

  // Primitives in origin-relative coordinates.
  void plot(int x, int y, Rgb565 colour);
  void draw_line(int x1, int y1, int x2, int y2, Rgb565 colour);
  // The rectangle of `width` x `height` pixels with its corner at (x, y); a
  // negative size extends it the other way from the corner.
  void fill_rectangle(int x, int y, int width, int height, Rgb565 colour);
  // 0 outside the screen.
  Rgb565 read(int x, int y) const;

 private:
  using WriteFunction = Rgb565 (*)(Rgb565 destination, Rgb565 source, int weight);

  bool contains(std::int64_t x, std::int64_t y) const;
  std::size_t index(std::int64_t x, std::int64_t y) const {
    return static_cast<std::size_t>(y * width_ + x);
  }
  void plot_on_screen(std::int64_t x, std::int64_t y, Rgb565 colour);

  std::vector<Rgb565> front_;
  std::vector<Rgb565> back_;
  int width_ = 0;
  int height_ = 0;
  int origin_x_ = 0;
  int origin_y_ = 0;
  int clip_width_ = 0;
  int clip_height_ = 0;
  int alpha_value_ = 0;
  int weight_ = 0;
  WriteFunction write_function_ = overwrite;
};

}  // namespace kestro
