#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <new>
#include <optional>
#include <vector>

// What the PCX and TGA decoders share: size limits, allocation that may
// fail, reading a whole file and the screen's pixel format.
namespace orbrand {

// The most pixels a decoded picture may have. Far beyond anything the
// 320 × 240 screen shows; it keeps a hostile header from asking for
// gigabytes.
inline constexpr std::size_t kMaxPicturePixels = std::size_t{1} << 24;

// The largest picture file read into memory.
inline constexpr std::size_t kMaxPictureFileBytes = std::size_t{128} << 20;

inline std::uint16_t rgb565(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<std::uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
}

// `count` zeroed elements, or nothing when the memory cannot be had: a
// picture that does not fit is a failed load, not a failed program.
template <typename Element>
std::optional<std::vector<Element>> try_allocate(std::size_t count) {
  try {
    return std::vector<Element>(count);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

struct FileContents {
  enum class Status {
    kComplete,
    kCannotOpen,
    kNoMemory,   // also a file larger than kMaxPictureFileBytes, or of no known length
    kShortRead,  // `bytes` holds what could be read
  };
  Status status = Status::kCannotOpen;
  std::vector<std::uint8_t> bytes;
};

FileContents read_picture_file(const std::filesystem::path& path);

}  // namespace orbrand
