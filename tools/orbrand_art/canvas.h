// Drawing helpers shared by all of the battle game's pictures: colours,
// gradients, shapes, lettering and direct pixel access on cairo surfaces.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <numbers>

namespace orbrand::art {

inline constexpr double kPi = std::numbers::pi;

// A colour written as 0xRRGGBB with an opacity from 0 to 1.
struct Colour {
  std::uint32_t rgb;
  double alpha = 1;
};

struct Point {
  double x;
  double y;
};

// One colour of a gradient at its offset (0 to 1) along the gradient.
struct Stop {
  double offset;
  Colour colour;
};

// The house palette: dark stone and night blues framed in gold.
namespace palette {
inline constexpr std::uint32_t kInk = 0x120A06;        // outlines
inline constexpr std::uint32_t kGoldLight = 0xFFF0B0;  // gold highlights
inline constexpr std::uint32_t kGold = 0xE8B848;
inline constexpr std::uint32_t kGoldDark = 0x8A5A18;
inline constexpr std::uint32_t kNight = 0x141026;  // panel backgrounds
inline constexpr std::uint32_t kStone = 0x2C2840;  // carved stone
inline constexpr std::uint32_t kStoneLight = 0x4A4462;
inline constexpr std::uint32_t kCrimson = 0x8A1420;  // ribbons and banners
inline constexpr std::uint32_t kCrimsonLight = 0xD83A3A;
}  // namespace palette

void use_colour(cairo_t* cr, Colour colour);

// Fills the current path, keeping it, with a gradient from (x0, y0) to (x1, y1).
void fill_linear(cairo_t* cr, Point from, Point to, std::initializer_list<Stop> stops);

// Fills the current path, keeping it, with a radial gradient around centre
// whose stops run from the focus (offset 0) to radius (offset 1).
void fill_radial(cairo_t* cr, Point focus, Point centre, double radius,
                 std::initializer_list<Stop> stops);

// A disc of light: the colour at the centre fading out towards radius.
void glow(cairo_t* cr, Point centre, double radius, Colour colour);

// Strokes the current path, keeping it.
void outline(cairo_t* cr, Colour colour, double width);

void add_circle(cairo_t* cr, Point centre, double radius);
void add_ellipse(cairo_t* cr, Point centre, double radius_x, double radius_y);
void add_polygon(cairo_t* cr, std::initializer_list<Point> points);
void add_rounded_box(cairo_t* cr, double x, double y, double width, double height, double radius);
// A five-pointed star centred on centre, first point straight up.
void add_star(cairo_t* cr, Point centre, double outer, double inner, int points = 5);

enum class Face { serif, sans };

// Lettering with a gradient fill and a dark outline, centred on x; returns
// the width the text takes. The size shrinks until the text fits max_width.
double letter(cairo_t* cr, const char* text, double x, double baseline, double size,
              double max_width, Face face, std::uint32_t top, std::uint32_t bottom,
              double outline_width);

// A repeatable generator so that every build draws the same pictures.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed) {}
  double roll(double low, double high);
  // A point in the box from low to high (x rolled first, always).
  Point roll_point(Point low, Point high);

 private:
  std::uint32_t state_;
};

// Straight (not premultiplied) colour of one pixel.
struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  bool operator==(const Rgba&) const = default;
};

// Reads and writes the pixels of an image surface by their straight colour.
// Flushes on construction and marks the surface dirty when done.
class PixelAccess {
 public:
  explicit PixelAccess(cairo_surface_t* surface);
  ~PixelAccess();
  PixelAccess(const PixelAccess&) = delete;
  PixelAccess& operator=(const PixelAccess&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  Rgba get(int x, int y) const;
  void set(int x, int y, Rgba colour);

 private:
  std::uint32_t* row(int y) const;

  cairo_surface_t* surface_;
  int width_;
  int height_;
};

// Sets every pixel whose opacity is below 8 to fully transparent, so that
// the faint fringes of anti-aliasing never become visible specks.
void clear_faint_pixels(cairo_surface_t* surface);

// Makes every pixel fully transparent or fully opaque (for colour-keyed
// pictures, which know no partial transparency).
void harden_alpha(cairo_surface_t* surface);

}  // namespace orbrand::art
