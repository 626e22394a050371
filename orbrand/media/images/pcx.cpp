#include "orbrand/media/images/pcx.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "orbrand/media/images/byte_reader.h"
#include "orbrand/media/images/decoding.h"

namespace orbrand {
namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kHeaderPaletteEntries = 16;
constexpr std::uint8_t kPaletteVersion = 5;  // may carry a 256-colour palette at the end
constexpr std::uint8_t kPaletteMarker = 12;
constexpr std::size_t kPaletteBytes = 256 * 3;
constexpr std::uint8_t kRunByte = 192;  // this and above: a run, count in the low six bits
constexpr std::size_t kLongestRun = 63;

// The header fields that decoding uses.
struct PcxHeader {
  std::uint8_t version = 0;
  int width = 0;  // from the corners; any value, checked before use
  int height = 0;
  std::uint16_t line_length = 0;  // bytes per line × planes, kept to 16 bits
  std::span<const std::uint8_t> header_palette;
};

PcxHeader read_header(std::span<const std::uint8_t> block) {
  // The block is whole, so no read below comes up short.
  ByteReader in(block);
  PcxHeader header;
  in.bytes(1);  // manufacturer
  header.version = in.u8().value_or(0);
  in.bytes(2);  // encoding and bits per pixel: the data is always read as 8-bit runs
  const int xmin = in.u16().value_or(0);
  const int ymin = in.u16().value_or(0);
  header.width = in.u16().value_or(0) - xmin + 1;
  header.height = in.u16().value_or(0) - ymin + 1;
  in.bytes(4);  // resolution
  header.header_palette =
      in.bytes(kHeaderPaletteEntries * 3).value_or(std::span<const std::uint8_t>{});
  in.bytes(1);  // reserved
  const int planes = in.u8().value_or(0);
  header.line_length = static_cast<std::uint16_t>(in.u16().value_or(0) * planes);
  return header;
}

bool dimensions_fit(const PcxHeader& header) {
  constexpr int kLargest = 0xFFFF;  // what the picture's 16-bit sizes hold
  return header.width >= 1 && header.width <= kLargest && header.height >= 1 &&
         header.height <= kLargest &&
         static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height) <=
             kMaxPicturePixels;
}

// Whether `stream_bytes` could fill every scan line at all, at the densest
// encoding (one byte per 63 line bytes; a run stops at the end of its line),
// and each line holds a whole row. Checked before the picture is allocated,
// so that a small file cannot ask for a huge one.
bool lines_can_hold_picture(const PcxHeader& header, std::size_t stream_bytes) {
  const std::size_t bytes_per_line = (header.line_length + kLongestRun - 1) / kLongestRun;
  return header.line_length >= header.width &&
         bytes_per_line * static_cast<std::size_t>(header.height) <= stream_bytes;
}

// Fills the whole scan line from the run-length stream; false when the
// stream ends first. A run is cut at the end of the line.
bool decode_line(ByteReader& stream, std::span<std::uint8_t> line) {
  std::size_t filled = 0;
  while (filled < line.size()) {
    const auto byte = stream.u8();
    if (!byte) return false;
    if (*byte < kRunByte) {
      line[filled++] = *byte;
      continue;
    }
    const auto value = stream.u8();
    if (!value) return false;
    const std::size_t count = std::min<std::size_t>(*byte & kLongestRun, line.size() - filled);
    std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(filled), count, *value);
    filled += count;
  }
  return true;
}

void set_entries(std::array<PaletteColour, 256>& palette, std::span<const std::uint8_t> triples) {
  for (std::size_t i = 0; i < palette.size() && i * 3 + 2 < triples.size(); ++i) {
    palette[i] = {triples[i * 3], triples[i * 3 + 1], triples[i * 3 + 2]};
  }
}

// The 256-colour palette at the end of a version-5 file when its marker is
// there, else the header's 16 colours followed by black; nothing when the
// marker is there but the palette is cut short.
std::optional<std::array<PaletteColour, 256>> read_palette(std::span<const std::uint8_t> file,
                                                           const PcxHeader& header) {
  std::array<PaletteColour, 256> palette{};
  if (header.version == kPaletteVersion) {
    constexpr std::size_t kTail = kPaletteBytes + 1;
    ByteReader tail(file.subspan(file.size() >= kTail ? file.size() - kTail : 0));
    if (tail.u8() == kPaletteMarker) {
      const auto entries = tail.bytes(kPaletteBytes);
      if (!entries) return std::nullopt;
      set_entries(palette, *entries);
      return palette;
    }
  }
  set_entries(palette, header.header_palette);
  return palette;
}

std::nullopt_t fail(const char* message) {
  std::puts(message);
  return std::nullopt;
}

}  // namespace

std::optional<PcxPicture> decode_pcx_bytes(std::span<const std::uint8_t> bytes) {
  ByteReader stream(bytes);
  const auto block = stream.bytes(kHeaderSize);
  if (!block) return fail("ERROR: PCX Read Result fail");
  const PcxHeader header = read_header(*block);
  auto line = try_allocate<std::uint8_t>(header.line_length);
  if (!line) return fail("ERROR: PCX linebuffer NULL");
  if (!dimensions_fit(header)) return fail("ERROR: PCX Blk NULL");
  if (!lines_can_hold_picture(header, stream.remaining())) {
    return fail("ERROR: Couldn't decode line");
  }
  const auto width = static_cast<std::size_t>(header.width);
  auto indices = try_allocate<std::uint8_t>(width * static_cast<std::size_t>(header.height));
  if (!indices) return fail("ERROR: PCX Blk NULL");

  for (auto row = indices->begin(); row != indices->end();
       row += static_cast<std::ptrdiff_t>(width)) {
    if (!decode_line(stream, *line)) return fail("ERROR: Couldn't decode line");
    std::copy_n(line->begin(), width, row);
  }
  auto palette = read_palette(bytes, header);
  if (!palette) return fail("ERROR: Bad palette!");
  return PcxPicture{static_cast<std::uint16_t>(header.width),
                    static_cast<std::uint16_t>(header.height), std::move(*indices), *palette};
}

std::optional<PcxPicture> decode_pcx_file(const std::filesystem::path& path) {
  FileContents file = read_picture_file(path);
  switch (file.status) {
    case FileContents::Status::kCannotOpen:
      return fail("ERROR: Can't fopen() pcx");
    case FileContents::Status::kNoMemory:
      return fail("ERROR: Couldn't alloc in pcx");
    case FileContents::Status::kShortRead:
      // What was read is still worth decoding.
      std::puts("ERROR: pcx fread");
      break;
    case FileContents::Status::kComplete:
      break;
  }
  return decode_pcx_bytes(file.bytes);
}

std::optional<Image> pcx_image(const PcxPicture& picture) {
  auto pixels = try_allocate<std::uint16_t>(picture.indices.size());
  if (!pixels) return std::nullopt;
  std::array<std::uint16_t, 256> colours{};
  std::transform(picture.palette.begin(), picture.palette.end(), colours.begin(),
                 [](const PaletteColour& entry) {
                   if (entry == kTransparentPaletteColour) return kTransparentKey;
                   if (entry == kShadowPaletteColour) return kShadowKey;
                   return rgb565(entry.red, entry.green, entry.blue);
                 });
  std::transform(picture.indices.begin(), picture.indices.end(), pixels->begin(),
                 [&colours](std::uint8_t index) { return colours[index]; });
  Image image;
  image.width = picture.width;
  image.height = picture.height;
  image.pixels = std::move(*pixels);
  return image;
}

}  // namespace orbrand
