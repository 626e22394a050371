#pragma once

#include "kestro/runtime/graphics/rgb565.h"
#include "kestro/runtime/graphics/screen_surface.h"
#include "kestro/runtime/graphics/sprite_image.h"

namespace kestro {

// Draws `image` scaled to fill the rectangle between the corners (x0, y0)
// and (x1, y1), relative to the surface's origin and cut to the clip area.
// The corners may come in either order: the picture is never mirrored. Each
// destination pixel takes the source pixel at or before its position
// (16.16 fixed-point steps); the pixels are written as by draw_sprite.
void draw_sprite_stretched(ScreenSurface& surface, const SpriteImage& image, int x0, int y0, int x1,
                           int y1);

// The runtime's sine of an angle in degrees: a polynomial in single
// precision whose results rotated pictures depend on.
float polynomial_sine(float degrees);

// Makes `target` a square of max(width, height) * 142 / 100 pixels, wide
// enough for any rotation, holding `source` turned by `degrees` about its
// centre; pixels that fall outside the source take its key colour. A
// non-finite angle counts as 0. Empty when the source is, or when the pool
// cannot hold the square.
void rotate(const SpriteImage& source, float degrees, SpriteImage& target);

// Whether an opaque pixel of `a` at (xa, ya) lies on an opaque pixel of `b`
// at (xb, yb); key pixels are empty whether or not the pictures are marked
// as having transparency. The positions are taken as they are: no origin,
// no clip area.
bool sprites_collide(const SpriteImage& a, int xa, int ya, const SpriteImage& b, int xb, int yb);

// Makes `image` a copy of the |width| x |height| back-buffer rectangle with
// its corner at (x, y) relative to the origin. When part of the rectangle
// lies outside the clip area, that part is `key_colour` and the image is
// marked as transparent in every row. Empty for a width or height of 0, or
// when the pool cannot hold it.
void grab_sprite(SpriteImage& image, const ScreenSurface& surface, int x, int y, int width,
                 int height, Rgb565 key_colour);

}  // namespace kestro
