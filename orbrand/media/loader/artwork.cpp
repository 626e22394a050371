/*
 * Builds the game's picture sets from the pictures that load_artwork got for each start-up
 * request. load_artwork runs an AssetLoader over kAssetRequests and constructs an Artwork only
 * when every row got a picture. The constructor looks each name up by its row's position in
 * kAssetRequests, fills the hit-point, mana-bar, button and orb tables, and derives the dialog
 * edge strips from the top left corner.
 */
#include "orbrand/media/loader/artwork.h"

#include <algorithm>
#include <utility>

#include "orbrand/media/loader/image_operations.h"
#include "orbrand/media/trace/trace.h"

namespace orbrand {
namespace {

// Registry names, not file names: picture() matches them against AssetRequest::name, so "hp_1"
// finds the row whose file is hpbar1.tga.
constexpr std::array<std::string_view, kHitPointBars> kHitPointBarNames = {
    "hp_1", "hp_2", "hp_3", "hp_4", "hp_5", "hp_6", "hp_7", "hp_8", "hp_9", "hp_10"};

// In ManaBarColour order, empty to full.
constexpr std::array<std::array<std::string_view, kManaBarFrames>, kManaBarColours> kManaBarNames =
    {{
        {"mb_black0", "mb_black1", "mb_black2", "mb_black3", "mb_black4"},
        {"mb_blue0", "mb_blue1", "mb_blue2", "mb_blue3", "mb_blue4"},
        {"mb_white0", "mb_white1", "mb_white2", "mb_white3", "mb_white4_2"},
        {"mb_green0", "mb_green1", "mb_green2", "mb_green3", "mb_green4"},
        {"mb_red0", "mb_red1", "mb_red2", "mb_red3", "mb_red4"},
    }};

// Pairs a glyph key with the registry name of its picture; the constructor copies both into
// button_glyphs in this order.
struct GlyphName {
  char key;
  std::string_view name;
};

constexpr std::array<GlyphName, 5> kButtonGlyphNames = {{
    {'x', "but_x"},
    {'b', "but_b"},
    {'y', "but_y"},
    {'l', "but_l"},
    {'r', "but_r"},
}};

// Kinds need not be contiguous: 7 is absent, so orb_picture(7) finds no entry and answers the
// picture of kOtherOrbName.
struct OrbName {
  std::int32_t kind;
  std::string_view name;
};

// The board's pieces; every other kind but kNoOrbPicture shows the blue
// flask.
constexpr std::array<OrbName, 9> kOrbNames = {{
    {0, "mana_gold"},
    {1, "mana_damage"},
    {2, "mana_red"},
    {3, "mana_green"},
    {4, "mana_white"},
    {5, "mana_black"},
    {6, "mana_blue"},
    {8, "manabar_green"},
    {9, "mana_treasure2"},
}};
constexpr std::string_view kOtherOrbName = "manabar_blue";

// The strips between the corners, cut from the top left corner past its
// rounded part and turned for each side, so that all four join the corners.
void derive_edges(DialogSkin& skin) {
  // Dereferenced without a check: load_artwork builds an Artwork only when every request loaded,
  // so d_tl is present.
  const Image& corner = *skin.top_left;
  // With the built-in 15 × 15 corner this takes columns 10 to 14, a 5 × 15 strip; the row's
  // min_width of 11 keeps the strip at least one column wide.
  skin.top =
      sub_picture(corner, kDialogCornerArc, 0, corner.width - kDialogCornerArc, corner.height);
  // Reflecting the 5 × 15 top strip gives a 15 × 5 piece, so the side strips repeat vertically in
  // steps of 5.
  skin.right = skin.top;
  reflect_anti_diagonal(skin.right);
  skin.bottom = skin.top;
  flip_top_bottom(skin.bottom);
  // Taken from bottom, not top, so the left strip is the right strip mirrored.
  skin.left = skin.bottom;
  reflect_anti_diagonal(skin.left);
  // The background tile repeats in steps of the strips' length.
  crop_to_centre(*skin.background, skin.top.width, skin.left.height);
}

}  // namespace

// The picture fields are read in kAssetRequests order, so pictures_ must have one entry per
// request row.
Artwork::Artwork(std::vector<Image*> pictures) : pictures_(std::move(pictures)) {
  std::ranges::transform(kHitPointBarNames, hit_point_bars.begin(),
                         [this](std::string_view name) { return picture(name); });
  for (int colour = 0; colour < kManaBarColours; ++colour) {
    std::ranges::transform(kManaBarNames[colour], mana_bars[colour].begin(),
                           [this](std::string_view name) { return picture(name); });
  }
  // The corners and background are set before derive_edges, which reads top_left and crops
  // background.
  dialog_skin.background = picture("d_bg");
  dialog_skin.top_left = picture("d_tl");
  dialog_skin.top_right = picture("d_tr");
  dialog_skin.bottom_left = picture("d_bl");
  dialog_skin.bottom_right = picture("d_br");
  derive_edges(dialog_skin);
  std::ranges::transform(kButtonGlyphNames, button_glyphs.begin(), [this](const GlyphName& glyph) {
    return ButtonGlyph{glyph.key, picture(glyph.name)};
  });
  // std::ranges::find in orb_picture returns the first entry with a kind, so the kOrbNames order
  // decides between duplicates.
  for (const OrbName& orb : kOrbNames) orb_pictures_.push_back({orb.kind, picture(orb.name)});
  other_orbs_ = picture(kOtherOrbName);
}

// Linear search over the request table by registry name; the row's index is the index into
// pictures_.
Image* Artwork::picture(std::string_view name) const {
  const auto found = std::ranges::find(kAssetRequests, name, &AssetRequest::name);
  if (found == kAssetRequests.end()) return nullptr;
  return pictures_[static_cast<std::size_t>(found - kAssetRequests.begin())];
}

const Image* Artwork::orb_picture(std::int32_t kind) const {
  if (kind == kNoOrbPicture) return nullptr;
  const auto found = std::ranges::find(orb_pictures_, kind, &OrbPicture::kind);
  return found == orb_pictures_.end() ? other_orbs_ : found->picture;
}

// The loader and its registry hold the pictures; Artwork keeps only pointers into the registry.
std::optional<Artwork> load_artwork(ImageRegistry& registry, std::string_view folder,
                                    BuiltinLookup builtin) {
  AssetLoader loader(registry, builtin);
  loader.set_base_path(folder);
  RequestResults results = loader.load(kAssetRequests);
  trace("Easy-loader successfully handled %u images.\n", results.loaded);
  // loaded counts rows that reached kLoaded, so any failed row, out of 108, gives nothing.
  if (results.loaded != kAssetRequests.size()) return std::nullopt;
  return Artwork(std::move(results.images));
}

}  // namespace orbrand
