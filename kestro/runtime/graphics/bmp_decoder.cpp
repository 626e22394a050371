#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "kestro/runtime/graphics/byte_reader.h"
#include "kestro/runtime/graphics/decoded_picture.h"
#include "kestro/runtime/graphics/picture_file.h"

namespace kestro {
namespace {

constexpr std::uint16_t kSignature = 0x4D42;  // "BM"
constexpr std::size_t kFileHeaderSize = 14;
// The block between the file header and the pixel data is read as a 40-byte
// information header followed by the palette, whatever size the header
// claims for itself.
constexpr std::size_t kPaletteStart = 40;
constexpr std::size_t kPaletteEntrySize = 4;
constexpr std::size_t kPaletteEntries = 256;

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// The fields of the headers that decoding uses.
struct BmpHeader {
  std::uint32_t offset = 0;            // of the pixel data
  std::span<const std::uint8_t> info;  // information header and palette
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t bits = 0;
};

// The header checked against itself and against the bytes present: all
// rows × row_length bytes of pixel data are in the file.
struct BmpLayout {
  std::int32_t width = 0;
  std::int32_t rows = 0;
  std::size_t bytes_per_pixel = 0;
  std::size_t row_length = 0;
  std::span<const std::uint8_t> info;
  std::span<const std::uint8_t> pixels;
};

std::optional<BmpHeader> read_header(const ByteReader& file) {
  if (file.u16(0) != kSignature) return std::nullopt;
  const auto offset = file.u32(10);
  if (!offset || *offset < kFileHeaderSize) return std::nullopt;
  const auto info = file.bytes(kFileHeaderSize, *offset - kFileHeaderSize);
  if (!info) return std::nullopt;
  const ByteReader block(*info);
  const auto width = block.i32(4);
  const auto height = block.i32(8);
  const auto bits = block.u16(14);
  if (!width || !height || !bits) return std::nullopt;
  return BmpHeader{*offset, *info, *width, *height, *bits};
}

std::optional<std::size_t> bytes_per_pixel(std::uint16_t bits) {
  switch (bits) {
    case 8:
      return 1;
    case 24:
      return 3;
    case 32:
      return 4;
    default:
      return std::nullopt;
  }
}

std::optional<BmpLayout> read_layout(std::span<const std::uint8_t> bytes) {
  const ByteReader file(bytes);
  const auto header = read_header(file);
  // INT_MIN is refused as a height: its magnitude, the row count, has no
  // 32-bit form.
  if (!header || header->width <= 0 || header->height == 0 ||
      header->height == std::numeric_limits<std::int32_t>::min()) {
    return std::nullopt;
  }
  const auto pixel_size = bytes_per_pixel(header->bits);
  if (!pixel_size) return std::nullopt;

  // A stored height below zero marks a top-down file; its rows are still
  // read bottom row first, so such a picture comes out upside down.
  const std::int32_t rows = header->height < 0 ? -header->height : header->height;
  // Width × 4 + 3 stays below 2^34.
  const std::size_t row_length =
      (static_cast<std::size_t>(header->width) * *pixel_size + 3) / 4 * 4;
  std::size_t pixel_bytes = 0;
  if (__builtin_mul_overflow(row_length, static_cast<std::size_t>(rows), &pixel_bytes)) {
    return std::nullopt;
  }
  const auto pixels = file.bytes(header->offset, pixel_bytes);
  if (!pixels) return std::nullopt;
  return BmpLayout{header->width, rows, *pixel_size, row_length, header->info, *pixels};
}

// The palette entries the block carries (blue, green, red, unused), up to 256.
// An 8-bit pixel may name an entry the file does not carry: such an entry
// stays black, as if the palette were zero-filled to its full length, so the
// picture still loads and the transparent colour treats it like any black.
std::array<Rgb, kPaletteEntries> read_palette(std::span<const std::uint8_t> info) {
  std::array<Rgb, kPaletteEntries> palette{};
  if (info.size() <= kPaletteStart) return palette;
  const auto carried = std::min((info.size() - kPaletteStart) / kPaletteEntrySize, kPaletteEntries);
  for (std::size_t i = 0; i < carried; ++i) {
    const auto entry = info.subspan(kPaletteStart + i * kPaletteEntrySize, kPaletteEntrySize);
    palette[i] = {entry[2], entry[1], entry[0]};
  }
  return palette;
}

void convert_row(std::span<const std::uint8_t> row, const BmpLayout& layout,
                 const std::array<Rgb, kPaletteEntries>& palette, std::int64_t transparent_colour,
                 std::uint8_t* out) {
  for (std::int32_t x = 0; x < layout.width; ++x, out += 4) {
    const auto pixel = row.subspan(static_cast<std::size_t>(x) * layout.bytes_per_pixel);
    const Rgb colour =
        layout.bytes_per_pixel == 1 ? palette[pixel[0]] : Rgb{pixel[2], pixel[1], pixel[0]};
    store_opaque_pixel(out, colour.red, colour.green, colour.blue, transparent_colour);
  }
}

}  // namespace

bool decode_bmp_bytes(RgbaImage& image, std::span<const std::uint8_t> bytes,
                      std::int64_t transparent_colour) {
  image.clear();
  const auto layout = read_layout(bytes);
  if (!layout) return false;
  // Cannot overflow: the rows' bytes are in memory and every pixel has at
  // least one of them. Checked all the same, with the size limit.
  const std::size_t stride = static_cast<std::size_t>(layout->width) * 4;
  std::size_t size = 0;
  if (__builtin_mul_overflow(stride, static_cast<std::size_t>(layout->rows), &size) ||
      size > kMaxPictureBytes) {
    return false;
  }
  auto data = allocate_zeroed<std::uint8_t>(size);
  if (!data) return false;

  const auto palette = read_palette(layout->info);
  for (std::int32_t y = 0; y < layout->rows; ++y) {
    const auto file_row = static_cast<std::size_t>(layout->rows - 1 - y);
    convert_row(layout->pixels.subspan(file_row * layout->row_length, layout->row_length), *layout,
                palette, transparent_colour, data->data() + static_cast<std::size_t>(y) * stride);
  }
  image.width = layout->width;
  image.height = layout->rows;
  image.data = std::move(*data);
  return true;
}

}  // namespace kestro
