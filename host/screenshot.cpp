/*
 * Converts a 320 × 240 RGB565 frame to 8-bit RGB rows and encodes them with libpng into a
 * ".partial" file beside the target. That file is renamed over the target only when both encoding
 * and closing succeed. libpng reports failures through on_png_error, which stores libpng's message
 * in the caller's string and jumps back into encode, so every failure comes back as a returned
 * message. timestamped_screenshot_name builds a file name from the local time.
 */
#include "host/screenshot.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "host/screen.h"

namespace host {
namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Repeats each channel's top bits in its low bits: red 31 gives (31 << 3) | (31 >> 2) = 255, and
// green 31 of 63 gives (31 << 2) | (31 >> 4) = 125.
std::array<std::uint8_t, 3> widen(std::uint16_t pixel) {
  const unsigned red = pixel >> 11, green = (pixel >> 5) & 0x3F, blue = pixel & 0x1F;
  return {static_cast<std::uint8_t>((red << 3) | (red >> 2)),
          static_cast<std::uint8_t>((green << 2) | (green >> 4)),
          static_cast<std::uint8_t>((blue << 3) | (blue >> 2))};
}

// The error pointer is the string that encode handed to libpng; the long jump returns to encode's
// setjmp with a nonzero value.
void on_png_error(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  *error = message;
  png_longjmp(png, 1);
}

// Kept apart from write_screenshot so that no object with a destructor lives
// in the frame that setjmp returns to.
bool encode(std::FILE* file, const std::vector<png_bytep>& rows, std::string& error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_png_error, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string write_screenshot(const std::filesystem::path& path, const std::uint16_t* pixels) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kScreenPixels) * 3);
  for (int i = 0; i < kScreenPixels; ++i) {
    const auto channels = widen(pixels[i]);
    std::memcpy(&rgb[static_cast<std::size_t>(i) * 3], channels.data(), 3);
  }
  std::vector<png_bytep> rows(kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    rows[y] = &rgb[static_cast<std::size_t>(y) * kScreenWidth * 3];

  // Written beside the target and renamed over it, so that a reader never
  // sees half a picture.
  const auto partial = std::filesystem::path(path.string() + ".partial");
  std::unique_ptr<std::FILE, CloseFile> file(std::fopen(partial.c_str(), "wb"));
  if (!file) return std::strerror(errno);
  // Stays as the message when libpng fails before it can report anything, such as when the write
  // struct cannot be created.
  std::string error = "cannot encode the picture";
  const bool encoded = encode(file.get(), rows, error);
  // Released first so that the pointer does not close the file a second time; the result is
  // checked because buffered data may fail to reach the disk only at close.
  const bool closed = std::fclose(file.release()) == 0;
  std::error_code rename_error;
  if (encoded && closed) {
    std::filesystem::rename(partial, path, rename_error);
    if (!rename_error) return {};
    error = rename_error.message();
  } else if (!closed) {
    error = "cannot finish writing the file";
  }
  std::error_code ignored;
  // A failure leaves no partial file behind; a failed removal is ignored so that the first error
  // is the one returned.
  std::filesystem::remove(partial, ignored);
  return error;
}

std::string timestamped_screenshot_name(const std::string& game) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Only the part within the current second is kept, printed with three digits: 5 ms into a second
  // becomes "005".
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  char name[64];
  std::snprintf(name, sizeof name, "-%s-%03lld.png", stamp, static_cast<long long>(milliseconds));
  return game + name;
}

}  // namespace host
