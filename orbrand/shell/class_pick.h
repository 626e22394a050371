#pragma once

#include <cstdint>

#include "orbrand/media/loader/artwork.h"
#include "orbrand/media/screen/surface.h"

namespace orbrand {

// The class of a new character: Knave, Gladiator or Druid from a list over
// the screen, the highlighted one described below it. Only X ends it. The
// class id: 1, 2 or 5.
std::uint32_t pick_class(Surfaces& surfaces, const Artwork& artwork);

}  // namespace orbrand
