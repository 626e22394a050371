#pragma once

#include <cstdint>

#include "orbrand/media/images/image.h"
#include "orbrand/media/screen/surface.h"

namespace orbrand {

// Picture blits: `width` × `height` pixels from (source_x, source_y) of the
// picture to (x, y) of the target. A width of 0, or one not smaller than the
// picture's width, means the picture's full width; the same for the height.
// Only the part inside both the picture and the target is drawn.

// Every pixel written as it is.
void blit_copy(Surface& target, const Image& picture, int x, int y, int width = 0, int height = 0,
               int source_x = 0, int source_y = 0);

// A copy of whole pixel pairs, for full-screen backgrounds and saved screens:
// x is rounded down to an even column and an odd width leaves the last column
// undrawn.
void blit_pairs(Surface& target, const Image& picture, int x, int y, int width = 0, int height = 0,
                int source_x = 0, int source_y = 0);

// Every pixel blended toward the picture with one weight; 255 copies.
void blit_weighted(Surface& target, const Image& picture, std::uint8_t weight, int x, int y,
                   int width = 0, int height = 0, int source_x = 0, int source_y = 0);

// Each pixel blended with its alpha entry as the weight: 0 leaves the target,
// 255 copies. A picture without an alpha plane is copied.
void blit_alpha(Surface& target, const Image& picture, int x, int y, int width = 0, int height = 0,
                int source_x = 0, int source_y = 0);

// `columns` × `rows` copies of the picture laid `step_x` and `step_y` apart
// from (x, y), each drawn as blit_alpha draws it: a background tiled in one
// pass. Steps smaller than the picture, or not above 0, draw nothing.
void blit_alpha_tiles(Surface& target, const Image& picture, int x, int y, int columns, int rows,
                      int step_x, int step_y);

// Like blit_alpha with each weight capped at `cap`, for fading pictures in. A
// picture without an alpha plane counts as opaque: every weight is the cap.
void blit_capped(Surface& target, const Image& picture, std::uint8_t cap, int x, int y,
                 int width = 0, int height = 0, int source_x = 0, int source_y = 0);

// The colour-keyed copy: the transparent key leaves the target, the shadow
// key writes the shadow colour, every other pixel is copied.
void blit_keyed(Surface& target, const Image& picture, int x, int y, int width = 0, int height = 0,
                int source_x = 0, int source_y = 0);

}  // namespace orbrand
