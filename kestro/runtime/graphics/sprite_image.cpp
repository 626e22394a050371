#include "kestro/runtime/graphics/sprite_image.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "kestro/runtime/graphics/upper_malloc.h"

namespace kestro {
namespace {

using Wide = std::int64_t;

std::size_t to_size(Wide value) {
  return static_cast<std::size_t>(value);
}

// Eight pixels as one vector register. Written out rather than left to the
// auto-vectoriser, which handles a per-pixel select well in one compiler and
// turns it into a branch per pixel in another.
using Lanes [[gnu::vector_size(16)]] = Rgb565;
constexpr std::size_t kLanes = sizeof(Lanes) / sizeof(Rgb565);

// Keeps the destination where the source is the key, else takes the source:
// a compare and a blend, no branch.
void blend_lanes(const Rgb565* from, Rgb565* to, Lanes key) {
  Lanes source;
  Lanes destination;
  std::memcpy(&source, from, sizeof source);
  std::memcpy(&destination, to, sizeof destination);
  const auto keep = std::bit_cast<Lanes>(source == key);
  destination = (destination & keep) | (source & ~keep);
  std::memcpy(to, &destination, sizeof destination);
}

// The loop every sprite with transparent pixels runs through. Two vectors a
// step keep it close to the speed of a plain copy.
void copy_skipping_key(const Rgb565* from, Rgb565* to, std::size_t count, Rgb565 key_colour) {
  const Lanes key = {key_colour, key_colour, key_colour, key_colour,
                     key_colour, key_colour, key_colour, key_colour};
  std::size_t done = 0;
  for (; done + 2 * kLanes <= count; done += 2 * kLanes) {
    blend_lanes(from + done, to + done, key);
    blend_lanes(from + done + kLanes, to + done + kLanes, key);
  }
  for (; done + kLanes <= count; done += kLanes) blend_lanes(from + done, to + done, key);
  for (; done < count; ++done) {
    if (from[done] != key_colour) to[done] = from[done];
  }
}

// The rectangle cut to the picture, or nothing when no pixel of it is left
// (which also covers a picture without its pixel data).
std::optional<PictureRect> area_of(const RgbaImage& picture, std::optional<PictureRect> rect) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.data.size() < to_size(Wide{picture.width} * picture.height * 4)) {
    return std::nullopt;
  }
  const PictureRect wanted =
      rect.value_or(PictureRect{0, 0, picture.width - 1, picture.height - 1});
  const PictureRect area{std::max(wanted.x0, 0), std::max(wanted.y0, 0),
                         std::min(wanted.x1, picture.width - 1),
                         std::min(wanted.y1, picture.height - 1)};
  if (area.x0 > area.x1 || area.y0 > area.y1) return std::nullopt;
  return area;
}

}  // namespace

void SpriteImage::release() {
  if (pixels != nullptr) UpperFree(pixels);
  if (row_flags != nullptr) UpperFree(row_flags);
  pixels = nullptr;
  row_flags = nullptr;
  texture_name = 0;
  width = 0;
  height = 0;
  has_transparency = false;
}

bool SpriteImage::allocate(Wide new_width, Wide new_height) {
  release();
  pixels = static_cast<Rgb565*>(UpperMalloc(to_size(new_width * new_height) * sizeof(Rgb565)));
  row_flags = static_cast<std::uint8_t*>(UpperMallocZeroed(to_size(new_height)));
  if (pixels == nullptr || row_flags == nullptr) {
    release();
    return false;
  }
  // The pool is far smaller than 2^31 pixels, so both sizes fit.
  width = static_cast<std::int32_t>(new_width);
  height = static_cast<std::int32_t>(new_height);
  return true;
}

void convert(SpriteImage& image, const RgbaImage& picture, RuntimeColour key_colour,
             std::optional<PictureRect> rect) {
  image.release();
  image.key_colour = to_rgb565(key_colour);
  const auto area = area_of(picture, rect);
  if (!area) return;
  if (!image.allocate(area->x1 - area->x0 + 1, area->y1 - area->y0 + 1)) {
    std::puts("Out of memory");
    return;
  }
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* rgba =
        picture.data.data() + (Wide{area->y0 + y} * picture.width + area->x0) * 4;
    const std::span<Rgb565> row = image.row(y);
    for (Rgb565& pixel : row) {
      pixel = rgba[3] == 0 ? image.key_colour : rgb565(rgba[0], rgba[1], rgba[2]);
      if (rgba[3] == 0) image.row_flags[y] = 1;
      rgba += 4;
    }
    image.has_transparency = image.has_transparency || image.row_flags[y] != 0;
  }
}

VisibleSpan visible_span(Wide position, Wide size, Wide clip) {
  const Wide skipped = std::max<Wide>(0, -position);
  const Wide end = position + size > clip ? clip - position : size;
  return {skipped, end - skipped};
}

RowWriter::RowWriter(const ScreenSurface& surface, const SpriteImage& image)
    : surface_(surface),
      key_colour_(image.key_colour),
      mode_(surface.alpha_value() != 0 ? Mode::kWriteSkippingKey
            : image.has_transparency   ? Mode::kCopySkippingKey
                                       : Mode::kCopy) {}

void RowWriter::operator()(std::span<const Rgb565> from, std::span<Rgb565> to) const {
  switch (mode_) {
    case Mode::kCopy:
      std::copy_n(from.data(), to.size(), to.data());
      return;
    case Mode::kCopySkippingKey:
      copy_skipping_key(from.data(), to.data(), to.size(), key_colour_);
      return;
    case Mode::kWriteSkippingKey:
      for (std::size_t i = 0; i < to.size(); ++i) {
        if (from[i] != key_colour_) surface_.write(to[i], from[i]);
      }
      return;
  }
}

// A picture wholly outside the clip area leaves no visible columns or rows,
// so the visible spans alone decide whether anything is drawn.
void draw_sprite(ScreenSurface& surface, const SpriteImage& image, int x, int y) {
  if (image.empty()) return;
  const VisibleSpan columns = visible_span(x, image.width, surface.clip_width());
  const VisibleSpan rows = visible_span(y, image.height, surface.clip_height());
  if (columns.count <= 0 || rows.count <= 0) return;

  const RowWriter write_row(surface, image);
  const Wide left = Wide{surface.origin_x()} + x + columns.skipped;
  const Wide top = Wide{surface.origin_y()} + y + rows.skipped;
  for (Wide row = 0; row < rows.count; ++row) {
    write_row(image.row(rows.skipped + row).subspan(to_size(columns.skipped)),
              surface.back_row(static_cast<int>(top + row))
                  .subspan(to_size(left), to_size(columns.count)));
  }
}

}  // namespace kestro
