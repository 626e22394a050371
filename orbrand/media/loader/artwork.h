#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "orbrand/media/images/image.h"
#include "orbrand/media/loader/asset_loader.h"
#include "orbrand/media/loader/image_registry.h"

namespace orbrand {

// The folder, relative to the working directory, whose pictures replace the
// built-in ones.
inline constexpr std::string_view kArtworkFolder = "zqartwork";

// The frame of dialogs: corners and background from the artwork, edge strips
// derived from the top left corner.
struct DialogSkin {
  Image* background = nullptr;  // cropped to one edge strip's length square
  Image* top_left = nullptr;
  Image* top_right = nullptr;
  Image* bottom_left = nullptr;
  Image* bottom_right = nullptr;
  Image top;
  Image right;
  Image bottom;
  Image left;
};

// A picture drawn in text for "&" and its key.
struct ButtonGlyph {
  char key = 0;
  const Image* picture = nullptr;
};

// The mana bar colours in the order of their animations. White and green
// follow each other, so their frames form one run of ten.
enum ManaBarColour { kBlackBar, kBlueBar, kWhiteBar, kGreenBar, kRedBar, kManaBarColours };
inline constexpr int kManaBarFrames = 5;
inline constexpr int kHitPointBars = 10;

// An orb kind that is drawn as nothing.
inline constexpr std::int32_t kNoOrbPicture = 99;

// The 108 start-up pictures and the sets derived from them. All pictures are
// the registry's; only the skin's edge strips are the artwork's own.
class Artwork {
 public:
  // The start-up picture of that registry name; nullptr for another name.
  Image* picture(std::string_view name) const;

  // The board's picture of an orb kind: none for kNoOrbPicture, the blue
  // flask for a kind without a picture of its own.
  const Image* orb_picture(std::int32_t kind) const;

  std::array<const Image*, kHitPointBars> hit_point_bars{};  // hp_1 … hp_10
  std::array<std::array<const Image*, kManaBarFrames>, kManaBarColours> mana_bars{};
  DialogSkin dialog_skin;
  std::array<ButtonGlyph, 5> button_glyphs{};

 private:
  friend std::optional<Artwork> load_artwork(ImageRegistry&, std::string_view, BuiltinLookup);

  // Derives the sets from every request's picture, in kAssetRequests order;
  // this crops the registered `d_bg`.
  explicit Artwork(std::vector<Image*> pictures);

  struct OrbPicture {
    std::int32_t kind;
    const Image* picture;
  };

  std::vector<Image*> pictures_;
  std::vector<OrbPicture> orb_pictures_;
  const Image* other_orbs_ = nullptr;
};

// Start-up: sets the artwork folder, loads every request of kAssetRequests
// into the registry and derives the sets. Nothing when any picture could be
// had neither from the folder nor built in.
std::optional<Artwork> load_artwork(ImageRegistry& registry, std::string_view folder,
                                    BuiltinLookup builtin = assets::builtin_file);

}  // namespace orbrand
