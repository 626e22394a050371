// One built-in picture from its request to its file: drawing, the finishing
// its format needs, and encoding.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "art.h"

namespace orbrand::art {

enum class Format {
  opaque,   // 24-bit TGA
  alpha,    // 32-bit TGA with straight alpha
  palette,  // 8-bit PCX on the colour keys
};

struct Picture {
  std::string_view file;
  int width;
  int height;
  Format format;
  Draw draw;
  int variant;
  std::string_view text = {};
};

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

struct ContextRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Context = std::unique_ptr<cairo_t, ContextRelease>;

struct RenderedPicture {
  Surface shown;                   // as the game will show it
  std::vector<std::uint8_t> file;  // the file's bytes
};

RenderedPicture render(const Picture& picture);

}  // namespace orbrand::art
