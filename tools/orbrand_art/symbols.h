// The five colours of mana and their symbols (flame, leaf, sun, moon, drop),
// so that every mana colour is told apart by shape as well.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "art.h"
#include "canvas.h"

namespace orbrand::art {

struct Shades {
  std::uint32_t light;
  std::uint32_t mid;
  std::uint32_t dark;
  std::uint32_t symbol_light;  // the symbol drawn on an orb of the colour
  std::uint32_t symbol_dark;
};

const Shades& mana_shades(Mana colour);

// Draws the colour's symbol, outlined, centred on centre; size is about
// its half-height.
void draw_mana_symbol(cairo_t* cr, Mana colour, Point centre, double size);

}  // namespace orbrand::art
