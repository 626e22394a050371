/*
 * Checks the TGA decoder against fixture files and against byte strings built by hand. Fixture
 * pictures must decode, from memory and from disk, to the pixels and alpha that the reference tool
 * reports. Made-up headers pin exact results for packed 16-bit colour, grey, colour maps placed
 * from a first index, and run-length data that ends early. Refused input must print the buffer
 * error line and the matching result text, while the file entry point stays silent. Each cut-short
 * prefix of three fixtures must either decode to a full pixel plane or print that error line.
 */
#include "orbrand/media/images/tga.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "orbrand/media/images/tests/image_fixtures.h"

namespace orbrand {
namespace {

using fixtures::Bytes;
using fixtures::printed_by;
using fixtures::put_u16;

// The header fields of a made-up file; by default a 1 x 1 true-colour
// picture of 24 bits stored top row first.
struct Header {
  std::uint8_t id_length = 0;
  std::uint8_t map_type = 0;
  std::uint8_t image_type = 2;
  std::uint16_t map_first = 0;
  std::uint16_t map_length = 0;
  std::uint8_t map_entry_bits = 0;
  std::uint16_t width = 1;
  std::uint16_t height = 1;
  std::uint8_t depth = 24;
  std::uint8_t descriptor = 0x20;
};

// Writes the 18 header bytes at the offsets the decoder reads them from, and appends `rest` after
// them. Bytes 8 to 11 hold the origin, which the decoder skips, and are never written here.
Bytes tga_file(const Header& header, const Bytes& rest) {
  Bytes file(18 + rest.size());
  std::copy(rest.begin(), rest.end(), file.begin() + 18);
  file[0] = header.id_length;
  file[1] = header.map_type;
  file[2] = header.image_type;
  put_u16(file, 3, header.map_first);
  put_u16(file, 5, header.map_length);
  file[7] = header.map_entry_bits;
  put_u16(file, 12, header.width);
  put_u16(file, 14, header.height);
  file[16] = header.depth;
  file[17] = header.descriptor;
  return file;
}

// Gives the expected screen value for a colour, using the same fixture conversion that the tool's
// views are checked with.
std::uint16_t rgb565(int red, int green, int blue) {
  return fixtures::screen_colour({red, green, blue});
}

// Fails the current test if decoding prints anything. A refused input still returns nullopt, which
// the callers catch with ASSERT_TRUE.
std::optional<Image> decode_quietly(const Bytes& bytes) {
  std::optional<Image> image;
  EXPECT_EQ(printed_by([&] { image = decode_tga_bytes(bytes); }), "");
  return image;
}

// Each fixture decodes to what ImageMagick sees, from memory and from its
// file. The alpha plane is there when the tool's view has alpha that is not
// all 0.
TEST(TgaTest, DecodesWhatTheToolSees) {
  struct Case {
    const char* file;
    bool five_bits;  // 16-bit colours: the tool widens green differently
    // Edits the fixture bytes before decoding. A changed case skips the comparison with the file
    // on disk, because those bytes no longer match it.
    std::function<void(Bytes&)> change;
  };
  const Case cases[] = {
      // netpbm: rows bottom-up, with an image ID
      {"rgb24_bottom_up.tga", false, nullptr},
      {"rgb24_top_down.tga", false, nullptr},
      // rows bottom-up and right to left
      {"rgb24_right_to_left.tga", false, nullptr},
      {"rgba32.tga", false, nullptr},
      // 32 bits whose alpha is all 0: an opaque picture
      {"rgba32_clear.tga", false, nullptr},
      // alpha all 255: the plane stays
      {"rgba32_opaque.tga", false, nullptr},
      {"rgb16.tga", true, nullptr},
      {"rle24_bottom_up.tga", false, nullptr},
      {"rle24_top_down.tga", false, nullptr},
      // colour-mapped pictures show their map's colours
      {"mapped.tga", false, nullptr},
      {"mapped_rle.tga", false, nullptr},
      // the tool's 15-bit map entries, read as 16-bit ones
      {"mapped15.tga", true, [](Bytes& file) { file[7] = 16; }},
      {"grey.tga", false, nullptr},
      {"grey_rle.tga", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fixtures::ToolView view = fixtures::read_tool_view(c.file);
    Bytes bytes = fixtures::read_fixture(std::string("tga/") + c.file);
    // mapped15 has its entry-size byte set to 16 here, because the decoder refuses 15-bit map
    // entries (see the refused-data test).
    if (c.change) c.change(bytes);
    const auto image = decode_quietly(bytes);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, view.width);
    ASSERT_EQ(image->height, view.height);
    ASSERT_EQ(image->pixels.size(), view.pixels.size());
    // Mirrors convert, which keeps an alpha plane only when some pixel's alpha is not 0. An all-0
    // alpha therefore reads as opaque, while an all-255 alpha keeps its plane.
    const bool translucent = view.has_alpha && std::any_of(view.pixels.begin(), view.pixels.end(),
                                                           [](auto& p) { return p.alpha != 0; });
    ASSERT_EQ(image->has_alpha(), translucent);
    // For the 16-bit cases, bit 0x20 is cleared on both sides before comparing, so a difference in
    // that bit alone does not fail.
    const std::uint16_t mask = c.five_bits ? 0xFFDF : 0xFFFF;
    for (std::size_t i = 0; i < view.pixels.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "pixel " << i);
      EXPECT_EQ(image->pixels[i] & mask, fixtures::screen_colour(view.pixels[i]) & mask);
      if (translucent) {
        EXPECT_EQ(image->alpha[i], view.pixels[i].alpha);
      }
    }
    if (c.change) continue;
    std::optional<Image> from_file;
    // Reading from disk must print nothing and must give the same pixels and alpha as decoding the
    // same bytes from memory.
    EXPECT_EQ(printed_by([&] { from_file = decode_tga_file(fixtures::kFolder / "tga" / c.file); }),
              "");
    ASSERT_TRUE(from_file);
    EXPECT_EQ(from_file->pixels, image->pixels);
    EXPECT_EQ(from_file->alpha, image->alpha);
  }
}

TEST(TgaTest, DecodesMadeUpPictures) {
  struct Case {
    const char* name;
    Bytes file;
    std::vector<std::uint16_t> pixels;
    Bytes alpha;  // empty: no alpha plane
  };
  // These are traced through the decoder. 0x1F 0x80 is the value 0x801F: blue 31 widens to 248 and
  // the top bit gives alpha 255. The stored map entries (10,20,30) and (40,50,60) become entries 2
  // and 3 and are read as blue, green, red, so index 3 gives red 60. 0x81 is a run of two pixels.
  // 0x02 is three stored pixels, and its five bytes hold only one whole one. Descriptor 0x10 means
  // bottom-up and right to left, so stored rows (10,20) and (30,30) come out as 30,30 then 20,10.
  const Case cases[] = {
      {"16 bits: 5 bits a colour, the top bit is alpha",
       tga_file({.width = 2, .depth = 16}, {0x1F, 0x80, 0x00, 0x7C}),
       {rgb565(0, 0, 248), rgb565(248, 0, 0)},
       {255, 0}},
      {"8-bit true colour is grey", tga_file({.depth = 8}, {100}), {rgb565(100, 100, 100)}, {}},
      {"map entries are placed from the first index on",
       tga_file({.map_type = 1,
                 .image_type = 1,
                 .map_first = 2,
                 .map_length = 2,
                 .map_entry_bits = 24,
                 .width = 3,
                 .depth = 8},
                {10, 20, 30, 40, 50, 60, 3, 2, 0}),
       // entries below the first are black
       {rgb565(60, 50, 40), rgb565(30, 20, 10), 0},
       {}},
      {"32-bit map entries carry alpha",
       tga_file({.map_type = 1,
                 .image_type = 9,
                 .map_length = 2,
                 .map_entry_bits = 32,
                 .width = 3,
                 .depth = 8},
                {1, 2, 3, 0, 4, 5, 6, 200, 0x81, 1, 0x00, 0}),
       {rgb565(6, 5, 4), rgb565(6, 5, 4), rgb565(3, 2, 1)},
       {200, 200, 0}},
      {"run-length data ending early leaves the rest black",
       tga_file({.image_type = 10, .width = 2, .height = 2}, {0x81, 1, 2, 3}),
       {rgb565(3, 2, 1), rgb565(3, 2, 1), 0, 0},
       {}},
      {"a stored packet cut within a pixel keeps its whole pixels",
       tga_file({.image_type = 10, .width = 3}, {0x02, 1, 2, 3, 4, 5}),
       {rgb565(3, 2, 1), 0, 0},
       {}},
      {"grey run-length, bottom-up and right to left",
       tga_file({.image_type = 11, .width = 2, .height = 2, .depth = 8, .descriptor = 0x10},
                {0x01, 10, 20, 0x81, 30}),
       {rgb565(30, 30, 30), rgb565(30, 30, 30), rgb565(20, 20, 20), rgb565(10, 10, 10)},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pixels and alpha are compared whole, so an alpha plane that should not be there also fails.
    const auto image = decode_quietly(c.file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, c.pixels);
    EXPECT_EQ(image->alpha, c.alpha);
  }
}

TEST(TgaTest, RefusedDataPrintsTheResultText) {
  const Bytes rgb24 = fixtures::read_fixture("tga/rgb24_top_down.tga");
  const Bytes pixel = {1, 2, 3};
  // Two 24-bit entries with 8-bit indices. When two_entries follows this header the map is
  // complete, so the bytes after it decide the result.
  const Header mapped = {
      .map_type = 1, .image_type = 1, .map_length = 2, .map_entry_bits = 24, .depth = 8};
  const Bytes two_entries = {1, 2, 3, 4, 5, 6};
  struct Case {
    const char* name;
    Bytes file;
    const char* text;
  };
  // Each text is the first fault the decoder meets in file order. The map-cut case holds 5 of the
  // 6 bytes that two 3-byte entries need. 65535 x 65535 hits the pixel limit before its missing
  // data is noticed. 40 bytes make at most ten 4-byte run packets, or 1,280 pixels, far short of
  // 16,000,000. A run of two pixels, or two stored pixels, overflows a 1 x 1 picture. Index 2 lies
  // past a two-entry map.
  const Case cases[] = {
      {"map type 2", tga_file({.map_type = 2}, pixel), "invalid color map type"},
      {"image type 0", tga_file({.image_type = 0}, pixel), "no image data included"},
      {"image type 4", tga_file({.image_type = 4}, pixel), "invalid image type"},
      {"mapped without a map", tga_file({.image_type = 9, .depth = 8}, {0}),
       "color-mapped image without color map"},
      {"true colour with a map",
       tga_file({.map_type = 1, .map_length = 1, .map_entry_bits = 24}, Bytes(6)),
       "non-color-mapped image with extraneous color map"},
      {"empty map",
       tga_file({.map_type = 1, .image_type = 1, .map_entry_bits = 24, .depth = 8}, {0}),
       "color map has zero length"},
      // as netpbm writes 15-bit entries
      {"15-bit map", fixtures::read_fixture("tga/mapped15.tga"), "invalid color map depth"},
      {"no width", tga_file({.width = 0}, pixel), "the image dimensions are zero"},
      {"no height", tga_file({.height = 0}, pixel), "the image dimensions are zero"},
      {"15 bits a pixel", tga_file({.depth = 15}, pixel), "invalid pixel depth"},
      {"mapped with 16 bits a pixel",
       tga_file(
           {.map_type = 1, .image_type = 1, .map_length = 2, .map_entry_bits = 24, .depth = 16},
           two_entries),
       "invalid pixel depth"},
      {"nothing at all", {}, "premature end of file"},
      {"header cut short", Bytes(rgb24.begin(), rgb24.begin() + 17), "premature end of file"},
      {"image ID cut short", tga_file({.id_length = 4}, {1, 2, 3}), "premature end of file"},
      {"map cut short", tga_file(mapped, {1, 2, 3, 4, 5}), "premature end of file"},
      {"pixels cut short", Bytes(rgb24.begin(), rgb24.end() - 1), "premature end of file"},
      {"too many pixels", tga_file({.width = 0xFFFF, .height = 0xFFFF}, pixel), "out of memory"},
      // more pixels than even one run packet after another could give
      {"huge run-length picture, little data",
       tga_file({.image_type = 10, .width = 4000, .height = 4000}, Bytes(40, 0xFF)),
       "premature end of file"},
      {"a run past the picture", tga_file({.image_type = 10}, {0x81, 1, 2, 3}),
       "RLE data is corrupt"},
      {"stored pixels past the picture", tga_file({.image_type = 10}, {0x01, 1, 2, 3, 4, 5, 6}),
       "RLE data is corrupt"},
      {"an index past the map", tga_file(mapped, {1, 2, 3, 4, 5, 6, 2}),
       "color map index out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Image> image;
    EXPECT_EQ(printed_by([&] { image = decode_tga_bytes(c.file); }),
              std::string("TGA: Read error from buffer\n") + c.text + "\n");
    EXPECT_FALSE(image);
    // The file variant says nothing: the caller falls back to its own copy.
    std::optional<Image> from_file;
    // Every case overwrites the same temporary file, and the file entry point then reads it.
    const auto path = testing::TempDir() + "refused.tga";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.file.data()),
               static_cast<std::streamsize>(c.file.size()));
    EXPECT_EQ(printed_by([&] { from_file = decode_tga_file(path); }), "");
    EXPECT_FALSE(from_file);
  }
}

TEST(TgaTest, EveryTruncationDecodesOrFailsCleanly) {
  for (const char* file : {"tga/mapped_rle.tga", "tga/rle24_top_down.tga", "tga/rgba32.tga"}) {
    SCOPED_TRACE(file);
    const Bytes whole = fixtures::read_fixture(file);
    // Tries every prefix, from the empty one up to one byte short of the whole file.
    for (std::size_t size = 0; size < whole.size(); ++size) {
      std::optional<Image> image;
      const std::string printed =
          printed_by([&] { image = decode_tga_bytes(std::span(whole.data(), size)); });
      // A cut-short run-length file can still decode, because expansion simply stops where the
      // data ends. Either way, the plane must cover width x height.
      if (image) {
        EXPECT_EQ(image->pixels.size(), std::size_t{image->width} * image->height) << size;
      } else {
        // A refusal must come with the buffer error line and not with some other output.
        EXPECT_TRUE(printed.starts_with("TGA: Read error from buffer\n")) << size;
      }
    }
  }
}

TEST(TgaTest, MissingFileIsSilent) {
  std::optional<Image> image;
  // A path that does not exist gives no picture and prints nothing.
  EXPECT_EQ(printed_by([&] { image = decode_tga_file(fixtures::kFolder / "missing.tga"); }), "");
  EXPECT_FALSE(image);
}

TEST(TgaTest, ResultTextsOfCodesReadingNeverGives) {
  // Codes 3, 14 and 17 have texts, but no reading result uses them. 18 is one past the table and
  // -1 is below it, so both are unknown.
  EXPECT_EQ(tga_result_text(0), "no error");
  EXPECT_EQ(tga_result_text(3), "error writing to file");
  EXPECT_EQ(tga_result_text(14), "image is not color mapped");
  EXPECT_EQ(tga_result_text(17), "image is mono");
  EXPECT_EQ(tga_result_text(18), "unknown error code");
  EXPECT_EQ(tga_result_text(-1), "unknown error code");
}

}  // namespace
}  // namespace orbrand
