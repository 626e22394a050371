// The tool as artists run it: pictures to PNG, and contact sheets.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "orbrand/assets/builtin_files.h"
#include "orbrand/media/images/decoding.h"
#include "orbrand/media/images/tga.h"
#include "orbrand/media/loader/asset_requests.h"
#include "orbrand/media/loader/image_registry.h"
#include "testing/child_process.h"
#include "testing/temporary_folder.h"
#include "tools/orbrand_pictures/contact_sheet.h"

namespace orbrand::pictures {
namespace {

using testing_support::run;

// A PNG as 8-bit RGBA, with its stored colour type.
struct RgbaPng {
  int width = 0;
  int height = 0;
  int colour_type = -1;
  std::vector<std::uint8_t> rgba;
};

// A file libpng can read comes back as 4 bytes per pixel; on failure the result keeps width and
// height 0 and colour type -1.
RgbaPng read_rgba(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  RgbaPng png;
  // The colour type byte of the IHDR chunk.
  std::ifstream file(path, std::ios::binary);
  // Offset 25 is 8 signature bytes, 4 length bytes, 4 chunk-type bytes, 4 each for width and
  // height and 1 for bit depth, so the byte read is the colour type.
  file.seekg(25);
  png.colour_type = file.get();
  image.format = PNG_FORMAT_RGBA;
  // The buffer size is taken after the format is set to RGBA, so it holds 4 bytes per pixel.
  png.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, png.rgba.data(), 0, nullptr)) return {};
  png.width = static_cast<int>(image.width);
  png.height = static_cast<int>(image.height);
  return png;
}

class PicturesToolTest : public ::testing::Test {
 protected:
  // The "art" subfolder is the artwork folder the sheet test fills.
  PicturesToolTest() { std::filesystem::create_directories(folder_ / "art"); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  testing_support::TemporaryFolder folder_{"orbrand_pictures"};
};

std::string fixture(const std::string& name) {
  return std::string(IMAGE_FIXTURES) + "/" + name;
}

TEST_F(PicturesToolTest, PicturesBecomePngsWithTheirAlphaPlaneIfAny) {
  const struct {
    std::string fixture;
    const char* alpha_text;
    int colour_type;
  } cases[] = {
      {"tga/rgba32.tga", "with an alpha plane", PNG_COLOR_TYPE_RGB_ALPHA},
      {"pcx/keys.pcx", "without an alpha plane", PNG_COLOR_TYPE_RGB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    ImageRegistry registry;
    // The expected picture is decoded in this process with the same loader, so the tool's PNG is
    // checked against the decoder's own output.
    ASSERT_TRUE(load_image(registry, "expected", std::string_view(fixture(c.fixture)), 0));
    const Image& expected = *registry.find("expected");

    const auto finished = run(ORBRAND_PICTURES, {"png", fixture(c.fixture), path("out.png")});
    EXPECT_EQ(finished.status, 0) << finished.err;
    // stdout must be the single report line, with the size as the decoder sees it.
    EXPECT_EQ(finished.out, fixture(c.fixture) + ": " + std::to_string(expected.width) + " x " +
                                std::to_string(expected.height) + ", " + c.alpha_text + "\n");
    const RgbaPng png = read_rgba(path("out.png"));
    ASSERT_EQ(png.width, expected.width);
    ASSERT_EQ(png.height, expected.height);
    EXPECT_EQ(png.colour_type, c.colour_type);
    for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
      const std::uint8_t* pixel = &png.rgba[i * 4];
      // The PNG's bytes are packed back into RGB565 and must equal the decoded pixel, so the
      // widening has to be undone exactly.
      EXPECT_EQ(rgb565(pixel[0], pixel[1], pixel[2]), expected.pixels[i]) << i;
      // A picture without an alpha plane must come out fully opaque, 255 in the RGBA read.
      EXPECT_EQ(pixel[3], expected.has_alpha() ? expected.alpha[i] : 255) << i;
    }
  }
}

TEST_F(PicturesToolTest, APictureThatDoesNotDecodeIsReported) {
  // A file with a TGA name and text content fails to decode; status 1 and no output file must
  // follow.
  std::ofstream(path("broken.tga")) << "not a picture";
  const auto finished = run(ORBRAND_PICTURES, {"png", path("broken.tga"), path("out.png")});
  EXPECT_EQ(finished.status, 1);
  EXPECT_NE(finished.err.find("cannot decode"), std::string::npos) << finished.err;
  EXPECT_FALSE(std::filesystem::exists(path("out.png")));
}

TEST_F(PicturesToolTest, TheSheetHoldsEveryPictureAsResolvedFromTheFolder) {
  // A small bg0 in the folder replaces the built-in one.
  std::filesystem::copy_file(fixture("tga/rgb24_top_down.tga"), folder_ / "art" / "bg0.tga");
  // The expected layout is computed from each request's picture as the tool should resolve it,
  // passed through lay_out.
  std::vector<Extent> sizes;
  for (const AssetRequest& request : kAssetRequests) {
    const auto image = request.name == "bg0" ? decode_tga_file(fixture("tga/rgb24_top_down.tga"))
                                             : decode_tga_bytes(assets::builtin_file(request.file));
    ASSERT_TRUE(image) << request.name;
    sizes.push_back({image->width, image->height});
  }
  const SheetLayout layout = lay_out(sizes);

  const auto finished = run(ORBRAND_PICTURES, {"sheet", path("art"), path("sheet.png")});
  EXPECT_EQ(finished.status, 0) << finished.err;
  // With only bg0 in the folder, one picture comes from files and the other 107 from the built-in
  // set.
  EXPECT_EQ(finished.out, "1 from files, 107 built in, 0 missing\n");
  const RgbaPng png = read_rgba(path("sheet.png"));
  // Only the sheet's size is compared with the layout, not its pixels.
  EXPECT_EQ(png.width, layout.width);
  EXPECT_EQ(png.height, layout.height);
}

TEST(SheetLayoutTest, CellsStayInsideTheSheetWithoutOverlapping) {
  // The sizes include an empty picture and very wide, very short ones, to push the layout to its
  // edges.
  const std::vector<Extent> sizes = {{320, 240}, {13, 13}, {600, 40}, {100, 100}, {28, 28},
                                     {950, 5},   {0, 0},   {1200, 3}, {5, 5}};
  const SheetLayout layout = lay_out(sizes);
  ASSERT_EQ(layout.places.size(), sizes.size());
  const auto cell = [&](std::size_t i) {
    // A cell is at least kMinCellWidth wide however narrow the picture, and kLabelHeight taller
    // than it.
    return Area{layout.places[i].x, layout.places[i].y, std::max(sizes[i].width, kMinCellWidth),
                sizes[i].height + kLabelHeight};
  };
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const Area a = cell(i);
    EXPECT_GE(a.x, 0) << i;
    // Cells begin below the sheet's title band.
    EXPECT_GE(a.y, kTitleHeight) << i;
    EXPECT_LE(a.x + a.width, layout.width) << i;
    EXPECT_LE(a.y + a.height, layout.height) << i;
    for (std::size_t j = 0; j < i; ++j) {
      const Area b = cell(j);
      // Two cells are apart when one lies wholly to the left, right, above or below the other;
      // sharing an edge counts as apart.
      const bool apart = a.x >= b.x + b.width || b.x >= a.x + a.width || a.y >= b.y + b.height ||
                         b.y >= a.y + a.height;
      EXPECT_TRUE(apart) << i << " overlaps " << j;
    }
  }
}

}  // namespace
}  // namespace orbrand::pictures
