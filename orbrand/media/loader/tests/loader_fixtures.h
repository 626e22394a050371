#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "orbrand/media/images/image.h"
#include "testing/temporary_folder.h"

// Pictures as TGA files and folders to put them in, for the loader's tests.
namespace orbrand::testing {

using Bytes = std::vector<std::uint8_t>;

// `image` as an uncompressed top-down TGA file: 32 bits when it has an alpha
// plane, else 24, with `id` as the image ID field. Every RGB565 pixel decodes
// back to itself.
inline Bytes tga_file(const Image& image, std::string_view id = {}) {
  const bool alpha = image.has_alpha();
  const auto low = [](int value) { return static_cast<std::uint8_t>(value & 0xFF); };
  const auto high = [](int value) { return static_cast<std::uint8_t>(value >> 8); };
  const std::uint8_t header[] = {low(static_cast<int>(id.size())),
                                 0,
                                 2,  // true colour
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 low(image.width),
                                 high(image.width),
                                 low(image.height),
                                 high(image.height),
                                 static_cast<std::uint8_t>(alpha ? 32 : 24),
                                 static_cast<std::uint8_t>(alpha ? 0x28 : 0x20)};  // top row first
  Bytes bytes(std::begin(header), std::end(header));
  for (const char c : id) bytes.push_back(static_cast<std::uint8_t>(c));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint16_t pixel = image.pixels[i];
    bytes.push_back(static_cast<std::uint8_t>((pixel & 0x1F) << 3));
    bytes.push_back(static_cast<std::uint8_t>(((pixel >> 5) & 0x3F) << 2));
    bytes.push_back(static_cast<std::uint8_t>((pixel >> 11) << 3));
    if (alpha) bytes.push_back(image.alpha[i]);
  }
  return bytes;
}

inline void write_file(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A TGA file that no decoder accepts: its image type is 7.
inline const Bytes kCorruptTga = {0, 0, 7, 0, 0, 0,  0,    0, 0, 0, 0,
                                  0, 1, 0, 1, 0, 24, 0x20, 1, 2, 3};

// Each test gets a folder of its own under the system's temporary folder,
// with an empty artwork folder in it. The name is short: the loader keeps
// only 99 characters of the folder's path.
class LoaderTest : public ::testing::Test {
 protected:
  using WorkingDirectory = testing_support::TemporaryFolder::WorkingDirectory;

  explicit LoaderTest(WorkingDirectory working = WorkingDirectory::unchanged)
      : folder_("orbrand_loader", working) {
    std::filesystem::create_directories(artwork_folder());
  }

  std::filesystem::path artwork_folder() const { return folder_ / "zqartwork"; }

  void add_artwork(const std::string& file, const Bytes& bytes) const {
    write_file(artwork_folder() / file, bytes);
  }

  testing_support::TemporaryFolder folder_;
};

}  // namespace orbrand::testing
