/*
 * Whole-picture copies and rearrangements built on one helper. mapped builds a new picture by
 * asking an index function, for each output pixel in row order, which source pixel to take, and
 * copies alpha the same way. transform replaces a picture with its mapped copy, so the in-place
 * operations read only the old pixels. sub_picture clips its rectangle before mapping;
 * crop_to_centre uses it.
 */
#include "orbrand/media/loader/image_operations.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

#include "orbrand/media/screen/clip.h"

namespace orbrand {
namespace {

// A picture of `width` × `height` whose pixel (x, y) and its alpha entry
// come from index `from(x, y)` of `image`; it keeps the image's name and
// source.
template <typename From>
Image mapped(const Image& image, int width, int height, From from) {
  Image result;
  result.name = image.name;
  result.source = image.source;
  result.width = static_cast<std::uint16_t>(width);
  result.height = static_cast<std::uint16_t>(height);
  // Computed in size_t, since the product of two 16-bit sizes can exceed an int.
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  result.pixels.resize(count);
  if (image.has_alpha()) result.alpha.resize(count);
  std::size_t to = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, ++to) {
      // The index function must give an index inside the source's pixels.
      const std::size_t index = from(x, y);
      result.pixels[to] = image.pixels[index];
      if (image.has_alpha()) result.alpha[to] = image.alpha[index];
    }
  }
  return result;
}

template <typename From>
void transform(Image& image, int width, int height, From from) {
  // mapped finishes reading the old picture before the assignment replaces it.
  image = mapped(image, width, height, from);
}

}  // namespace

Image wrap_surface(const Surface& surface) {
  Image image;
  image.width = surface.width;
  image.height = surface.height;
  image.pixels.reserve(static_cast<std::size_t>(surface.width) * surface.height);
  for (int y = 0; y < surface.height; ++y) {
    const std::uint16_t* row = surface.row(y);
    // Only width pixels are copied from each row pointer.
    image.pixels.insert(image.pixels.end(), row, row + surface.width);
  }
  return image;
}

Image sub_picture(const Image& image, int x, int y, int width, int height) {
  // Only what lies inside the picture can be read.
  const Area area = clip(x, y, width, height, {image.width, image.height});
  // Clamped to zero, a rectangle wholly outside gives an empty picture.
  const int w = std::max(area.width, 0);
  const int h = std::max(area.height, 0);
  return mapped(image, w, h, [&](int column, int row) {
    // The source's width is the row stride, so a clipped area still indexes the full picture.
    return static_cast<std::size_t>(area.y + row) * image.width +
           static_cast<std::size_t>(area.x + column);
  });
}

bool crop_to_centre(Image& image, int width, int height) {
  // Checked before cutting, so a refused size never touches the picture.
  if (width < 0 || height < 0 || width > image.width || height > image.height) return false;
  try {
    // A 100 × 100 background cropped to 5 × 5 starts at (47, 47).
    image =
        sub_picture(image, (image.width - width) / 2, (image.height - height) / 2, width, height);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void mirror_left_right(Image& image) {
  const int w = image.width;
  transform(image, w, image.height, [w](int x, int y) {
    // For width 4, new column 0 takes old column 3.
    return static_cast<std::size_t>(y) * w + static_cast<std::size_t>(w - 1 - x);
  });
}

void flip_top_bottom(Image& image) {
  const int w = image.width, h = image.height;
  transform(image, w, h, [w, h](int x, int y) {
    return static_cast<std::size_t>(h - 1 - y) * w + static_cast<std::size_t>(x);
  });
}

void rotate_half_turn(Image& image) {
  const int w = image.width, h = image.height;
  transform(image, w, h, [w, h](int x, int y) {
    return static_cast<std::size_t>(h - 1 - y) * w + static_cast<std::size_t>(w - 1 - x);
  });
}

void rotate_quarter_counter_clockwise(Image& image) {
  const int w = image.width, h = image.height;
  // New size is h × w; for a 3-wide, 2-high picture, new (0, 0) takes old (2, 0).
  transform(image, h, w, [w](int x, int y) {
    return static_cast<std::size_t>(x) * w + static_cast<std::size_t>(w - 1 - y);
  });
}

void reflect_anti_diagonal(Image& image) {
  const int w = image.width, h = image.height;
  transform(image, h, w, [w, h](int x, int y) {
    // For a 5 × 15 strip, the result is 15 × 5 and new (0, 0) takes old (4, 14).
    return static_cast<std::size_t>(h - 1 - x) * w + static_cast<std::size_t>(w - 1 - y);
  });
}

void set_alpha_plane(Image& image, int value) {
  if (value == kRemoveAlpha) {
    image.alpha.clear();
    // Releases the plane's memory as well as emptying it.
    image.alpha.shrink_to_fit();
    return;
  }
  // The plane is sized to the pixel count whether or not one existed.
  image.alpha.assign(image.pixels.size(), static_cast<std::uint8_t>(value));
}

void replace_colour(Image& image, std::uint16_t from, std::uint16_t to) {
  std::replace(image.pixels.begin(), image.pixels.end(), from, to);
}

}  // namespace orbrand
