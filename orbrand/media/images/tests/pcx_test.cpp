/*
 * Tests the PCX decoder against fixture pictures and ImageMagick's dumps of them, and against
 * files built on the spot by pcx_file. Each decode is wrapped so that its printed output is
 * checked: a success must print nothing, and a refusal exactly one ERROR line. The cases cover the
 * header-palette fallback, the run-length rules, each refusal message, every truncation of a
 * fixture and a missing file.
 */
#include "orbrand/media/images/pcx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "orbrand/media/images/tests/image_fixtures.h"

namespace orbrand {
namespace {

using fixtures::Bytes;
using fixtures::printed_by;
using fixtures::put_u16;
using fixtures::ToolPixel;

constexpr std::size_t kHeaderSize = 128;
// One marker byte plus 256 × 3 colour bytes; cutting this many from a fixture's end removes its
// end palette.
constexpr std::size_t kPaletteTail = 769;  // marker and 256 colours

ToolPixel tool_colour(const PaletteColour& entry) {
  return {entry.red, entry.green, entry.blue};
}

// Fails the test if decoding prints anything, so a passing decode is also a silent one.
std::optional<PcxPicture> decode_quietly(const Bytes& bytes) {
  std::optional<PcxPicture> picture;
  EXPECT_EQ(printed_by([&] { picture = decode_pcx_bytes(bytes); }), "");
  return picture;
}

// A version-0 file (so the header palette: 16 grey levels) with the given
// size, scan line and run-length stream.
Bytes pcx_file(std::uint16_t width, std::uint16_t height, std::uint16_t bytes_per_line,
               const Bytes& stream) {
  Bytes file(kHeaderSize + stream.size());
  std::copy(stream.begin(), stream.end(), file.begin() + kHeaderSize);
  file[0] = 10;
  file[2] = 1;
  file[3] = 8;
  // xmin and ymin stay 0, so storing width - 1 as xmax gives the width back: width 3 stores 2.
  // Width 0 wraps to 0xFFFF and reads back as 65536.
  put_u16(file, 8, static_cast<std::uint16_t>(width - 1));
  put_u16(file, 10, static_cast<std::uint16_t>(height - 1));
  // Entry i of the 16-colour header palette is grey level i × 16; entry 2, for example, is
  // 32,32,32.
  for (std::size_t i = 0; i < 48; ++i) file[16 + i] = static_cast<std::uint8_t>(i / 3 * 16);
  file[65] = 1;
  // The decoder's scan line is this times the planes byte at offset 65.
  put_u16(file, 66, bytes_per_line);
  return file;
}

TEST(PcxTest, DecodesWhatTheToolSees) {
  struct Case {
    const char* file;
    std::size_t keyed;  // pixels of the two key colours
  };
  const Case cases[] = {
      // 15 x 14 with 201 colours, one of each key; 15 bytes a line
      {"keys.pcx", 2},
      // the same picture with lines padded to 16 bytes
      {"padded.pcx", 2},
      // 3 x 2, every index a literal byte
      {"small.pcx", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fixtures::ToolView view = fixtures::read_tool_view(c.file);
    const auto picture = decode_quietly(fixtures::read_fixture(std::string("pcx/") + c.file));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, view.width);
    ASSERT_EQ(picture->height, view.height);
    const auto image = pcx_image(*picture);
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->has_alpha());
    std::size_t keyed = 0;
    for (int y = 0; y < view.height; ++y) {
      for (int x = 0; x < view.width; ++x) {
        SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
        const auto at = static_cast<std::size_t>(y * view.width + x);
        const ToolPixel& tool = view.at(x, y);
        // The palette colour is compared at full 8 bits, while the screen pixel is compared only
        // after reduction to 565.
        EXPECT_EQ(tool_colour(picture->palette[picture->indices[at]]), tool);
        std::uint16_t expected = fixtures::screen_colour(tool);
        if (tool == ToolPixel{123, 123, 123}) expected = kTransparentKey;
        if (tool == ToolPixel{222, 111, 222}) expected = kShadowKey;
        keyed += expected == kTransparentKey || expected == kShadowKey;
        EXPECT_EQ(image->pixels[at], expected);
      }
    }
    // Checks that the key colours really occurred, so the key mapping was exercised.
    EXPECT_EQ(keyed, c.keyed);
  }
}

TEST(PcxTest, ReadsFilesLikeBytes) {
  std::optional<PcxPicture> from_file;
  EXPECT_EQ(printed_by([&] { from_file = decode_pcx_file(fixtures::kFolder / "pcx/keys.pcx"); }),
            "");
  const auto from_bytes = decode_quietly(fixtures::read_fixture("pcx/keys.pcx"));
  ASSERT_TRUE(from_file);
  ASSERT_TRUE(from_bytes);
  EXPECT_EQ(from_file->indices, from_bytes->indices);
  EXPECT_EQ(from_file->palette, from_bytes->palette);
}

// Without a 256-colour palette at the end, entries 0-15 are the header's
// colours and the rest black; the indices are unchanged.
TEST(PcxTest, FallsBackToTheHeaderPalette) {
  struct Case {
    const char* name;
    const char* file;
    std::function<void(Bytes&)> change;
  };
  // small.pcx cut to 134 bytes is shorter than 769, so the decoder looks for the marker at byte 0
  // and finds the manufacturer byte 10. Version 2 ignores an end palette that is still there, and
  // a zeroed marker is not recognised.
  const Case cases[] = {
      {"shorter than the palette", "pcx/small.pcx",
       [](Bytes& file) { file.resize(file.size() - kPaletteTail); }},
      {"not version 5", "pcx/small.pcx", [](Bytes& file) { file[1] = 2; }},
      {"no marker", "pcx/keys.pcx", [](Bytes& file) { file[file.size() - kPaletteTail] = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes file = fixtures::read_fixture(c.file);
    // Decoded before the change, so the indices can be shown to be unaffected by the palette.
    const auto original = decode_quietly(file);
    c.change(file);
    const auto picture = decode_quietly(file);
    ASSERT_TRUE(original);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->indices, original->indices);
    for (std::size_t i = 0; i < 256; ++i) {
      const PaletteColour expected =
          i < 16 ? PaletteColour{file[16 + i * 3], file[17 + i * 3], file[18 + i * 3]}
                 : PaletteColour{};
      EXPECT_EQ(picture->palette[i], expected) << "entry " << i;
    }
  }
  // The tool writes its colours into the header as well.
  Bytes small = fixtures::read_fixture("pcx/small.pcx");
  small.resize(small.size() - kPaletteTail);
  const auto picture = decode_quietly(small);
  ASSERT_TRUE(picture);
  const fixtures::ToolView view = fixtures::read_tool_view("small.pcx");
  for (std::size_t i = 0; i < picture->indices.size(); ++i) {
    // small.pcx has few enough colours that the header palette alone reproduces the tool's view.
    EXPECT_EQ(tool_colour(picture->palette[picture->indices[i]]), view.pixels[i]);
  }
}

TEST(PcxTest, RunLengthStream) {
  struct Case {
    const char* name;
    std::uint16_t width;
    std::uint16_t height;
    std::uint16_t bytes_per_line;
    std::uint8_t planes;
    Bytes stream;
    Bytes indices;
  };
  // 0xC2 is 192 + 2, a run of two 7s; 200 is at least 192, so even a single 200 needs a run byte.
  // 0xC3 wants three 5s, but the 2-byte line takes two, and the next line starts with the literal
  // 1. With 4 bytes a line and width 3, the fourth byte is decoded and then dropped. Two planes
  // make a 4-byte line whose second half is dropped.
  const Case cases[] = {
      {"literals", 3, 2, 3, 1, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
      {"runs, and a literal needing a run byte",
       2,
       2,
       2,
       1,
       {0xC2, 7, 0xC1, 200, 9},
       {7, 7, 200, 9}},
      {"a count of 0 writes nothing", 2, 1, 2, 1, {0xC0, 5, 0xC2, 8}, {8, 8}},
      {"a run stops at the end of its line", 2, 2, 2, 1, {0xC3, 5, 1, 2}, {5, 5, 1, 2}},
      {"pad bytes are dropped", 3, 2, 4, 1, {1, 2, 3, 99, 0xC4, 6}, {1, 2, 3, 6, 6, 6}},
      {"planes after the first are dropped", 2, 1, 2, 2, {1, 2, 3, 4}, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes file = pcx_file(c.width, c.height, c.bytes_per_line, c.stream);
    file[65] = c.planes;
    const auto picture = decode_quietly(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->indices, c.indices);
  }
}

TEST(PcxTest, RefusedFilesPrintWhy) {
  const Bytes small = fixtures::read_fixture("pcx/small.pcx");
  // 4000 × 4000 is under the pixel limit, but it needs at least 64 stream bytes a line (4000 / 63
  // rounded up) × 4000 lines = 256000, so 10 bytes are refused before 16 million are allocated.
  const Bytes ten_lines = pcx_file(4000, 4000, 4000, Bytes(10, 0xFF));
  struct Case {
    const char* name;
    Bytes file;
    std::string printed;
  };
  std::vector<Case> cases = {
      {"no whole header", Bytes(small.begin(), small.begin() + kHeaderSize - 1),
       "ERROR: PCX Read Result fail\n"},
      {"data ends in the second line", Bytes(small.begin(), small.begin() + kHeaderSize + 4),
       "ERROR: Couldn't decode line\n"},
      {"a run without its value", pcx_file(2, 1, 2, {0xC2}), "ERROR: Couldn't decode line\n"},
      {"lines shorter than the picture", pcx_file(3, 1, 2, {1, 2, 3}),
       "ERROR: Couldn't decode line\n"},
      // a picture that the data could not fill is refused before it is made
      {"huge picture, little data", ten_lines, "ERROR: Couldn't decode line\n"},
      {"width past 16 bits", pcx_file(0, 1, 2, {1, 2}), "ERROR: PCX Blk NULL\n"},
      {"too many pixels", pcx_file(0xFFFF, 0xFFFF, 0xFFFF, {}), "ERROR: PCX Blk NULL\n"},
  };
  Bytes right_of_left = pcx_file(2, 1, 2, {1, 2});
  // xmax stays 1, so the width comes out as 1 - 5 + 1 = -3.
  put_u16(right_of_left, 4, 5);  // xmin past xmax
  cases.push_back({"corners swapped", right_of_left, "ERROR: PCX Blk NULL\n"});
  Bytes no_planes = pcx_file(2, 1, 2, {1, 2});
  // No planes make a line of 0 bytes, shorter than the width of 2.
  no_planes[65] = 0;
  cases.push_back({"no planes", no_planes, "ERROR: Couldn't decode line\n"});
  // Shorter than a palette, so the marker is looked for at the first byte.
  Bytes cut_palette(small.begin(), small.end() - kPaletteTail);
  // The marker then stands at the tail's start, and fewer than 768 bytes follow it.
  cut_palette[0] = 12;
  cases.push_back({"palette cut short", cut_palette, "ERROR: Bad palette!\n"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<PcxPicture> picture;
    EXPECT_EQ(printed_by([&] { picture = decode_pcx_bytes(c.file); }), c.printed);
    EXPECT_FALSE(picture);
  }
}

// Every decode that succeeds must come from a size that kept all the pixel data, and every failure
// must print an ERROR line.
TEST(PcxTest, EveryTruncationFailsCleanly) {
  const Bytes whole = fixtures::read_fixture("pcx/keys.pcx");
  for (std::size_t size = 0; size < whole.size(); ++size) {
    std::optional<PcxPicture> picture;
    const std::string printed =
        printed_by([&] { picture = decode_pcx_bytes(std::span(whole.data(), size)); });
    // Cut within the palette, the picture decodes with the header palette.
    if (picture) {
      EXPECT_GE(size, whole.size() - kPaletteTail) << size;
    } else {
      EXPECT_TRUE(printed.starts_with("ERROR: ")) << size;
    }
  }
}

// The open fails before anything is read, so only the fopen message is printed.
TEST(PcxTest, MissingFile) {
  std::optional<PcxPicture> picture;
  EXPECT_EQ(printed_by([&] { picture = decode_pcx_file(fixtures::kFolder / "missing.pcx"); }),
            "ERROR: Can't fopen() pcx\n");
  EXPECT_FALSE(picture);
}

}  // namespace
}  // namespace orbrand
