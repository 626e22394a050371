#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace testing_support {

// A PNG file as 8-bit RGB triples; empty when it cannot be read.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  bool empty() const { return rgb.empty(); }
  // The pixel at (x, y) as 0xRRGGBB.
  std::uint32_t at(int x, int y) const;
};

RgbPicture read_png(const std::filesystem::path& path);

}  // namespace testing_support
