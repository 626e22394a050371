#include "orbrand/media/screen/blit.h"

#include <algorithm>
#include <cstring>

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
template <typename Draw>
void draw_rows(Surface& target, const Image& picture, const Area& asked, Draw draw) {
  const Area area = clip(asked, target.extent(), {picture.width, picture.height});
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

// Weights from the alpha plane, none above `cap`; without a plane every
// pixel is opaque and the cap is the one weight.
void alpha_rows(Surface& target, const Image& picture, const Area& asked, std::uint8_t cap) {
  if (!picture.has_alpha()) return blend_rows(target, picture, asked, cap);
  draw_rows(
      target, picture, asked,
      [cap](std::uint16_t* to, const std::uint16_t* from, const std::uint8_t* alpha, int count) {
        for (int i = 0; i < count; ++i) {
          const std::uint8_t weight = std::min(alpha[i], cap);
          if (weight == kOpaque) {
            to[i] = from[i];
          } else if (weight != 0) {
            to[i] = blend(to[i], from[i], weight);
          }
        }
      });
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
