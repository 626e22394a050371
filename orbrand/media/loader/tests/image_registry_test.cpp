/*
 * Tests ImageRegistry's newest-first lookup and removal, the order in which choose_decoder weighs
 * flags and file endings, and load_image. load_image is exercised on an in-memory block, on a file
 * in the fixture folder, on a PCX fixture, and on sources it refuses or cannot read. named()
 * builds 1×1 pictures whose single pixel tells which registration a lookup found.
 */
#include "orbrand/media/loader/image_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "orbrand/media/images/pcx.h"
#include "orbrand/media/loader/tests/loader_fixtures.h"
#include "orbrand/media/screen/tests/screen_fixtures.h"

namespace orbrand {
namespace {

using testing::LoaderTest;
using testing::make_picture;
using testing::tga_file;

Image named(const std::string& name, std::uint16_t colour) {
  Image image = make_picture(1, 1, [&](int, int) { return colour; });
  image.name = name;
  return image;
}

// Registration order is orb 1, bar 2, orb 3. The newest orb, 3, is found first. The first remove
// drops it, leaving orb 1; the second removes orb 1 as well. Removing a missing name does nothing,
// and bar stays throughout.
TEST(ImageRegistryTest, FindsTheNewestOfANameAndRemovesOneAtATime) {
  ImageRegistry registry;
  registry.add(named("orb", 1));
  registry.add(named("bar", 2));
  registry.add(named("orb", 3));
  ASSERT_NE(registry.find("orb"), nullptr);
  EXPECT_EQ(registry.find("orb")->pixels[0], 3);
  EXPECT_EQ(registry.find("Orb"), nullptr);  // names are case-sensitive

  registry.remove("missing");
  registry.remove("orb");
  ASSERT_NE(registry.find("orb"), nullptr);
  EXPECT_EQ(registry.find("orb")->pixels[0], 1);
  registry.remove("orb");
  EXPECT_EQ(registry.find("orb"), nullptr);
  ASSERT_NE(registry.find("bar"), nullptr);
  EXPECT_EQ(registry.find("bar")->pixels[0], 2);
}

// The first picture keeps its address through 200 more registrations and a removal.
TEST(ImageRegistryTest, RegisteredPicturesStayWhereTheyAre) {
  ImageRegistry registry;
  const Image* first = &registry.add(named("first", 1));
  for (int i = 0; i < 200; ++i) registry.add(named("more", static_cast<std::uint16_t>(i)));
  registry.remove("more");
  EXPECT_EQ(registry.find("first"), first);
  EXPECT_EQ(first->pixels[0], 1);
}

TEST(ChooseDecoderTest, FlagsFirstThenTheFileNameInItsOrder) {
  const struct {
    std::string_view path;
    std::uint8_t flags;
    Decoder decoder;
  } cases[] = {
      {"art/font.pcx", 0, Decoder::kPcx},
      {"art/FONT.PCX", 0, Decoder::kPcx},
      {"title.tga", kDecodeAsPcx, Decoder::kPcx},
      {"anim.pcx.gif", 0, Decoder::kPcx},
      {"anim.gif", kDecodeAsTga, Decoder::kGif},
      {"anim.GIF", 0, Decoder::kGif},
      {"bg0.TGA", 0, Decoder::kTga},
      {"bg0.tga.png", 0, Decoder::kTga},
      {"bg0", kDecodeAsTga, Decoder::kTga},
      {"photo.png", kDecodeAsTga, Decoder::kTga},
      {"photo.PNG", 0, Decoder::kPng},
      {"notes.txt", 0, Decoder::kNone},
      {"", 0, Decoder::kNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(choose_decoder(c.path, c.flags), c.decoder) << c.path << " " << int{c.flags};
  }
}

// The bytes contain every ending, yet without flags no decoder is chosen. With both flags set, the
// PCX flag wins.
TEST(ChooseDecoderTest, BytesInMemoryGoByTheFlagsAlone) {
  constexpr std::string_view kText = "x.pcx y.gif z.png w.tga";
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(kText.data()),
                                            kText.size());
  EXPECT_EQ(choose_decoder(bytes, 0), Decoder::kNone);
  EXPECT_EQ(choose_decoder(bytes, kDecodeAsTga), Decoder::kTga);
  EXPECT_EQ(choose_decoder(bytes, kDecodeAsPcx | kDecodeAsTga), Decoder::kPcx);
}

// Pixels step by 0x0841, so all six pixels differ.
const Image kSmall = make_picture(
    3, 2, [](int x, int y) { return static_cast<std::uint16_t>(0x1234 + 0x0841 * (y * 3 + x)); });

TEST(LoadImageTest, ABuiltInBlockIsDecodedByItsFlagEvenWhenItHoldsAFileName) {
  // The TGA's image ID holds text that would choose the PCX decoder if the
  // block were read as a name.
  const testing::Bytes bytes = tga_file(kSmall, "title.pcx");
  ImageRegistry registry;
  // The TGA flag picks the decoder for this in-memory block, and its source is registered empty.
  ASSERT_TRUE(load_image(registry, "small", std::span<const std::uint8_t>(bytes), kDecodeAsTga));
  const Image* loaded = registry.find("small");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->width, 3);
  EXPECT_EQ(loaded->pixels, kSmall.pixels);
  EXPECT_EQ(loaded->source, "");
}

// The 40-character name is registered under its first 31 characters, so a lookup by the full name
// finds nothing. The source is the path cut to 31 characters.
TEST_F(LoaderTest, FilesAreRegisteredWithNameAndSourceKeptTo31Characters) {
  const std::string path = (artwork_folder() / "a_picture_with_a_long_name.tga").string();
  testing::write_file(path, tga_file(kSmall));
  const std::string name(40, 'n');
  ImageRegistry registry;
  ASSERT_TRUE(load_image(registry, name, std::string_view(path), 0));
  EXPECT_EQ(registry.find(name), nullptr);
  const Image* loaded = registry.find(name.substr(0, 31));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->source, path.substr(0, 31));
  EXPECT_EQ(loaded->pixels, kSmall.pixels);
}

TEST(LoadImageTest, PcxFilesGoThroughTheirPaletteWithTheColourKeys) {
  const std::string path = std::string(IMAGE_FIXTURES) + "/pcx/keys.pcx";
  // The expected pixels come from decoding the same file through the PCX decoder and pcx_image.
  const auto expected = decode_pcx_file(path);
  ASSERT_TRUE(expected);
  ImageRegistry registry;
  ASSERT_TRUE(load_image(registry, "keys", std::string_view(path), 0));
  EXPECT_EQ(registry.find("keys")->pixels, pcx_image(*expected)->pixels);
  EXPECT_FALSE(registry.find("keys")->has_alpha());
}

// GIF and PNG are refused with a printed line. A .bmp file has no decoder and prints nothing, and
// a missing TGA fails silently. A missing PCX prints the PCX decoder's own message. No case
// registers anything.
TEST(LoadImageTest, RefusedAndUnreadablePicturesRegisterNothing) {
  const struct {
    std::string_view path;
    std::string output;
  } cases[] = {
      {"title.gif", "GIF loading is disabled in this build.\n"},
      {"title.png", "PNG loading is disabled in this build.\n"},
      {"title.bmp", ""},
      {"/nonexistent/title.tga", ""},
      {"/nonexistent/title.pcx", "ERROR: Can't fopen() pcx\n"},
  };
  for (const auto& c : cases) {
    ImageRegistry registry;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(load_image(registry, "title", c.path, 0)) << c.path;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.output) << c.path;
    EXPECT_EQ(registry.find("title"), nullptr) << c.path;
  }
}

}  // namespace
}  // namespace orbrand
