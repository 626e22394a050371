#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "kestro/runtime/graphics/decoded_picture.h"
#include "kestro/runtime/graphics/picture_file.h"

namespace kestro {
namespace {

// Larger sides are refused before anything is allocated for them: sprite
// and font sheets for a 320 × 240 screen stay far below this.
constexpr png_uint_32 kMaxSide = 16384;
// zlib inflates at most about 1032:1, so a file can carry no more stored row
// bytes than this many times its own size (plus a margin for tiny files).
constexpr std::uint64_t kMaxInflation = 1032;
constexpr std::uint64_t kInflationMargin = 64 * 1024;

// The file in memory, as libpng's read callback consumes it.
struct MemorySource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position;
};

// What the header says, before and after the requested conversions.
struct PngShape {
  png_uint_32 width;
  png_uint_32 height;
  std::size_t stored_row_bytes;
  std::size_t row_bytes;
  int channels;
  int bit_depth;
  int colour_type;
};

void read_from_memory(png_structp png, png_bytep out, std::size_t length) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (length > source->size - source->position) png_error(png, "file ends early");
  std::memcpy(out, source->data + source->position, length);
  source->position += length;
}

// A broken file is an ordinary failure of the load: nothing is printed.
[[noreturn]] void on_error(png_structp png, png_const_charp /*message*/) {
  png_longjmp(png, 1);
}
void on_warning(png_structp /*png*/, png_const_charp /*message*/) {}

// libpng reports errors by a longjmp back to the setjmp in these two
// functions. They hold nothing with a destructor and change no local after
// the setjmp, so the jump skips no clean-up and finds every value intact;
// every buffer belongs to the caller.
bool read_shape(png_structp png, png_infop info, PngShape* shape) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  shape->stored_row_bytes = png_get_rowbytes(png, info);
  png_set_palette_to_rgb(png);
  png_set_expand_gray_1_2_4_to_8(png);
  png_set_tRNS_to_alpha(png);
  png_set_strip_16(png);
  png_set_packing(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  *shape = {png_get_image_width(png, info), png_get_image_height(png, info),
            shape->stored_row_bytes,        png_get_rowbytes(png, info),
            png_get_channels(png, info),    png_get_bit_depth(png, info),
            png_get_color_type(png, info)};
  return true;
}

bool read_rows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

// The read structures, released on every way out.
struct PngReader {
  PngReader() : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning)) {
    if (png) info = png_create_info_struct(png);
  }
  ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  png_structp png = nullptr;
  png_infop info = nullptr;
};

// After the conversions every picture has 8-bit channels and is grey, RGB or
// RGB with alpha, or grey with alpha (2 channels, refused without a word);
// the two messages guard against a library that hands back anything else.
bool has_supported_format(const PngShape& shape, std::string_view name) {
  if (shape.channels != 1 && shape.channels != 3 && shape.channels != 4) return false;
  const int name_length = static_cast<int>(name.size());
  if (shape.bit_depth != 8) {
    std::printf("File %.*s has bit depth %d.\n", name_length, name.data(), shape.bit_depth);
    std::printf("Only bit depth of 8 is supported.\n");
    return false;
  }
  if (shape.colour_type != PNG_COLOR_TYPE_GRAY && shape.colour_type != PNG_COLOR_TYPE_RGB &&
      shape.colour_type != PNG_COLOR_TYPE_RGB_ALPHA) {
    std::printf("File %.*s has unsupported color type.\n", name_length, name.data());
    std::printf("Types GRAY, RGB and RGB_ALPHA are supported.\n");
    return false;
  }
  return true;
}

// Whether the file can really hold the rows its header claims, and the
// decoded picture stays within the size limit. No product overflows: both
// sides are at most kMaxSide and a stored pixel takes at most 8 bytes.
bool fits_the_file(const PngShape& shape, std::size_t file_size) {
  const std::uint64_t stored = std::uint64_t{shape.stored_row_bytes} * shape.height;
  const std::uint64_t decoded = std::uint64_t{shape.width} * shape.height * 4;
  return shape.height > 0 && stored <= kMaxInflation * file_size + kInflationMargin &&
         decoded <= kMaxPictureBytes;
}

void convert_row(const png_byte* in, const PngShape& shape, std::int64_t transparent_colour,
                 std::uint8_t* out) {
  for (png_uint_32 x = 0; x < shape.width; ++x, out += 4) {
    switch (shape.channels) {
      case 4:
        std::memcpy(out, in, 4);
        in += 4;
        break;
      case 3:
        store_opaque_pixel(out, in[0], in[1], in[2], transparent_colour);
        in += 3;
        break;
      default:  // grey
        out[0] = out[1] = out[2] = *in++;
        out[3] = 255;
    }
  }
}

}  // namespace

bool decode_png_bytes(RgbaImage& image, std::span<const std::uint8_t> bytes, std::string_view name,
                      std::int64_t transparent_colour) {
  image.clear();
  PngReader reader;
  if (!reader.info) return false;
  MemorySource source{bytes.data(), bytes.size(), 0};
  png_set_read_fn(reader.png, &source, read_from_memory);
  png_set_user_limits(reader.png, kMaxSide, kMaxSide);

  PngShape shape{};
  if (!read_shape(reader.png, reader.info, &shape)) return false;
  if (!has_supported_format(shape, name) || !fits_the_file(shape, bytes.size())) return false;

  auto block = allocate_zeroed<png_byte>(shape.row_bytes * shape.height);
  auto rows = allocate_zeroed<png_bytep>(shape.height);
  auto data = allocate_zeroed<std::uint8_t>(std::size_t{shape.width} * shape.height * 4);
  if (!block || !rows || !data) return false;
  for (png_uint_32 y = 0; y < shape.height; ++y) (*rows)[y] = block->data() + y * shape.row_bytes;
  if (!read_rows(reader.png, rows->data())) return false;

  const std::size_t stride = std::size_t{shape.width} * 4;
  for (png_uint_32 y = 0; y < shape.height; ++y) {
    convert_row((*rows)[y], shape, transparent_colour, data->data() + y * stride);
  }
  image.width = static_cast<std::int32_t>(shape.width);
  image.height = static_cast<std::int32_t>(shape.height);
  image.data = std::move(*data);
  return true;
}

}  // namespace kestro
