#include "orbrand/media/screen/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace orbrand {
namespace {

constexpr std::uint8_t kOpaque = 255;

// What a blit asks for, with 0 (or any size not smaller than the picture's)
// standing for the picture's full width or height.
Area asked_area(const Image& picture, int x, int y, int width, int height, int source_x,
                int source_y) {
  const auto full = [](int asked, int size) { return asked == 0 || asked >= size ? size : asked; };
  return {x, y, full(width, picture.width), full(height, picture.height), source_x, source_y};
}

// Calls `draw(target row, source row, alpha row or nullptr, count)` for each
// row of the part of `asked` inside both the target and the picture.
// Whether `asked` lies wholly inside the target and the picture: the common
// case, which needs no clipping.
bool inside_both(const Area& asked, const Surface& target, const Image& picture) {
  return asked.x >= 0 && asked.y >= 0 && asked.source_x >= 0 && asked.source_y >= 0 &&
         asked.width <= target.width - asked.x && asked.height <= target.height - asked.y &&
         asked.width <= picture.width - asked.source_x &&
         asked.height <= picture.height - asked.source_y;
}

template <typename Draw>
void draw_rows(Surface& target, const Image& picture, const Area& asked, Draw draw) {
  const Area area = inside_both(asked, target, picture)
                        ? asked
                        : clip(asked, target.extent(), {picture.width, picture.height});
  for (int row = 0; row < area.height; ++row) {
    const std::size_t offset =
        static_cast<std::size_t>(area.source_y + row) * picture.width + area.source_x;
    const std::uint8_t* alpha = picture.has_alpha() ? picture.alpha.data() + offset : nullptr;
    draw(target.row(area.y + row) + area.x, picture.pixels.data() + offset, alpha, area.width);
  }
}

void copy_rows(Surface& target, const Image& picture, const Area& asked) {
  draw_rows(target, picture, asked,
            [](std::uint16_t* to, const std::uint16_t* from, const std::uint8_t*, int count) {
              std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(std::uint16_t));
            });
}

void blend_rows(Surface& target, const Image& picture, const Area& asked, std::uint8_t weight) {
  if (weight == kOpaque) return copy_rows(target, picture, asked);
  draw_rows(target, picture, asked,
            [weight](std::uint16_t* to, const std::uint16_t* from, const std::uint8_t*, int count) {
              for (int i = 0; i < count; ++i) to[i] = blend(to[i], from[i], weight);
            });
}

// Each pixel blended with its alpha entry, capped at `cap`, as the weight;
// an opaque one is copied (a weight of 0 leaves the pixel as it is). Without
// branches, so that the loop runs several pixels at a time.
void alpha_span(std::uint16_t* __restrict to, const std::uint16_t* __restrict from,
                const std::uint8_t* __restrict alpha, int count, std::uint8_t cap) {
  for (int i = 0; i < count; ++i) {
    // 16 bits wide, like every other step, so that no lane widens.
    std::uint16_t weight = std::min(alpha[i], cap);
    weight = static_cast<std::uint16_t>(weight + (weight == kOpaque));
    to[i] = mix(to[i], from[i], weight);
  }
}

// Weights from the alpha plane, none above `cap`; without a plane every
// pixel is opaque and the cap is the one weight.
void alpha_rows(Surface& target, const Image& picture, const Area& asked, std::uint8_t cap) {
  if (!picture.has_alpha()) return blend_rows(target, picture, asked, cap);
  draw_rows(target, picture, asked,
            [cap](std::uint16_t* to, const std::uint16_t* from, const std::uint8_t* alpha,
                  int count) { alpha_span(to, from, alpha, count, cap); });
}

}  // namespace

void blit_copy(Surface& target, const Image& picture, int x, int y, int width, int height,
               int source_x, int source_y) {
  copy_rows(target, picture, asked_area(picture, x, y, width, height, source_x, source_y));
}

void blit_pairs(Surface& target, const Image& picture, int x, int y, int width, int height,
                int source_x, int source_y) {
  Area asked = asked_area(picture, x, y, width, height, source_x, source_y);
  asked.x &= ~1;
  asked.width &= ~1;
  copy_rows(target, picture, asked);
}

void blit_weighted(Surface& target, const Image& picture, std::uint8_t weight, int x, int y,
                   int width, int height, int source_x, int source_y) {
  blend_rows(target, picture, asked_area(picture, x, y, width, height, source_x, source_y), weight);
}

void blit_alpha(Surface& target, const Image& picture, int x, int y, int width, int height,
                int source_x, int source_y) {
  alpha_rows(target, picture, asked_area(picture, x, y, width, height, source_x, source_y),
             kOpaque);
}

void blit_alpha_tiles(Surface& target, const Image& picture, int x, int y, int columns, int rows,
                      int step_x, int step_y) {
  if (step_x < picture.width || step_y < picture.height || step_x <= 0 || step_y <= 0) return;
  const Area area = clip(x, y, columns * step_x, rows * step_y, target.extent());
  if (area.empty()) return;
  // Each row of the picture laid out once across the whole width, with the
  // gaps between tiles fully transparent, so that every target row is one
  // long blend.
  const auto width = static_cast<std::size_t>(area.width);
  std::vector<std::uint16_t> pixels(width * picture.height);
  std::vector<std::uint8_t> alpha(width * picture.height);
  const int offset = (area.x - x) % step_x;
  for (int source_y = 0; source_y < picture.height; ++source_y) {
    const std::size_t row = static_cast<std::size_t>(source_y) * width;
    const std::size_t source_row = static_cast<std::size_t>(source_y) * picture.width;
    std::size_t i = 0;
    for (int source_x = offset; i < width; source_x = 0) {
      if (source_x < picture.width) {
        const auto run = std::min(static_cast<std::size_t>(picture.width - source_x), width - i);
        const std::size_t from = source_row + static_cast<std::size_t>(source_x);
        std::copy_n(picture.pixels.data() + from, run, pixels.data() + row + i);
        if (picture.has_alpha()) {
          std::copy_n(picture.alpha.data() + from, run, alpha.data() + row + i);
        } else {
          std::fill_n(alpha.data() + row + i, run, kOpaque);
        }
        i += run;
        source_x += static_cast<int>(run);
      }
      i += static_cast<std::size_t>(step_x - source_x);  // the gap to the next tile
    }
  }
  for (int row = 0; row < area.height; ++row) {
    const int source_y = (area.y + row - y) % step_y;
    if (source_y >= picture.height) continue;
    const std::size_t start = static_cast<std::size_t>(source_y) * width;
    alpha_span(target.row(area.y + row) + area.x, pixels.data() + start, alpha.data() + start,
               area.width, kOpaque);
  }
}

void blit_capped(Surface& target, const Image& picture, std::uint8_t cap, int x, int y, int width,
                 int height, int source_x, int source_y) {
  alpha_rows(target, picture, asked_area(picture, x, y, width, height, source_x, source_y), cap);
}

void blit_keyed(Surface& target, const Image& picture, int x, int y, int width, int height,
                int source_x, int source_y) {
  draw_rows(target, picture, asked_area(picture, x, y, width, height, source_x, source_y),
            [](std::uint16_t* to, const std::uint16_t* from, const std::uint8_t*, int count) {
              for (int i = 0; i < count; ++i) {
                if (from[i] == kShadowKey) {
                  to[i] = kShadowColour;
                } else if (from[i] != kTransparentKey) {
                  to[i] = from[i];
                }
              }
            });
}

}  // namespace orbrand
