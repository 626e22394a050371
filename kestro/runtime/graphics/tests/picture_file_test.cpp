#include "kestro/runtime/graphics/picture_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Pixel = std::array<int, 4>;  // red, green, blue, alpha
using Decoder = bool (*)(RgbaImage&, const std::filesystem::path&, std::int64_t);

const std::filesystem::path kFixtures = PICTURE_FIXTURES;

Bytes read_fixture(const std::string& name) {
  std::ifstream file(kFixtures / name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

std::int64_t colour_of(const Pixel& pixel) {
  return pixel[0] + pixel[1] * 256 + pixel[2] * 65536;
}

Pixel pixel_at(const RgbaImage& image, int x, int y) {
  const auto at = static_cast<std::size_t>((y * image.width + x) * 4);
  return {image.data[at], image.data[at + 1], image.data[at + 2], image.data[at + 3]};
}

// ImageMagick's own view of a fixture, from its "txt:" pixel dump (FILE.txt
// beside the fixture): a header line "# ImageMagick pixel enumeration:
// WIDTH,HEIGHT,MAX,SPACE", then one "X,Y: (C,C,C[,A])" line a pixel, grey
// given as three equal channels. Channels of 16-bit dumps keep their high
// byte, as a decoder that strips 16 bits to 8 does.
struct ToolView {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

ToolView read_tool_view(const std::string& fixture) {
  std::ifstream dump(kFixtures / (fixture + ".txt"));
  std::string line;
  std::getline(dump, line);
  ToolView view;
  int maximum = 0;
  EXPECT_EQ(std::sscanf(line.c_str(), "# ImageMagick pixel enumeration: %d,%d,%d", &view.width,
                        &view.height, &maximum),
            3);
  view.pixels.resize(static_cast<std::size_t>(view.width * view.height));
  while (std::getline(dump, line)) {
    int x = 0;
    int y = 0;
    Pixel pixel{0, 0, 0, maximum};
    const int fields = std::sscanf(line.c_str(), "%d,%d: (%d,%d,%d,%d)", &x, &y, &pixel[0],
                                   &pixel[1], &pixel[2], &pixel[3]);
    EXPECT_GE(fields, 5) << line;
    for (int& channel : pixel) channel = channel * 256 / (maximum + 1);
    view.pixels[static_cast<std::size_t>(y * view.width + x)] = pixel;
  }
  return view;
}

// Pictures that load. `keyed`: opaque, with the transparent colour applied
// (BMP pixels, and PNG pixels that have three channels after the
// conversions); otherwise the tool's alpha stays and the transparent colour
// is not looked at. `matching`: the tool's pixels of the transparent colour,
// so that every case shows the rule at work.
struct LoadCase {
  const char* file;
  Decoder decode;
  std::int64_t transparent_colour;
  bool keyed;
  bool upside_down;
  int matching;
};

const LoadCase kLoadCases[] = {
    // 5 x 4: rows of 5 index bytes padded to 8
    {"palette8.bmp", decode_bmp, 0x8000FF, true, false, 1},
    // 3 x 2: rows of 9 bytes padded to 12
    {"rgb24.bmp", decode_bmp, 0x8000FF, true, false, 1},
    // the fourth byte holds the tool's alpha, which is ignored
    {"rgb32.bmp", decode_bmp, kNoTransparentColour, true, false, 0},
    // negative height: read bottom row first all the same
    {"top_down.bmp", decode_bmp, 0x030201, true, true, 1},
    // the transparency chunk makes it RGB with alpha: its own alpha, no key
    {"palette_trns.png", decode_png, 0x8000FF, false, false, 1},
    {"rgba.png", decode_png, 0x8000FF, false, false, 1},
    {"grey.png", decode_png, 0x4D4D4D, false, false, 1},
    // 1 bit a pixel
    {"grey1.png", decode_png, kNoTransparentColour, false, false, 0},
    // 16 bits a channel, reduced to the high byte; 65535,0,32768 keys as 255,0,128
    {"rgb16.png", decode_png, 0x8000FF, true, false, 1},
    {"rgb_interlaced.png", decode_png, 0x8000FF, true, false, 1},
};

Pixel expected_pixel(Pixel tool, const LoadCase& c) {
  if (!c.keyed) return tool;
  if (colour_of(tool) == c.transparent_colour) return {0, 0, 0, 0};
  tool[3] = 255;
  return tool;
}

void expect_tool_view(const RgbaImage& image, const ToolView& view, const LoadCase& c) {
  ASSERT_EQ(image.width, view.width);
  ASSERT_EQ(image.height, view.height);
  ASSERT_EQ(image.data.size(), static_cast<std::size_t>(view.width * view.height * 4));
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      const Pixel tool = view.at(x, c.upside_down ? view.height - 1 - y : y);
      EXPECT_EQ(pixel_at(image, x, y), expected_pixel(tool, c)) << "at " << x << "," << y;
    }
  }
}

TEST(PictureFileTest, DecodesWhatTheToolSees) {
  for (const LoadCase& c : kLoadCases) {
    SCOPED_TRACE(c.file);
    const ToolView view = read_tool_view(c.file);
    EXPECT_EQ(std::count_if(view.pixels.begin(), view.pixels.end(),
                            [&](const Pixel& p) { return colour_of(p) == c.transparent_colour; }),
              c.matching);
    for (const Decoder decode : {c.decode, &decode_picture}) {
      RgbaImage image;
      ASSERT_TRUE(decode(image, kFixtures / c.file, c.transparent_colour));
      expect_tool_view(image, view, c);
    }
  }
}

// Starts non-empty, so that a failure visibly empties it.
RgbaImage filled_image() {
  return RgbaImage{2, 1, Bytes(8, 7)};
}

void expect_empty(const RgbaImage& image) {
  EXPECT_EQ(image.width, 0);
  EXPECT_EQ(image.height, 0);
  EXPECT_TRUE(image.data.empty());
}

TEST(PictureFileTest, RefusedFilesFailEmptyAndSilent) {
  struct Case {
    const char* file;
    std::vector<Decoder> decoders;
  };
  const Case cases[] = {
      {"palette4.bmp", {decode_bmp, decode_picture}},
      {"rgb565.bmp", {decode_bmp, decode_picture}},
      // two channels after the conversions
      {"grey_alpha.png", {decode_png, decode_picture}},
      {"grey_trns.png", {decode_png, decode_picture}},
      {"rgba.png", {decode_bmp}},
      {"rgb24.bmp", {decode_png}},
      {"missing.png", {decode_bmp, decode_png, decode_picture}},
      {"", {decode_bmp, decode_png, decode_picture}},  // the folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    for (const Decoder decode : c.decoders) {
      RgbaImage image = filled_image();
      ::testing::internal::CaptureStdout();
      EXPECT_FALSE(decode(image, kFixtures / c.file, 0x8000FF));
      EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
      expect_empty(image);
    }
  }
}

void put_u16(Bytes& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put_u32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  put_u16(bytes, at, static_cast<std::uint16_t>(value));
  put_u16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

void expect_bmp_fails(const Bytes& bytes) {
  RgbaImage image = filled_image();
  EXPECT_FALSE(decode_bmp_bytes(image, bytes, kNoTransparentColour));
  expect_empty(image);
}

TEST(PictureFileTest, BmpFailsOnEveryTruncation) {
  const Bytes whole = read_fixture("palette8.bmp");
  for (std::size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    expect_bmp_fails(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
  }
}

TEST(PictureFileTest, BmpFailsOnHostileHeaders) {
  // rgb24.bmp: 3 x 2, 24 bits, pixel data at 54, 2 rows of 12 bytes, 78 bytes.
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    int size;  // of the field: 2 or 4
  };
  constexpr std::uint32_t kIntMin = 0x80000000;
  const Case cases[] = {
      {"signature", 0, 0x4D43, 2},
      {"offset before the header's end", 10, 13, 4},
      {"offset 0", 10, 0, 4},
      {"offset at the end", 10, 78, 4},
      {"offset beyond the file", 10, 79, 4},
      {"largest offset", 10, 0xFFFFFFFF, 4},
      {"offset leaving no room for bits per pixel", 10, 29, 4},
      {"offset leaving one byte too few", 10, 55, 4},
      {"zero width", 18, 0, 4},
      {"negative width", 18, static_cast<std::uint32_t>(-3), 4},
      {"wider than the data", 18, 5, 4},
      {"largest width", 18, 0x7FFFFFFF, 4},
      {"zero height", 22, 0, 4},
      {"taller than the data", 22, 3, 4},
      {"largest height", 22, 0x7FFFFFFF, 4},
      {"INT_MIN height", 22, kIntMin, 4},
      {"most negative height but one", 22, kIntMin + 1, 4},
      {"0 bits", 28, 0, 2},
      {"4 bits", 28, 4, 2},
      {"16 bits", 28, 16, 2},
  };
  const Bytes valid = read_fixture("rgb24.bmp");
  RgbaImage image;
  ASSERT_EQ(valid.size(), 78u);
  ASSERT_TRUE(decode_bmp_bytes(image, valid, kNoTransparentColour));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = valid;
    if (c.size == 2) {
      put_u16(bytes, c.at, static_cast<std::uint16_t>(c.value));
    } else {
      put_u32(bytes, c.at, c.value);
    }
    expect_bmp_fails(bytes);
  }
}

// Indices past the palette the file carries read as black: the picture still
// loads, and never reads beyond the file.
TEST(PictureFileTest, BmpIndicesPastTheCarriedPaletteAreBlack) {
  constexpr std::size_t kPalette = 54;
  constexpr std::size_t kCarried = 10;
  const Bytes whole = read_fixture("palette8.bmp");
  const std::size_t offset = whole[10] | whole[11] << 8;
  Bytes bytes(whole.begin(), whole.begin() + kPalette + kCarried * 4);
  bytes.insert(bytes.end(), whole.begin() + static_cast<std::ptrdiff_t>(offset), whole.end());
  put_u32(bytes, 10, static_cast<std::uint32_t>(kPalette + kCarried * 4));

  std::set<std::int64_t> carried;
  for (std::size_t i = 0; i < kCarried; ++i) {
    const auto* entry = &whole[kPalette + i * 4];
    carried.insert(entry[2] + entry[1] * 256 + entry[0] * 65536);
  }
  const ToolView view = read_tool_view("palette8.bmp");
  RgbaImage image;
  ASSERT_TRUE(decode_bmp_bytes(image, bytes, kNoTransparentColour));
  ASSERT_EQ(image.width, view.width);
  ASSERT_EQ(image.height, view.height);
  constexpr Pixel kBlack{0, 0, 0, 255};
  int black = 0;
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      const Pixel tool = view.at(x, y);
      const bool kept = carried.contains(colour_of(tool));
      black += kept ? 0 : 1;
      EXPECT_EQ(pixel_at(image, x, y), kept ? tool : kBlack) << x << "," << y;
    }
  }
  EXPECT_GT(black, 0);
  EXPECT_LT(black, view.width * view.height);
}

// The chunk CRC that PNG readers check: CRC-32 over type and data.
std::uint32_t crc32(const std::uint8_t* bytes, std::size_t length) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::uint32_t get_u32_big_endian(const Bytes& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 |
                                    bytes[at + 3]);
}

void put_u32_big_endian(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<std::size_t>(i)] = value >> (24 - 8 * i) & 0xFF;
}

// Where the chunk of this type starts (its length field), or the end.
std::size_t find_chunk(const Bytes& png, std::string_view type) {
  const auto found = std::search(png.begin(), png.end(), type.begin(), type.end());
  return found == png.end() ? png.size() : static_cast<std::size_t>(found - png.begin()) - 4;
}

std::size_t chunk_end(const Bytes& png, std::size_t chunk) {
  return chunk + 12 + get_u32_big_endian(png, chunk);
}

void refresh_crc(Bytes& png, std::size_t chunk) {
  const std::uint32_t length = get_u32_big_endian(png, chunk);
  put_u32_big_endian(png, chunk + 8 + length, crc32(&png[chunk + 4], length + 4));
}

void expect_png_fails(const Bytes& bytes) {
  RgbaImage image = filled_image();
  EXPECT_FALSE(decode_png_bytes(image, bytes, "hostile.png", kNoTransparentColour));
  expect_empty(image);
}

TEST(PictureFileTest, PngFailsOnEveryTruncationBeforeTheImageDataEnds) {
  for (const char* file : {"rgba.png", "rgb_interlaced.png"}) {
    const Bytes whole = read_fixture(file);
    const std::size_t data_end = chunk_end(whole, find_chunk(whole, "IDAT"));
    ASSERT_LT(data_end, whole.size()) << file;
    for (std::size_t length = 0; length < data_end; ++length) {
      SCOPED_TRACE(length);
      expect_png_fails(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
    }
  }
}

// The header chunk starts at 8: width at 16, height at 20, colour type at 25.
constexpr std::size_t kHeaderChunk = 8;

void put_header_size(Bytes& png, std::uint32_t width, std::uint32_t height) {
  put_u32_big_endian(png, 16, width);
  put_u32_big_endian(png, 20, height);
  refresh_crc(png, kHeaderChunk);
}

TEST(PictureFileTest, PngFailsOnHostileChunks) {
  struct Case {
    const char* what;
    void (*spoil)(Bytes& png);
  };
  const Case cases[] = {
      {"largest width", [](Bytes& png) { put_header_size(png, 0x7FFFFFFF, 2); }},
      {"width beyond the limit", [](Bytes& png) { put_header_size(png, 16385, 2); }},
      {"height beyond the limit", [](Bytes& png) { put_header_size(png, 3, 16385); }},
      {"more rows than the file can hold", [](Bytes& png) { put_header_size(png, 4000, 4000); }},
      {"larger than any picture", [](Bytes& png) { put_header_size(png, 16384, 16384); }},
      {"zero height", [](Bytes& png) { put_header_size(png, 3, 0); }},
      {"colour type 5",
       [](Bytes& png) {
         png[25] = 5;
         refresh_crc(png, kHeaderChunk);
       }},
      {"header CRC", [](Bytes& png) { put_u32_big_endian(png, 20, 1); }},
      {"compressed data",
       [](Bytes& png) {
         const std::size_t data = find_chunk(png, "IDAT");
         png[data + 8] ^= 0xFF;  // the zlib header
         refresh_crc(png, data);
       }},
  };
  const Bytes valid = read_fixture("rgba.png");
  RgbaImage image;
  ASSERT_EQ(find_chunk(valid, "IHDR"), kHeaderChunk);
  ASSERT_TRUE(decode_png_bytes(image, valid, "valid.png", kNoTransparentColour));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = valid;
    c.spoil(bytes);
    expect_png_fails(bytes);
  }
}

}  // namespace
}  // namespace kestro
