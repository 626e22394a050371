#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// Fixture pictures, the tool's view of them, and byte editing for the
// decoder tests.
namespace orbrand::fixtures {

using Bytes = std::vector<std::uint8_t>;

inline const std::filesystem::path kFolder = IMAGE_FIXTURES;

// `name` below the fixture folder, such as "pcx/keys.pcx".
inline Bytes read_fixture(const std::string& name) {
  std::ifstream file(kFolder / name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

struct ToolPixel {
  int red = 0;
  int green = 0;
  int blue = 0;
  int alpha = 255;

  bool operator==(const ToolPixel&) const = default;
};

// ImageMagick's own view of a fixture, its "txt:" dump views/FILE.txt: a
// line "# ImageMagick pixel enumeration: WIDTH,HEIGHT,255,SPACE", then one
// line "X,Y: (R,G,B[,A])  ..." a pixel, top row first; grey comes as three
// equal channels, and the space ends in "a" when there is alpha.
struct ToolView {
  int width = 0;
  int height = 0;
  bool has_alpha = false;
  std::vector<ToolPixel> pixels;

  const ToolPixel& at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * width + x)];
  }
};

inline ToolView read_tool_view(const std::string& file_name) {
  std::ifstream dump(kFolder / "views" / (file_name + ".txt"));
  std::string line;
  std::getline(dump, line);
  ToolView view;
  std::istringstream header(line.substr(line.find(':') + 1));
  char comma = 0;
  int maximum = 0;
  std::string space;
  header >> view.width >> comma >> view.height >> comma >> maximum >> comma >> space;
  EXPECT_EQ(maximum, 255) << file_name;
  view.has_alpha = space.ends_with('a');
  view.pixels.resize(static_cast<std::size_t>(view.width * view.height));
  while (std::getline(dump, line)) {
    std::istringstream fields(line);
    int x = 0;
    int y = 0;
    char skip = 0;
    ToolPixel pixel;
    fields >> x >> skip >> y >> skip >> skip >> pixel.red >> skip >> pixel.green >> skip >>
        pixel.blue >> skip;
    if (skip == ',') fields >> pixel.alpha;
    EXPECT_TRUE(fields) << line;
    view.pixels.at(static_cast<std::size_t>(y * view.width + x)) = pixel;
  }
  return view;
}

// The pixel in the screen's format: 5 bits of red, 6 of green, 5 of blue.
inline std::uint16_t screen_colour(const ToolPixel& pixel) {
  return static_cast<std::uint16_t>((pixel.red >> 3) << 11 | (pixel.green >> 2) << 5 |
                                    pixel.blue >> 3);
}

// What `action` prints on standard output.
template <typename Action>
std::string printed_by(Action action) {
  ::testing::internal::CaptureStdout();
  action();
  return ::testing::internal::GetCapturedStdout();
}

inline void put_u16(Bytes& bytes, std::size_t at, std::uint16_t value) {
  bytes.at(at) = static_cast<std::uint8_t>(value);
  bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace orbrand::fixtures
