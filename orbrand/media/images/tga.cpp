/*
 * Decodes TGA pictures from a byte span or a file into the screen's 16-bit pixels plus an optional
 * alpha plane. read_tga fills one TgaContents in file order: read_header, then the skipped image
 * ID, read_colour_map, read_pixels (which expands run-length packets through expand_runs) and, for
 * colour-mapped pictures, check_map_indices. The first result other than kNoError stops it.
 * convert then walks the stored rows in screen order, swaps map indices for their entries and
 * unpacks each stored colour with colour_of. decode_tga_bytes prints the result text on failure,
 * while decode_tga_file fails silently.
 */
#include "orbrand/media/images/tga.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <utility>
#include <vector>

#include "orbrand/media/images/byte_reader.h"
#include "orbrand/media/images/decoding.h"

namespace orbrand {
namespace {

// The result codes that reading produces; tga_result_text has them all.
enum class TgaResult {
  kNoError = 0,
  kPrematureEnd = 2,
  kInvalidMapType = 4,
  kInvalidImageType = 5,
  kNoImageData = 6,
  kMappedWithoutMap = 7,
  kExtraneousMap = 8,
  kEmptyMap = 9,
  kInvalidMapDepth = 10,
  kZeroDimensions = 11,
  kInvalidPixelDepth = 12,
  kOutOfMemory = 13,
  kCorruptRle = 15,
  kMapIndexOutOfRange = 16,
};

// The table is indexed by result code: decode_tga_bytes takes a TgaResult's int value and looks
// its text up here. Each enumerator must therefore keep the position of its text. Codes 1, 3, 14
// and 17 have texts but no enumerator.
constexpr std::array<std::string_view, 18> kResultTexts = {
    "no error",                                          // 0
    "error opening file",                                // 1
    "premature end of file",                             // 2
    "error writing to file",                             // 3
    "invalid color map type",                            // 4
    "invalid image type",                                // 5
    "no image data included",                            // 6
    "color-mapped image without color map",              // 7
    "non-color-mapped image with extraneous color map",  // 8
    "color map has zero length",                         // 9
    "invalid color map depth",                           // 10
    "the image dimensions are zero",                     // 11
    "invalid pixel depth",                               // 12
    "out of memory",                                     // 13
    "image is not color mapped",                         // 14
    "RLE data is corrupt",                               // 15
    "color map index out of range",                      // 16
    "image is mono",                                     // 17
};

// When kTopToBottom is clear, convert takes the last stored row as the top one. When kRightToLeft
// is set, it takes each row's last stored pixel as the leftmost.
constexpr std::uint8_t kTopToBottom = 0x20;  // descriptor bits
constexpr std::uint8_t kRightToLeft = 0x10;
// A packet byte: the run bit, and the pixel count less one in the low seven bits.
constexpr std::uint8_t kRunPacket = 0x80;
constexpr std::uint8_t kPacketCount = 0x7F;
// A packet holds at most 128 pixels; read_pixels uses this to bound a run-length picture's size.
constexpr std::size_t kLongestPacket = kPacketCount + 1;

// The file's header as stored.
struct TgaHeader {
  std::uint8_t id_length = 0;
  std::uint8_t map_type = 0;  // 0 none, 1 present
  // Types 1 to 3 are stored as is and 9 to 11 are run-length; types 1 and 9 hold map indices.
  std::uint8_t image_type = 0;
  std::uint16_t map_first = 0;
  std::uint16_t map_length = 0;
  std::uint8_t map_entry_bits = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t depth = 0;  // bits per pixel
  std::uint8_t descriptor = 0;

  bool mapped() const { return image_type == 1 || image_type == 9; }
  // This means run-length only after read_header has applied valid_image_type, which leaves no
  // type from 4 to 8.
  bool run_length() const { return image_type >= 9; }
  // read_header allows only depths of 8, 16, 24 or 32, so 16 bits give 2 bytes and 32 bits give 4.
  std::size_t pixel_bytes() const { return depth / 8; }
  std::size_t entry_bytes() const { return map_entry_bits / 8; }
  // Widened before multiplying, because 65535 x 65535 = 4,294,836,225 does not fit in int.
  std::size_t pixel_count() const { return std::size_t{width} * height; }
};

// A read file: its header, the colour map with the stored entries placed
// from entry `map_first` on, and the pixels in stored order.
struct TgaContents {
  TgaHeader header;
  // Holds map_first + map_length entries, so a pixel's index finds its entry directly.
  std::vector<std::uint8_t> colour_map;
  // Views either the caller's bytes (stored data) or `expanded` (run-length data), so whichever it
  // views must outlive it.
  std::span<const std::uint8_t> pixels;
  std::vector<std::uint8_t> expanded;  // what `pixels` shows of run-length data
};

bool valid_image_type(std::uint8_t type) {
  return (type >= 1 && type <= 3) || (type >= 9 && type <= 11);
}

bool valid_depth(std::uint8_t bits) {
  return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Reads field by field, answering the first fault in file order.
TgaResult read_header(ByteReader& in, TgaHeader& header) {
  const auto id_length = in.u8();
  const auto map_type = in.u8();
  // Both bytes are read before either is tested, so input missing the map type byte is a premature
  // end.
  if (!id_length || !map_type) return TgaResult::kPrematureEnd;
  if (*map_type > 1) return TgaResult::kInvalidMapType;
  const auto image_type = in.u8();
  if (!image_type) return TgaResult::kPrematureEnd;
  // Type 0 has its own text and is tested before the general type check.
  if (*image_type == 0) return TgaResult::kNoImageData;
  if (!valid_image_type(*image_type)) return TgaResult::kInvalidImageType;
  header.id_length = *id_length;
  header.map_type = *map_type;
  header.image_type = *image_type;
  // A map must be present exactly when the type is 1 or 9.
  if (header.mapped() && header.map_type == 0) return TgaResult::kMappedWithoutMap;
  if (!header.mapped() && header.map_type == 1) return TgaResult::kExtraneousMap;

  const auto map_first = in.u16();
  const auto map_length = in.u16();
  const auto map_entry_bits = in.u8();
  if (!map_first || !map_length || !map_entry_bits) return TgaResult::kPrematureEnd;
  // Without a map, these three fields are read but not checked.
  if (header.map_type == 1 && *map_length == 0) return TgaResult::kEmptyMap;
  if (header.map_type == 1 && *map_entry_bits != 16 && *map_entry_bits != 24 &&
      *map_entry_bits != 32) {
    return TgaResult::kInvalidMapDepth;
  }
  // The four origin bytes are read only to be skipped.
  const auto origin = in.bytes(4);
  const auto width = in.u16();
  const auto height = in.u16();
  if (!origin || !width || !height) return TgaResult::kPrematureEnd;
  if (*width == 0 || *height == 0) return TgaResult::kZeroDimensions;
  const auto depth = in.u8();
  if (!depth) return TgaResult::kPrematureEnd;
  // A mapped picture needs one byte per index, so 16 bits a pixel is refused there even though 16
  // is a valid depth.
  if (!valid_depth(*depth) || (header.mapped() && *depth != 8)) {
    return TgaResult::kInvalidPixelDepth;
  }
  const auto descriptor = in.u8();
  if (!descriptor) return TgaResult::kPrematureEnd;
  // These fields are stored only once every check has passed.
  header.map_first = *map_first;
  header.map_length = *map_length;
  header.map_entry_bits = *map_entry_bits;
  header.width = *width;
  header.height = *height;
  header.depth = *depth;
  header.descriptor = *descriptor;
  return TgaResult::kNoError;
}

// Does nothing without a map. Otherwise it reads entry_bytes x map_length bytes and copies them
// into a map sized for map_first + map_length entries, starting at entry map_first. Example: with
// map_first 2 and two 24-bit entries, the 6 stored bytes go to bytes 6 to 11 of a 12-byte map, so
// index 3 reads the second stored entry.
TgaResult read_colour_map(ByteReader& in, TgaContents& contents) {
  const TgaHeader& header = contents.header;
  if (header.map_type == 0) return TgaResult::kNoError;
  const auto stored = in.bytes(header.entry_bytes() * header.map_length);
  if (!stored) return TgaResult::kPrematureEnd;
  const std::size_t entries = std::size_t{header.map_first} + header.map_length;
  auto colour_map = try_allocate<std::uint8_t>(header.entry_bytes() * entries);
  // A failed allocation is reported as out of memory.
  if (!colour_map) return TgaResult::kOutOfMemory;
  std::copy(
      stored->begin(), stored->end(),
      colour_map->begin() + static_cast<std::ptrdiff_t>(header.entry_bytes() * header.map_first));
  contents.colour_map = std::move(*colour_map);
  return TgaResult::kNoError;
}

// Expands packets until the picture is full or the data ends (what is not
// written stays zero). A packet reaching past the picture is corrupt.
TgaResult expand_runs(ByteReader& in, std::size_t pixel_bytes, std::span<std::uint8_t> out) {
  auto next = out.begin();
  while (next != out.end()) {
    const auto packet = in.u8();
    if (!packet) break;
    // The low seven bits hold the count less one: 0x81 is a run of 2 pixels, 0x02 is 3 stored
    // pixels.
    const std::size_t count = (*packet & kPacketCount) + 1u;
    // The whole packet must fit in the space that is left. This is tested before its data is read,
    // so an overrunning packet is corrupt even when its data is cut short.
    if (count * pixel_bytes > static_cast<std::size_t>(out.end() - next)) {
      return TgaResult::kCorruptRle;
    }
    if (*packet & kRunPacket) {
      const auto pixel = in.bytes(pixel_bytes);
      // A run whose pixel is missing ends the data; the pixels written so far stand.
      if (!pixel) break;
      for (std::size_t i = 0; i < count; ++i) next = std::copy(pixel->begin(), pixel->end(), next);
      continue;
    }
    // Stored pixels: as many whole ones as are there.
    const std::size_t whole = std::min(count, in.remaining() / pixel_bytes);
    const auto pixels = in.bytes(whole * pixel_bytes);
    next = std::copy(pixels->begin(), pixels->end(), next);
    // Less than one whole pixel is left, so nothing more can be expanded.
    if (whole < count) break;
  }
  return TgaResult::kNoError;
}

TgaResult read_pixels(ByteReader& in, TgaContents& contents) {
  const TgaHeader& header = contents.header;
  // Checked before size is computed and before any allocation, for stored and run-length data
  // alike.
  if (header.pixel_count() > kMaxPicturePixels) return TgaResult::kOutOfMemory;
  const std::size_t size = header.pixel_count() * header.pixel_bytes();
  if (!header.run_length()) {
    // Stored data is viewed in place rather than copied, and it must be there in full.
    const auto pixels = in.bytes(size);
    if (!pixels) return TgaResult::kPrematureEnd;
    contents.pixels = *pixels;
    return TgaResult::kNoError;
  }
  // Even one run packet after another could not fill the picture: its size
  // is absurd for the data, so it is refused before it is allocated.
  if (in.remaining() / (1 + header.pixel_bytes()) * kLongestPacket < header.pixel_count()) {
    return TgaResult::kPrematureEnd;
  }
  auto expanded = try_allocate<std::uint8_t>(size);
  if (!expanded) return TgaResult::kOutOfMemory;
  // The buffer is moved in before `pixels` is pointed at it, so the view refers to the buffer that
  // contents keeps.
  contents.expanded = std::move(*expanded);
  contents.pixels = contents.expanded;
  // Expansion that stops early still returns kNoError; only an overrunning packet fails.
  return expand_runs(in, header.pixel_bytes(), contents.expanded);
}

TgaResult check_map_indices(const TgaContents& contents) {
  // The map has map_first + map_length entries, and since read_header refuses an empty map there
  // is at least one. Each stored 8-bit index must be below that count: with two entries, index 2
  // is refused.
  const std::size_t entries = contents.colour_map.size() / contents.header.entry_bytes();
  const bool in_range = std::all_of(contents.pixels.begin(), contents.pixels.end(),
                                    [entries](std::uint8_t index) { return index < entries; });
  return in_range ? TgaResult::kNoError : TgaResult::kMapIndexOutOfRange;
}

TgaResult read_tga(std::span<const std::uint8_t> bytes, TgaContents& contents) {
  ByteReader in(bytes);
  if (const auto result = read_header(in, contents.header); result != TgaResult::kNoError) {
    return result;
  }
  // Only the image ID's presence is checked; its bytes are skipped.
  if (!in.bytes(contents.header.id_length)) return TgaResult::kPrematureEnd;
  if (const auto result = read_colour_map(in, contents); result != TgaResult::kNoError) {
    return result;
  }
  if (const auto result = read_pixels(in, contents); result != TgaResult::kNoError) return result;
  // Indices are checked after all pixels are read, so every lookup in convert lands inside the
  // map.
  return contents.header.mapped() ? check_map_indices(contents) : TgaResult::kNoError;
}

struct Rgba {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 0;
};

// A stored pixel or colour map entry of 1 (grey), 2, 3 or 4 bytes.
Rgba colour_of(std::span<const std::uint8_t> stored) {
  switch (stored.size()) {
    case 1:
      // Grey copies one byte into all three channels, with alpha 0.
      return {stored[0], stored[0], stored[0], 0};
    case 2: {
      // The low byte comes first. Red is bits 10 to 14, green bits 5 to 9 and blue bits 0 to 4,
      // each moved to the top of its byte; bit 15 becomes alpha 255 or 0. For example, 0x7C00
      // gives red 248, and 0x801F gives blue 248 with alpha 255.
      const unsigned value = stored[0] | stored[1] << 8;
      return {static_cast<std::uint8_t>((value >> 7) & 0xF8),
              static_cast<std::uint8_t>((value >> 2) & 0xF8),
              static_cast<std::uint8_t>((value & 31) << 3),
              static_cast<std::uint8_t>(value & 0x8000 ? 255 : 0)};
    }
    case 3:
      // Stored as blue, green, red; the 4-byte form adds alpha last.
      return {stored[2], stored[1], stored[0], 0};
    default:
      return {stored[2], stored[1], stored[0], stored[3]};
  }
}

// The picture top row first, left column first, in the screen's format.
std::optional<Image> convert(const TgaContents& contents) {
  const TgaHeader& header = contents.header;
  // Both planes cover every pixel, but the alpha plane is kept only if some pixel's alpha is not
  // 0.
  auto pixels = try_allocate<std::uint16_t>(header.pixel_count());
  auto alpha = try_allocate<std::uint8_t>(header.pixel_count());
  if (!pixels || !alpha) {
    // This message is printed from either entry point, unlike the read errors in decode_tga_file.
    std::puts("TGA: Couldn't allocate buffer");
    return std::nullopt;
  }
  const std::size_t pixel_bytes = header.pixel_bytes();
  const std::size_t entry_bytes = header.entry_bytes();
  // Each stored row is width x pixel_bytes bytes, and contents.pixels holds height of them.
  const std::size_t row_bytes = header.width * pixel_bytes;
  const bool bottom_up = (header.descriptor & kTopToBottom) == 0;
  const bool right_to_left = (header.descriptor & kRightToLeft) != 0;
  bool translucent = false;
  std::size_t out = 0;
  for (std::size_t y = 0; y < header.height; ++y) {
    // With bottom-up storage, output row 0 is stored row height - 1.
    const std::size_t stored_y = bottom_up ? header.height - 1 - y : y;
    const auto row = contents.pixels.subspan(stored_y * row_bytes, row_bytes);
    for (std::size_t x = 0; x < header.width; ++x, ++out) {
      const std::size_t stored_x = right_to_left ? header.width - 1 - x : x;
      auto stored = row.subspan(stored_x * pixel_bytes, pixel_bytes);
      if (header.mapped()) {
        // A mapped pixel is one index byte, replaced here by its map entry.
        stored = std::span(contents.colour_map).subspan(stored[0] * entry_bytes, entry_bytes);
      }
      const Rgba colour = colour_of(stored);
      (*pixels)[out] = rgb565(colour.red, colour.green, colour.blue);
      (*alpha)[out] = colour.alpha;
      // Alpha that is 0 everywhere, as in a 32-bit picture with alpha all 0, means no plane at
      // all. Alpha of 255 everywhere still keeps the plane.
      translucent = translucent || colour.alpha != 0;
    }
  }
  Image image;
  image.width = header.width;
  image.height = header.height;
  image.pixels = std::move(*pixels);
  if (translucent) image.alpha = std::move(*alpha);
  return image;
}

}  // namespace

// On refusal, prints the fixed buffer error line and the result text, then returns nothing.
std::optional<Image> decode_tga_bytes(std::span<const std::uint8_t> bytes) {
  TgaContents contents;
  const TgaResult result = read_tga(bytes, contents);
  if (result != TgaResult::kNoError) {
    const std::string_view text = tga_result_text(static_cast<int>(result));
    // %.*s takes the length explicitly, because a string_view need not end in a null.
    std::printf("TGA: Read error from buffer\n%.*s\n", static_cast<int>(text.size()), text.data());
    return std::nullopt;
  }
  return convert(contents);
}

std::optional<Image> decode_tga_file(const std::filesystem::path& path) {
  const FileContents file = read_picture_file(path);
  // A file that cannot be opened or read into memory gives nothing and prints nothing. Read errors
  // after this point are silent too.
  if (file.status == FileContents::Status::kCannotOpen ||
      file.status == FileContents::Status::kNoMemory) {
    return std::nullopt;
  }
  // A short read decodes what was read: it is then as short as the file.
  TgaContents contents;
  if (read_tga(file.bytes, contents) != TgaResult::kNoError) return std::nullopt;
  return convert(contents);
}

std::string_view tga_result_text(int code) {
  // Negative codes, and codes from 18 upward, have no entry in the table.
  if (code < 0 || static_cast<std::size_t>(code) >= kResultTexts.size()) {
    return "unknown error code";
  }
  return kResultTexts[static_cast<std::size_t>(code)];
}

}  // namespace orbrand
