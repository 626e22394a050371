#pragma once

#include <cstdint>
#include <forward_list>
#include <span>
#include <string_view>
#include <variant>

#include "orbrand/media/images/image.h"

namespace orbrand {

// The pictures of the run by name. The newest registration comes first, so
// a name registered again is found as its latest picture. Registered
// pictures never move, and stay until removed by name.
class ImageRegistry {
 public:
  // Registers `image` under its own name.
  Image& add(Image image);

  // The newest picture of exactly that name (names are case-sensitive).
  Image* find(std::string_view name);

  // Drops the newest picture of that name; nothing when there is none.
  void remove(std::string_view name);

 private:
  std::forward_list<Image> images_;
};

// The game's one registry; it lives until the program ends.
ImageRegistry& image_registry();

// Names and sources are kept to this many characters.
inline constexpr std::size_t kMaxImageText = 31;

// Decoder choice flags. Without either, the file name decides.
inline constexpr std::uint8_t kDecodeAsPcx = 4;
inline constexpr std::uint8_t kDecodeAsTga = 8;  // unless the file name says otherwise

// What a picture is decoded from: a file path, or a whole file's bytes held
// in memory (the built-in copies).
using PictureSource = std::variant<std::string_view, std::span<const std::uint8_t>>;

enum class Decoder { kPcx, kTga, kGif, kPng, kNone };

// Which decoder reads a picture: the PCX flag or ".pcx" in the file name
// first, then ".gif", then ".tga" or the TGA flag, then ".png" (either case
// of each ending, anywhere in the name). Bytes in memory carry no name: the
// flags alone decide.
Decoder choose_decoder(const PictureSource& source, std::uint8_t flags);

// Decodes a picture and registers it as `name`, with the file's path as its
// source (empty for bytes in memory). GIF and PNG pictures are refused with a
// line saying so; a file that cannot be read or decoded fails with no more
// than the decoder's own message.
bool load_image(ImageRegistry& registry, std::string_view name, const PictureSource& source,
                std::uint8_t flags);

}  // namespace orbrand
