#include <cstdio>
#include <optional>

#include "orbrand/media/loader/artwork.h"
#include "orbrand/media/loader/image_registry.h"
#include "orbrand/media/screen/blit.h"
#include "orbrand/media/screen/input.h"
#include "orbrand/media/screen/surface.h"
#include "orbrand/platform/platform.h"

namespace orbrand {
namespace {

// Start-up as far as the game goes so far; the splash stands in for the
// title and the main menu until they come.
void run_game(platform::Handheld& handheld) {
  attach_handheld(handheld);
  Surfaces surfaces = create_surfaces();
  present(surfaces.back_buffer, surfaces.screen);
  seed_random();
  const std::optional<Artwork> artwork = load_artwork(image_registry(), kArtworkFolder);
  if (!artwork) {
    std::puts("Couldn't set up loadable artwork!");
    return;
  }
  blit_pairs(surfaces.back_buffer, *artwork->picture("expo2007splash"), 0, 0);
  present(surfaces.back_buffer, surfaces.screen);
  wait_for_button();
}

}  // namespace
}  // namespace orbrand

int main(int argc, char** argv) {
  return orbrand::platform::run_program(argc, argv, orbrand::run_game);
}
