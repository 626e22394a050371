// A PNG for looking at the artwork: every picture at its size with its
// name, then mock-ups of the game's main screens put together the way the
// game draws them (dialog frames from the skin with derived edges, text
// from the font sheet with measured spacing).
#pragma once

#include <filesystem>
#include <span>

#include "render.h"

namespace orbrand::art {

void write_contact_sheet(std::span<const Picture> pictures, const std::filesystem::path& file,
                         int scale);

}  // namespace orbrand::art
