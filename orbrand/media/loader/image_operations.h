#pragma once

#include <cstdint>

#include "orbrand/media/images/image.h"
#include "orbrand/media/screen/surface.h"

// Whole-picture operations from which pictures are derived at run time
// (edge strips, crops, screen copies, fades). Copying an Image duplicates it
// whole: name, source, pixels and alpha plane.
namespace orbrand {

// A picture of the surface's current pixels, without a name or an alpha
// plane. It holds its own copy: the surface's pixels stay the surface's.
Image wrap_surface(const Surface& surface);

// The part of the picture inside the given rectangle (pixels and alpha),
// under the picture's name.
Image sub_picture(const Image& image, int x, int y, int width, int height);

// Keeps only the centred `width` × `height` rectangle, from
// ((old width − width) / 2, (old height − height) / 2). A size the picture
// cannot give, or memory that cannot be had, leaves it unchanged and answers
// false.
bool crop_to_centre(Image& image, int width, int height);

// In-place transforms; the alpha plane moves with the pixels.
void mirror_left_right(Image& image);
void flip_top_bottom(Image& image);
void rotate_half_turn(Image& image);
// Width and height swap: new (x, y) = old (old width − 1 − y, x).
void rotate_quarter_counter_clockwise(Image& image);
// Width and height swap: new (x, y) = old (old width − 1 − y, old height − 1 − x).
void reflect_anti_diagonal(Image& image);

// Value kRemoveAlpha drops the alpha plane; 0 to 255 gives the picture a
// plane (if it had none) with every entry at the value. Fades use it.
inline constexpr int kRemoveAlpha = -1;
void set_alpha_plane(Image& image, int value);

// Every pixel equal to `from` becomes `to`.
void replace_colour(Image& image, std::uint16_t from, std::uint16_t to);

}  // namespace orbrand
