/*
 * Implements stretched drawing, rotation, pixel collision and screen grabbing for SpriteImage
 * records. Stretched drawing maps each clipped destination column and row back to a source pixel
 * with 16.16 fixed-point steps. It gathers each sampled row into a stack buffer and hands it to
 * RowWriter, so key pixels are skipped exactly as in draw_sprite. Rotation fills every pixel of
 * the target by mapping it back into the source with fixed-point sine and cosine from
 * polynomial_sine, and sets the row flags as it goes. Grabbing copies a back-buffer rectangle and
 * fills any part outside the clip area with the key colour.
 */
#include "kestro/runtime/graphics/sprite_transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace kestro {
namespace {

// Products of positions, sizes and fixed-point factors leave the int range
// long before they leave this one.
using Wide = std::int64_t;

constexpr Wide kOne = 65536;  // 1.0 in 16.16 fixed point

std::size_t to_size(Wide value) {
  return static_cast<std::size_t>(value);
}

// One axis of a stretched drawing: the destination runs from `low` to
// `high` (excluded), of which `first` ... `end` - 1 lie in the clip area.
struct StretchAxis {
  // Destination start; source positions are measured from here, not from the clip edge.
  Wide low = 0;
  Wide first = 0;
  Wide end = 0;
  Wide step = 0;  // 1 / (high - low) in 16.16 fixed point

  bool empty() const { return first >= end; }
  // The source pixel for destination `position`: step * offset stays at
  // most 1.0, so the result is always below `size`.
  Wide source(Wide position, Wide size) const { return (step * (position - low) * size) >> 16; }
};

StretchAxis stretch_axis(int from, int to, int clip) {
  const Wide low = std::min(from, to);
  const Wide high = std::max(from, to);
  // `first` and `end` are the destination range cut to 0 ... clip - 1, in coordinates relative to
  // the surface's origin.
  StretchAxis axis{low, std::max<Wide>(low, 0), std::min<Wide>(high, clip), 0};
  // Only divided when non-empty, since then high > low. Example: 10 to 30 gives step 65536 / 20 =
  // 3276; for an 8-pixel source, position 29 maps to (3276 * 19 * 8) >> 16 = 7.
  if (!axis.empty()) axis.step = kOne / (high - low);
  return axis;
}

// 16.16 fixed point, truncated toward zero.
Wide fixed_point(float value) {
  return static_cast<Wide>(value * static_cast<float>(kOne));
}

}  // namespace

void draw_sprite_stretched(ScreenSurface& surface, const SpriteImage& image, int x0, int y0, int x1,
                           int y1) {
  const StretchAxis columns = stretch_axis(x0, x1, surface.clip_width());
  const StretchAxis rows = stretch_axis(y0, y1, surface.clip_height());
  // An empty image has width 0; rows.source would then index a null pixel buffer.
  if (image.empty() || columns.empty() || rows.empty()) return;

  // The clip area lies on the surface, which is at most a display wide.
  const auto count = to_size(columns.end - columns.first);
  std::array<Wide, kDisplayWidth> source_columns;
  for (std::size_t i = 0; i < count; ++i) {
    source_columns[i] = columns.source(columns.first + static_cast<Wide>(i), image.width);
  }
  const RowWriter write_row(surface, image);
  std::array<Rgb565, kDisplayWidth> sampled;
  // Absolute column of the first visible pixel in each back-buffer row.
  const auto left = to_size(Wide{surface.origin_x()} + columns.first);
  for (Wide y = rows.first; y < rows.end; ++y) {
    const auto source = image.row(rows.source(y, image.height));
    // Only the first `count` entries are filled; RowWriter reads as many as the target span holds.
    for (std::size_t i = 0; i < count; ++i) sampled[i] = source[to_size(source_columns[i])];
    write_row(sampled,
              surface.back_row(static_cast<int>(surface.origin_y() + y)).subspan(left, count));
  }
}

float polynomial_sine(float degrees) {
  // The remainder is what subtracting or adding 360 until the angle lies in
  // 0 ... 360 gives, without looping over huge angles.
  float angle = std::fmod(degrees, 360.0f);
  if (angle < 0.0f) angle += 360.0f;
  // Folds 180 ... 360 into -180 ... 0: 270 becomes -90, giving a sine near -1.
  if (angle > 180.0f) angle = 180.0f - angle;
  // Degrees to radians, so x lies in -pi ... pi.
  const float x = angle / 57.296f;
  // Parabola through 0, pi/2 and pi; at 90 degrees x = 1.5708 gives 2.0 - 1.0 = 1.0.
  const float y = 1.2732446f * x - 0.40528795f * x * std::fabs(x);
  // Refinement that pulls the parabola toward the sine curve; it leaves 0 and +-1 unchanged.
  return y + 0.225f * (y * std::fabs(y) - y);
}

void rotate(const SpriteImage& source, float degrees, SpriteImage& target) {
  // Released first so that every early return leaves the target empty but keyed with the source's
  // colour.
  target.release();
  target.key_colour = source.key_colour;
  // 142 / 100 is just above sqrt(2), enough to hold the diagonal: a 10 x 6 source gives a 14 x 14
  // square. An empty source gives 0.
  const Wide size = Wide{std::max(source.width, source.height)} * 142 / 100;
  if (size == 0 || !target.allocate(size, size)) return;

  // fmod of an infinity or NaN is NaN, which would make every sample undefined.
  const float angle = std::isfinite(degrees) ? degrees : 0.0f;
  const Wide sine = fixed_point(polynomial_sine(angle));
  const Wide cosine = fixed_point(polynomial_sine(angle + 90.0f));
  const Wide half = size / 2;
  for (Wide i = 0; i < size; ++i) {
    const Wide dy = i - half;
    const std::span<Rgb565> row = target.row(i);
    for (Wide j = 0; j < size; ++j) {
      const Wide dx = j - half;
      // Inverse rotation: each target offset from the centre is turned back into source
      // coordinates about the source's centre. The shifts round each product toward minus
      // infinity.
      const Wide column = ((dx * cosine) >> 16) - ((dy * sine) >> 16) + source.width / 2;
      const Wide source_row = ((dx * sine) >> 16) + ((dy * cosine) >> 16) + source.height / 2;
      const bool inside =
          column >= 0 && column < source.width && source_row >= 0 && source_row < source.height;
      row[to_size(j)] = inside ? source.row(source_row)[to_size(column)] : source.key_colour;
    }
    // Scans the finished row, so source key pixels that land inside also flag it.
    const bool keyed = std::find(row.begin(), row.end(), source.key_colour) != row.end();
    target.row_flags[i] = keyed ? 1 : 0;
    target.has_transparency = target.has_transparency || keyed;
  }
}

bool sprites_collide(const SpriteImage& a, int xa, int ya, const SpriteImage& b, int xb, int yb) {
  const Wide left = std::max(xa, xb);
  // Wide sums, so a position near the int limit plus a width cannot overflow. No overlap, or an
  // empty image, leaves the loops empty and returns false.
  const Wide right = std::min(Wide{xa} + a.width, Wide{xb} + b.width);
  const Wide top = std::max(ya, yb);
  const Wide bottom = std::min(Wide{ya} + a.height, Wide{yb} + b.height);
  for (Wide y = top; y < bottom; ++y) {
    const auto row_a = a.row(y - ya);
    const auto row_b = b.row(y - yb);
    for (Wide x = left; x < right; ++x) {
      if (row_a[to_size(x - xa)] != a.key_colour && row_b[to_size(x - xb)] != b.key_colour) {
        return true;
      }
    }
  }
  return false;
}

void grab_sprite(SpriteImage& image, const ScreenSurface& surface, int x, int y, int width,
                 int height, Rgb565 key_colour) {
  image.release();
  image.key_colour = key_colour;
  // abs of the widened value, so INT_MIN cannot overflow.
  const Wide grabbed_width = std::abs(Wide{width});
  const Wide grabbed_height = std::abs(Wide{height});
  if (grabbed_width == 0 || grabbed_height == 0 || !image.allocate(grabbed_width, grabbed_height)) {
    return;
  }
  const VisibleSpan columns = visible_span(x, grabbed_width, surface.clip_width());
  const VisibleSpan rows = visible_span(y, grabbed_height, surface.clip_height());
  // Partly clipped: the whole image is prefilled with the key, and every row is flagged. A fully
  // visible grab overwrites every pixel below and sets no transparency here.
  if (columns.count < grabbed_width || rows.count < grabbed_height) {
    std::fill_n(image.pixels, grabbed_width * grabbed_height, key_colour);
    std::fill_n(image.row_flags, grabbed_height, std::uint8_t{1});
    image.has_transparency = true;
  }
  if (columns.count <= 0 || rows.count <= 0) return;

  // Absolute back-buffer position of the first visible pixel. Example: x = -3 with width 8 skips
  // 3, so image columns 3 ... 7 come from the clip area's left edge.
  const Wide left = Wide{surface.origin_x()} + x + columns.skipped;
  const Wide top = Wide{surface.origin_y()} + y + rows.skipped;
  for (Wide row = 0; row < rows.count; ++row) {
    // Back-buffer rows are surface.width() pixels apart.
    const auto from = surface.back_buffer().subspan(to_size((top + row) * surface.width() + left),
                                                    to_size(columns.count));
    std::copy(from.begin(), from.end(), image.row(rows.skipped + row).begin() + columns.skipped);
  }
}

}  // namespace kestro
