// Checks the drawn artwork against what the game asks of it (names, sizes,
// formats, transparency) with its own minimal reading of the files, and that
// the embedded blocks are exactly the drawn files.
#include "orbrand/assets/builtin_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orbrand::assets {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The art folder comes from the ORBRAND_ART_DIR environment variable, so every test here reads the
// drawn files from wherever the build points it.
std::filesystem::path art_directory() {
  return std::getenv("ORBRAND_ART_DIR");
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector, which the
// readers then report as too short.
Bytes read_file(const std::string& name) {
  std::ifstream file(art_directory() / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Little-endian 16-bit field: bytes 0x40, 0x01 give 0x0140, that is 320.
unsigned le16(const Bytes& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8;
}

// The pictures the game requests, by size. Hit-point bars are stored as
// "hpbarN.tga"; the white mana flask's last frame is "mb_white4_2.tga".
struct SizedGroup {
  const char* names;
  unsigned width;
  unsigned height;
};

// Each group lists space-separated names sharing one size. The groups name 117 distinct pictures,
// and the first test checks that count, so a name dropped or repeated across groups is caught.
constexpr SizedGroup kRequired[] = {
    {"bg0.tga bg1.tga start_bg0.tga start_menu.tga expo2007splash.tga", 320, 240},
    {"mana_black.tga mana_blue.tga mana_damage.tga mana_gold.tga mana_green.tga mana_red.tga "
     "mana_white.tga mana_treasure.tga mana_treasure2.tga",
     28, 28},
    {"manabar_black.tga manabar_blue.tga manabar_green.tga manabar_red.tga manabar_white.tga "
     "mb_black0.tga mb_black1.tga mb_black2.tga mb_black3.tga mb_black4.tga mb_blue0.tga "
     "mb_blue1.tga mb_blue2.tga mb_blue3.tga mb_blue4.tga mb_white0.tga mb_white1.tga "
     "mb_white2.tga mb_white3.tga mb_white4_2.tga mb_green0.tga mb_green1.tga mb_green2.tga "
     "mb_green3.tga mb_green4.tga mb_red0.tga mb_red1.tga mb_red2.tga mb_red3.tga mb_red4.tga",
     25, 28},
    {"selector.tga enemy_selector.tga", 46, 46},
    {"tile_browny.tga", 29, 28},
    {"text_gamestart.tga four-in-a-row.tga careful.tga nomoves.tga five-in-a-row.tga chain.tga",
     168, 55},
    {"hpbar1.tga hpbar2.tga hpbar3.tga hpbar4.tga hpbar5.tga hpbar6.tga hpbar7.tga hpbar8.tga "
     "hpbar9.tga hpbar10.tga",
     40, 6},
    {"dagger_selector.tga", 23, 17},
    {"spellcasting.tga spellcasting_info.tga", 171, 189},
    {"pentagram.tga", 194, 194},
    {"mana_info_black.tga mana_info_blue.tga mana_info_white.tga mana_info_red.tga "
     "mana_info_green.tga",
     38, 21},
    {"d_bg.tga", 100, 100},
    {"d_bl.tga d_br.tga d_tl.tga d_tr.tga", 15, 15},
    {"key_l_return.tga key_r_return.tga", 93, 13},
    {"key_x_select.tga", 90, 13},
    {"t_buy.tga", 45, 39},
    {"t_character.tga", 146, 51},
    {"t_equipment.tga", 92, 38},
    {"t_mart.tga", 150, 36},
    {"t_opponent.tga", 136, 52},
    {"t_pick_class.tga", 108, 36},
    {"t_quit.tga", 55, 37},
    {"t_results.tga", 109, 53},
    {"t_sell.tga", 51, 36},
    {"t_credits.tga", 70, 37},
    {"t_inv_use1.tga", 113, 40},
    {"but_a.tga but_b.tga but_circle.tga but_square.tga but_triangle.tga but_x.tga but_y.tga", 13,
     13},
    {"b_home.tga", 38, 13},
    {"but_l.tga but_r.tga but_tab.tga", 26, 13},
    {"but_select.tga", 47, 13},
    {"but_space.tga", 41, 13},
    {"but_start.tga", 42, 13},
    {"port_gladiator_m.tga port_rogue_m.tga port_mage_f.tga", 45, 44},
    {"st_win_arrow_down.pcx", 10, 10},
    {"st_win_arrow_up.pcx st_win_arrow_left.pcx st_win_br_drag.pcx st_win_tl_close.pcx "
     "st_win_tr_expand.pcx",
     10, 9},
    {"st_win_arrow_right.pcx", 11, 9},
    {"fullfont.pcx", 144, 144},
    {"kttitle.pcx", 263, 69},
};

struct Rgba {
  std::uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

// A picture read the plain way: TGA type 2 or PCX version 5 with its
// palette, pixels top row first.
struct Decoded {
  unsigned width = 0;
  unsigned height = 0;
  unsigned depth = 0;  // 24 or 32 for TGA, 8 for PCX
  std::vector<Rgba> pixels;
  // Pixels are row-major with no padding, so (x, y) is at y * width + x; callers must stay inside
  // the picture.
  Rgba at(unsigned x, unsigned y) const { return pixels[y * width + x]; }
};

// Reads an uncompressed true-colour TGA with its TGA 2.0 footer; failures
// are test failures.
Decoded read_tga(const Bytes& file) {
  Decoded picture;
  // A file needs at least the 18-byte header and the 26-byte footer; a shorter one returns an
  // empty picture before any header byte is read.
  EXPECT_GE(file.size(), 18u + 26u);
  if (file.size() < 18 + 26) return picture;
  EXPECT_EQ(file[0], 0) << "no image ID";
  EXPECT_EQ(file[1], 0) << "no colour map";
  EXPECT_EQ(file[2], 2) << "uncompressed true-colour";
  picture.width = le16(file, 12);
  picture.height = le16(file, 14);
  picture.depth = file[16];
  EXPECT_TRUE(picture.depth == 24 || picture.depth == 32) << picture.depth;
  // Bit 5 of the image descriptor set means rows are stored top first; otherwise the bottom row
  // comes first.
  const bool top_first = file[17] & 0x20;
  const std::size_t bytes = picture.depth / 8;
  // With no ID, colour map or extension areas, the file is exactly header, pixels and footer: a
  // 320 by 240 24-bit picture must be 18 + 230400 + 26 = 230444 bytes, and any other size stops
  // decoding.
  const std::size_t data = std::size_t{picture.width} * picture.height * bytes;
  EXPECT_EQ(file.size(), 18 + data + 26);
  if (file.size() != 18 + data + 26) return picture;
  EXPECT_EQ(std::string(file.end() - 18, file.end() - 1), "TRUEVISION-XFILE.");
  EXPECT_EQ(file.back(), 0);
  for (unsigned row = 0; row < picture.height; ++row) {
    // For bottom-first files output row 0 reads stored row height - 1, so pixels come out top row
    // first either way.
    const unsigned stored = top_first ? row : picture.height - 1 - row;
    for (unsigned x = 0; x < picture.width; ++x) {
      const std::size_t at = 18 + (std::size_t{stored} * picture.width + x) * bytes;
      // TGA stores blue, green, red (and alpha) per pixel; 24-bit pixels get alpha 255, so they
      // are opaque.
      picture.pixels.push_back(
          {file[at + 2], file[at + 1], file[at], bytes == 4 ? file[at + 3] : std::uint8_t{255}});
    }
  }
  return picture;
}

// Reads an 8-bit run-length PCX with its 256-colour palette; the two key
// entries come out with alpha 0 (transparent) and 1 (shadow).
Decoded read_pcx(const Bytes& file) {
  Decoded picture;
  // PCX needs the 128-byte header plus a 769-byte trailer: marker byte 12, then a 768-byte palette
  // of 256 RGB entries.
  EXPECT_GE(file.size(), 128u + 769u);
  if (file.size() < 128 + 769) return picture;
  EXPECT_EQ(file[0], 10);
  EXPECT_EQ(file[1], 5) << "version";
  EXPECT_EQ(file[2], 1) << "run-length";
  EXPECT_EQ(file[3], 8) << "bits per pixel";
  EXPECT_EQ(file[65], 1) << "planes";
  // Size comes from the inclusive window: Xmax at 8 minus Xmin at 4 plus one, so 0 to 143 gives
  // 144.
  picture.width = le16(file, 8) - le16(file, 4) + 1;
  picture.height = le16(file, 10) - le16(file, 6) + 1;
  picture.depth = 8;
  // Bytes per scanline at offset 66 may exceed the width, so decoded indices are addressed by this
  // stride, not by width.
  const std::size_t line = le16(file, 66);
  EXPECT_GE(line, picture.width);
  const std::size_t palette = file.size() - 768;
  EXPECT_EQ(file[palette - 1], 12) << "palette marker";
  std::vector<std::uint8_t> indices;
  std::size_t at = 128;
  while (indices.size() < line * picture.height && at < palette - 1) {
    std::size_t count = 1;
    // A byte with its top two bits set starts a run: its low six bits count copies of the next
    // byte, so 0xC5 0x07 gives five 7s; any other byte is one literal index.
    if (file[at] >= 0xC0) count = file[at++] & 0x3F;
    indices.insert(indices.end(), count, file[at++]);
  }
  // A run spilling past the last scanline or data ending early fails here; bytes left over before
  // the marker fail the next check.
  EXPECT_EQ(indices.size(), line * picture.height) << "runs fill the picture exactly";
  EXPECT_EQ(at, palette - 1) << "the palette follows the picture data";
  if (indices.size() != line * picture.height) return picture;
  for (unsigned y = 0; y < picture.height; ++y) {
    for (unsigned x = 0; x < picture.width; ++x) {
      // Each index selects the three bytes r, g, b at palette + 3 * index; padding columns past
      // the width are skipped.
      const std::size_t entry = palette + 3 * std::size_t{indices[y * line + x]};
      Rgba colour{file[entry], file[entry + 1], file[entry + 2], 255};
      if (colour == Rgba{123, 123, 123, 255}) colour.a = 0;
      if (colour == Rgba{222, 111, 222, 255}) colour.a = 1;
      picture.pixels.push_back(colour);
    }
  }
  return picture;
}

Decoded read_picture(const std::string& name) {
  const Bytes file = read_file(name);
  return name.ends_with(".pcx") ? read_pcx(file) : read_tga(file);
}

std::vector<std::string> names_in(const char* group) {
  std::istringstream words(group);
  return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

TEST(BuiltinArtwork, EveryRequestedPictureIsDrawnAtItsSize) {
  std::set<std::string> required;
  for (const SizedGroup& group : kRequired) {
    for (const std::string& name : names_in(group.names)) {
      SCOPED_TRACE(name);
      required.insert(name);
      const Decoded picture = read_picture(name);
      EXPECT_EQ(picture.width, group.width);
      EXPECT_EQ(picture.height, group.height);
    }
  }
  EXPECT_EQ(required.size(), 117u);
  std::set<std::string> drawn;
  // Every entry of the art folder, subfolders included, is listed by name; the set must equal the
  // required one, so an extra or missing file fails.
  for (const auto& entry : std::filesystem::directory_iterator(art_directory())) {
    drawn.insert(entry.path().filename().string());
  }
  EXPECT_EQ(drawn, required);
}

// Places that must be see-through (the board shows through the cursor,
// the screen round every sprite) and places that must show.
TEST(BuiltinArtwork, TransparentAreasUseAlphaZeroOrTheKeyColour) {
  struct Spot {
    const char* name;
    unsigned x;
    unsigned y;
    std::uint8_t alpha;  // 0 transparent, 1 the shadow key, 255 opaque
  };
  // Corners and margins are expected see-through and piece centres opaque; the close box carries
  // the shadow key at its bottom right.
  constexpr Spot kSpots[] = {
      {"mana_red.tga", 0, 0, 0},        {"mana_red.tga", 14, 14, 255},
      {"mana_treasure2.tga", 0, 27, 0}, {"selector.tga", 23, 22, 0},
      {"selector.tga", 6, 22, 255},     {"dagger_selector.tga", 0, 0, 0},
      {"four-in-a-row.tga", 0, 0, 0},   {"pentagram.tga", 0, 0, 0},
      {"start_menu.tga", 260, 200, 0},  {"d_tl.tga", 0, 0, 0},
      {"d_tl.tga", 14, 0, 255},         {"but_x.tga", 0, 0, 0},
      {"kttitle.pcx", 0, 0, 0},         {"st_win_tl_close.pcx", 0, 8, 0},
      {"st_win_tl_close.pcx", 9, 8, 1}, {"st_win_tl_close.pcx", 0, 0, 255},
      {"fullfont.pcx", 0, 0, 0},        {"fullfont.pcx", 143, 143, 0},
  };
  for (const Spot& spot : kSpots) {
    SCOPED_TRACE(spot.name);
    const Decoded picture = read_picture(spot.name);
    // ASSERT ends this test before at() indexes an empty pixel vector when a file failed to
    // decode.
    ASSERT_FALSE(picture.pixels.empty());
    EXPECT_EQ(picture.at(spot.x, spot.y).a, spot.alpha) << spot.x << ", " << spot.y;
  }
  // The dialog panel is see-through only in part; whole screens are opaque.
  EXPECT_GT(read_picture("d_bg.tga").at(50, 50).a, 128);
  EXPECT_EQ(read_picture("bg0.tga").depth, 24u);
}

// Glyphs are white on the transparent key, within six columns of their
// nine-pixel cells; every cell of the character map but the blanks has one.
TEST(BuiltinArtwork, FontSheetHoldsWhiteGlyphsAtMostSixWide) {
  // Cell n of the sheet holds character n of this map; spaces and cells past its end must be
  // blank, every other cell inked.
  constexpr std::string_view kCharacterMap =
      "0123456789ABCDEF0123456789ABCDEF ! #$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
      "[\\]^ `abcdefghijklmnopqrstuvwxyz{|}~|";
  const Decoded sheet = read_picture("fullfont.pcx");
  ASSERT_EQ(sheet.pixels.size(), 144u * 144u);
  for (unsigned cell = 0; cell < 256; ++cell) {
    // Cells are 9 by 9 in a 16 by 16 grid: cell 17 starts at (9, 9), cell 255 at (135, 135).
    const unsigned left = cell % 16 * 9;
    const unsigned top = cell / 16 * 9;
    unsigned inked = 0;
    for (unsigned y = top; y < top + 9; ++y) {
      for (unsigned x = left; x < left + 9; ++x) {
        const Rgba pixel = sheet.at(x, y);
        // Only alpha 0 counts as background, so a shadow-keyed pixel counts as ink and then fails
        // the white check.
        if (pixel.a == 0) continue;
        ++inked;
        EXPECT_EQ(pixel, (Rgba{255, 255, 255, 255})) << "cell " << cell;
        EXPECT_LT(x - left, 6u) << "cell " << cell;
      }
    }
    const bool blank = cell >= kCharacterMap.size() || kCharacterMap[cell] == ' ';
    // Ink and blankness must agree both ways: a blank cell with ink fails, and so does a character
    // cell without any.
    EXPECT_EQ(inked == 0, blank) << "cell " << cell;
  }
}

TEST(BuiltinFiles, EmbeddedBlocksAreTheDrawnFiles) {
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(art_directory())) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    // An unknown name gives an empty block, which equals only an empty file, so every drawn file
    // must be embedded byte for byte.
    const std::span<const std::uint8_t> block = builtin_file(name);
    const Bytes file = read_file(name);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), file.begin(), file.end()));
    ++files;
  }
  // The loop shows each drawn file is embedded; this count also fails when the table holds more
  // entries than the folder has files.
  EXPECT_EQ(builtin_files().size(), files);
  // Lookups are exact: a name without its extension, or in another case, finds nothing.
  EXPECT_TRUE(builtin_file("bg0").empty());
  EXPECT_TRUE(builtin_file("BG0.TGA").empty());
}

}  // namespace
}  // namespace orbrand::assets
