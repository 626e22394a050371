/*
 * Renders one picture: draws it on a fresh ARGB32 surface, finishes the pixels as its format
 * needs, encodes the file, and returns both the bytes and the surface.
 */
#include "render.h"

#include "picture_files.h"

namespace orbrand::art {

RenderedPicture render(const Picture& picture) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height));
  // The temporary Context destroys the cairo context at the end of this statement, so drawing is
  // complete before any encoder reads the surface.
  picture.draw(Context(cairo_create(surface.get())).get(),
               {picture.width, picture.height, picture.variant, picture.text});
  RenderedPicture rendered;
  switch (picture.format) {
    case Format::opaque:
      rendered.file = encode_tga(surface.get(), false);
      break;
    case Format::alpha:
      clear_faint_pixels(surface.get());
      rendered.file = encode_tga(surface.get(), true);
      break;
    case Format::palette:
      rendered.file = encode_pcx(index_colours(surface.get()));
      break;
  }
  rendered.shown = std::move(surface);
  return rendered;
}

}  // namespace orbrand::art
