/*
 * Tests load_artwork, which loads the start-up pictures from the fixture's artwork folder, with
 * built-in copies behind them, and gathers them into an Artwork. Most checks compare the Artwork's
 * pointers with what registry_.find returns for a name, so they prove the sets point at the
 * registered pictures themselves. The folder starts empty. add_artwork writes TGA files into it
 * before a load, either to replace a built-in picture or to supply one whose built-in lookup gives
 * nothing.
 */
#include "orbrand/media/loader/artwork.h"

#include <gtest/gtest.h>

#include <string>

#include "orbrand/media/loader/tests/loader_fixtures.h"
#include "orbrand/media/screen/tests/screen_fixtures.h"
#include "orbrand/media/trace/trace_capture.h"

namespace orbrand {
namespace {

using testing::make_picture;
using testing::tga_file;
using testing::TraceCapture;

class ArtworkTest : public testing::LoaderTest {
 protected:
  // The default lookup is assets::builtin_file. Tests pass their own lookup to make one built-in
  // file come back empty.
  std::optional<Artwork> load(BuiltinLookup builtin = assets::builtin_file) {
    return load_artwork(registry_, artwork_folder().string(), std::move(builtin));
  }

  // Compares by pointer. A copy of the right picture would not match.
  const Image* registered(const std::string& name) { return registry_.find(name); }

  ImageRegistry registry_;
};

// Bar numbers in names start from 1: hit_point_bars[0] must be hp_1 and hit_point_bars[4] must be
// hp_5.
TEST_F(ArtworkTest, SetsReferToTheRegisteredPicturesInTheirOrder) {
  const auto artwork = load();
  ASSERT_TRUE(artwork);
  for (int bar = 0; bar < kHitPointBars; ++bar) {
    EXPECT_EQ(artwork->hit_point_bars[bar], registered("hp_" + std::to_string(bar + 1))) << bar;
  }
  const struct {
    ManaBarColour colour;
    const char* prefix;
  } colours[] = {{kBlackBar, "mb_black"},
                 {kBlueBar, "mb_blue"},
                 {kWhiteBar, "mb_white"},
                 {kGreenBar, "mb_green"},
                 {kRedBar, "mb_red"}};
  for (const auto& c : colours) {
    for (int frame = 0; frame < kManaBarFrames; ++frame) {
      const std::string name = c.prefix + std::to_string(frame);
      // Each frame is the prefix plus its frame number; for example, kBlueBar frame 2 is mb_blue2.
      // The one exception is white frame 4, which must be the picture registered as mb_white4_2.
      EXPECT_EQ(artwork->mana_bars[c.colour][frame],
                registered(name == "mb_white4" ? "mb_white4_2" : name))
          << name;
    }
  }
  // White's frames run on into green's.
  EXPECT_EQ(&artwork->mana_bars[kWhiteBar][0] + kManaBarFrames, &artwork->mana_bars[kGreenBar][0]);

  // The joined keys fix both the number and the order of the glyphs. Each glyph's picture is
  // "but_" plus its key; for example, key x gives but_x.
  std::string keys;
  for (const ButtonGlyph& glyph : artwork->button_glyphs) {
    keys += glyph.key;
    EXPECT_EQ(glyph.picture, registered(std::string("but_") + glyph.key));
  }
  EXPECT_EQ(keys, "xbylr");
  EXPECT_EQ(artwork->picture("expo2007splash"), registered("expo2007splash"));
  // Lookup by a name that includes a file ending finds nothing.
  EXPECT_EQ(artwork->picture("kttitle.pcx"), nullptr);
}

// Kinds 0 to 9 each have their own picture, with kind 7 showing manabar_blue. Kinds outside that
// range, such as 10, -1, 98 and 100, show manabar_blue as well. Only kNoOrbPicture gives null.
TEST_F(ArtworkTest, OrbKindsShowTheirPictures) {
  const auto artwork = load();
  ASSERT_TRUE(artwork);
  const struct {
    std::int32_t kind;
    const char* picture;
  } cases[] = {
      {0, "mana_gold"},     {1, "mana_damage"},    {2, "mana_red"},      {3, "mana_green"},
      {4, "mana_white"},    {5, "mana_black"},     {6, "mana_blue"},     {7, "manabar_blue"},
      {8, "manabar_green"}, {9, "mana_treasure2"}, {10, "manabar_blue"}, {-1, "manabar_blue"},
      {98, "manabar_blue"}, {100, "manabar_blue"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(artwork->orb_picture(c.kind), registered(c.picture)) << c.kind;
  EXPECT_EQ(artwork->orb_picture(kNoOrbPicture), nullptr);
}

TEST_F(ArtworkTest, EdgeStripsAreCutFromTheTopLeftCornerAndTheBackgroundIsCropped) {
  // Each pixel holds its reading-order position plus 1, so its source can be read back. In a
  // 15-wide picture, pixel (x, y) is y*15 + x + 1.
  const auto counting = [](int width) {
    return [width](int x, int y) { return static_cast<std::uint16_t>(y * width + x + 1); };
  };
  // The corner's alpha is x + y, so a strip's alpha also shows which source column it came from.
  const Image corner = make_picture(15, 15, counting(15),
                                    [](int x, int y) { return static_cast<std::uint8_t>(x + y); });
  add_artwork("d_tl.tga", tga_file(corner));
  add_artwork("d_bg.tga", tga_file(make_picture(11, 9, counting(11))));
  const auto artwork = load();
  ASSERT_TRUE(artwork);
  const DialogSkin& skin = artwork->dialog_skin;

  // The top strip is columns 10 to 14 of the 15×15 corner, at full height. The loop checks this:
  // top (x, y) equals corner (10 + x, y), and its alpha is x + 10 + y.
  ASSERT_EQ(skin.top.width, 5);
  ASSERT_EQ(skin.top.height, 15);
  const auto at = [](const Image& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>(y * image.width + x)];
  };
  const auto alpha_at = [](const Image& image, int x, int y) {
    return image.alpha[static_cast<std::size_t>(y * image.width + x)];
  };
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(at(skin.top, x, y), at(corner, 10 + x, y));
      EXPECT_EQ(alpha_at(skin.top, x, y), x + 10 + y);
    }
  }
  // The outer line of the top strip (its row 0) is the outermost line of
  // every strip: the right strip's last column, the bottom strip's last row
  // and the left strip's first column.
  ASSERT_EQ(skin.right.width, 15);
  // The right and left strips are turned versions: 15 wide and 5 tall.
  ASSERT_EQ(skin.right.height, 5);
  ASSERT_EQ(skin.bottom.width, 5);
  ASSERT_EQ(skin.bottom.height, 15);
  ASSERT_EQ(skin.left.width, 15);
  ASSERT_EQ(skin.left.height, 5);
  // For example, with i = 0: right (14, 0) equals top (4, 0), and bottom (0, 14) equals top (0,
  // 0). The right and left strips run the outer line in reverse order, while the bottom strip
  // keeps it in order.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(at(skin.right, 14, i), at(skin.top, 4 - i, 0)) << i;
    EXPECT_EQ(at(skin.bottom, i, 14), at(skin.top, i, 0)) << i;
    EXPECT_EQ(at(skin.left, 0, i), at(skin.top, 4 - i, 0)) << i;
    EXPECT_EQ(alpha_at(skin.left, 0, i), alpha_at(skin.top, 4 - i, 0)) << i;
  }
  // And the inner line (row 14) is the innermost one.
  EXPECT_EQ(at(skin.right, 0, 0), at(skin.top, 4, 14));
  // The left strip's last column also holds top (4, 14).
  EXPECT_EQ(at(skin.left, 14, 0), at(skin.top, 4, 14));

  // The registered background itself is cropped to the strips' length,
  // around its centre: offsets (3, 2).
  ASSERT_EQ(skin.background, registered("d_bg"));
  ASSERT_EQ(skin.background->width, 5);
  ASSERT_EQ(skin.background->height, 5);
  // The 11×9 background cropped to 5×5 starts at source (3, 2). Its first pixel is 2*11 + 3 + 1 =
  // 26, and pixel (4, 4) comes from source (7, 6), which is 6*11 + 7 + 1 = 74.
  EXPECT_EQ(at(*skin.background, 0, 0), 2 * 11 + 3 + 1);
  EXPECT_EQ(at(*skin.background, 4, 4), 6 * 11 + 7 + 1);
}

// The lookup returns an empty span for d_br.tga, so that corner has neither a folder file nor a
// built-in copy. The load fails, yet the last trace line still reports the count of images
// handled.
TEST_F(ArtworkTest, StartUpFailsWhenAPictureCanBeHadNowhere) {
  const auto without_corner = [](std::string_view file) {
    return file == "d_br.tga" ? std::span<const std::uint8_t>() : assets::builtin_file(file);
  };
  {
    TraceCapture trace;
    EXPECT_FALSE(load(without_corner));
    EXPECT_EQ(trace.lines().back(), "Easy-loader successfully handled 107 images.");
  }
  // A file in the artwork folder makes up for it.
  add_artwork("d_br.tga", tga_file(make_picture(15, 15, [](int, int) { return 1; })));
  ImageRegistry fresh;
  // The second load uses a new registry instead of registry_. With d_br.tga now in the folder, the
  // same lookup succeeds.
  EXPECT_TRUE(load_artwork(fresh, artwork_folder().string(), without_corner));
}

// The refusal line names 11 as the width d_tl needs, so widths 10 and 3 are refused and 11 is
// taken. A refused corner is replaced by the 15-wide built-in one, and a line is printed to
// stdout; an accepted corner prints nothing.
TEST_F(ArtworkTest, ATopLeftCornerTooNarrowForEdgeStripsIsRefused) {
  const struct {
    int width;
    bool taken;
  } cases[] = {{10, false}, {3, false}, {11, true}};
  for (const auto& c : cases) {
    // Each case overwrites the same folder file and loads into a new registry with the default
    // built-in lookup.
    add_artwork("d_tl.tga", tga_file(make_picture(c.width, 15, [](int, int) { return 7; })));
    ImageRegistry fresh;
    ::testing::internal::CaptureStdout();
    const auto artwork = load_artwork(fresh, artwork_folder().string());
    const std::string printed = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(artwork);
    const DialogSkin& skin = artwork->dialog_skin;
    if (c.taken) {
      EXPECT_EQ(skin.top_left->width, c.width);
      EXPECT_EQ(printed, "");
    } else {
      EXPECT_EQ(skin.top_left->width, 15) << "the built-in corner";
      EXPECT_EQ(printed, (artwork_folder() / "d_tl.tga").string() + " is " +
                             std::to_string(c.width) +
                             " pixels wide, narrower than the 11 that d_tl needs; using the "
                             "built-in one.\n");
    }
    // Whichever corner is used, the strips and the background come out non-empty.
    EXPECT_GT(skin.top.width, 0) << c.width;
    EXPECT_GT(skin.left.height, 0) << c.width;
    EXPECT_GT(skin.background->width, 0) << c.width;
  }
}

}  // namespace
}  // namespace orbrand
