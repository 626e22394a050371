#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "orbrand/media/loader/artwork.h"
#include "orbrand/media/loader/image_registry.h"
#include "orbrand/media/screen/surface.h"
#include "orbrand/media/text/font.h"
#include "orbrand/platform/handheld.h"

// The built-in artwork and the game font, set up as the game sets them up,
// and a back buffer to draw into.
struct GameArt {
  GameArt() {
    using namespace orbrand;
    artwork = load_artwork(registry, "/nonexistent/zqartwork");
    font = set_up_font(registry);
    if (artwork) set_button_glyphs(artwork->button_glyphs);
    surfaces.back_buffer_pixels =
        std::make_unique<std::uint16_t[]>(platform::kScreenWidth * platform::kScreenHeight);
    surfaces.back_buffer = {surfaces.back_buffer_pixels.get(),
                            0,
                            16,
                            platform::kScreenWidth,
                            platform::kScreenWidth,
                            platform::kScreenHeight};
  }
  bool ready() const { return artwork && font; }

  orbrand::ImageRegistry registry;
  std::optional<orbrand::Artwork> artwork;
  orbrand::Font* font = nullptr;
  orbrand::Surfaces surfaces;
};
