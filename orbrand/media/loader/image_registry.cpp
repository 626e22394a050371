/*
 * Keeps decoded pictures by name and turns a file path or byte block into a registered picture.
 * load_image picks a decoder with choose_decoder from the flags and the path's name, decodes,
 * stamps name and source text cut to kMaxImageText, and adds the picture at the front. Since find
 * returns the first match and add pushes to the front, the newest picture under a name hides older
 * ones, and remove drops that newest one.
 */
#include "orbrand/media/loader/image_registry.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "orbrand/media/images/pcx.h"
#include "orbrand/media/images/tga.h"

namespace orbrand {
namespace {

// Matches anywhere in the path, not only at its end.
bool names_format(std::string_view path, std::string_view lower, std::string_view upper) {
  return path.find(lower) != std::string_view::npos || path.find(upper) != std::string_view::npos;
}

std::optional<Image> decode_pcx(const PictureSource& source) {
  const auto picture = std::holds_alternative<std::string_view>(source)
                           ? decode_pcx_file(std::get<std::string_view>(source))
                           : decode_pcx_bytes(std::get<std::span<const std::uint8_t>>(source));
  // A PCX result is converted by pcx_image; failure at either step gives nothing.
  return picture ? pcx_image(*picture) : std::nullopt;
}

std::optional<Image> decode_tga(const PictureSource& source) {
  return std::holds_alternative<std::string_view>(source)
             ? decode_tga_file(std::get<std::string_view>(source))
             : decode_tga_bytes(std::get<std::span<const std::uint8_t>>(source));
}

std::optional<Image> decode(const PictureSource& source, std::uint8_t flags) {
  switch (choose_decoder(source, flags)) {
    case Decoder::kPcx:
      return decode_pcx(source);
    case Decoder::kTga:
      return decode_tga(source);
    case Decoder::kGif:
      // GIF and PNG names are recognised but give nothing, after a message.
      std::puts("GIF loading is disabled in this build.");
      return std::nullopt;
    case Decoder::kPng:
      std::puts("PNG loading is disabled in this build.");
      return std::nullopt;
    case Decoder::kNone:
      break;
  }
  return std::nullopt;
}

std::string kept_text(std::string_view text) {
  // Text longer than kMaxImageText keeps only its first kMaxImageText characters.
  return std::string(text.substr(0, kMaxImageText));
}

}  // namespace

Image& ImageRegistry::add(Image image) {
  // A forward list keeps existing elements in place on insertion, so Image pointers held elsewhere
  // stay valid.
  images_.push_front(std::move(image));
  return images_.front();
}

Image* ImageRegistry::find(std::string_view name) {
  for (Image& image : images_) {
    if (image.name == name) return &image;
  }
  return nullptr;
}

void ImageRegistry::remove(std::string_view name) {
  auto before = images_.before_begin();
  // before trails at by one node because erase_after needs the node ahead of the match.
  for (auto at = images_.begin(); at != images_.end(); before = at++) {
    if (at->name == name) {
      images_.erase_after(before);
      return;
    }
  }
}

ImageRegistry& image_registry() {
  // Function-local static: one registry, created on the first call.
  static ImageRegistry registry;
  return registry;
}

Decoder choose_decoder(const PictureSource& source, std::uint8_t flags) {
  // A block of bytes is not text: scanning it for a file name ending could
  // read past its end, and it never names a format anyway.
  const auto* path = std::get_if<std::string_view>(&source);
  const std::string_view name = path ? *path : std::string_view();
  // Checked in this order: a PCX flag or name wins over TGA, so "a.pcx" with kDecodeAsTga still
  // decodes as PCX.
  if ((flags & kDecodeAsPcx) || names_format(name, ".pcx", ".PCX")) return Decoder::kPcx;
  if (names_format(name, ".gif", ".GIF")) return Decoder::kGif;
  if ((flags & kDecodeAsTga) || names_format(name, ".tga", ".TGA")) return Decoder::kTga;
  if (names_format(name, ".png", ".PNG")) return Decoder::kPng;
  return Decoder::kNone;
}

bool load_image(ImageRegistry& registry, std::string_view name, const PictureSource& source,
                std::uint8_t flags) {
  std::optional<Image> image = decode(source, flags);
  if (!image) return false;
  // A byte block leaves the source text empty.
  const auto* path = std::get_if<std::string_view>(&source);
  image->name = kept_text(name);
  image->source = kept_text(path ? *path : std::string_view());
  try {
    // On allocation failure nothing is registered and the load reports false.
    registry.add(std::move(*image));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace orbrand
