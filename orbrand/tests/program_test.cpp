// The real program, started headless in a folder of its own: it loads every
// picture and shows the splash.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "orbrand/assets/builtin_files.h"
#include "orbrand/media/images/decoding.h"
#include "orbrand/media/images/tga.h"
#include "orbrand/media/loader/asset_requests.h"
#include "orbrand/media/loader/tests/loader_fixtures.h"
#include "orbrand/media/screen/tests/screen_fixtures.h"
#include "testing/child_process.h"
#include "testing/png_reader.h"

namespace orbrand {
namespace {

using testing_support::run;

// The program runs in the test's folder, where it looks for "zqartwork",
// with its trace lines on.
class OrbrandProgramTest : public testing::LoaderTest {
 protected:
  OrbrandProgramTest() : LoaderTest(WorkingDirectory::inside) {}
  void SetUp() override { setenv("ORBRAND_TRACE", "1", 1); }
  void TearDown() override { unsetenv("ORBRAND_TRACE"); }

  // Whether the PNG screenshot shows exactly these RGB565 pixels.
  static void expect_screen(const std::filesystem::path& shot, const Image& expected) {
    const auto picture = testing_support::read_png(shot);
    ASSERT_EQ(picture.width, expected.width);
    ASSERT_EQ(picture.height, expected.height);
    int different = 0;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const std::uint32_t rgb = picture.at(x, y);
        const std::uint16_t shown =
            rgb565(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                   static_cast<std::uint8_t>(rgb));
        if (shown != expected.pixels[static_cast<std::size_t>(y * expected.width + x)]) ++different;
      }
    }
    EXPECT_EQ(different, 0);
  }
};

std::size_t count(const std::string& text, const std::string& line) {
  std::size_t found = 0;
  for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++found;
  return found;
}

TEST_F(OrbrandProgramTest, LoadsEveryBuiltInPictureAndShowsTheSplash) {
  const auto finished =
      run(ORBRAND_PROGRAM, {"--headless", "--frames", "2", "--screenshot", "2:shot.png"});
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_NE(finished.out.find("Easy loader base path set to 'zqartwork'\n"), std::string::npos);
  EXPECT_EQ(count(finished.out, "  Got from internal.\n"), kArtworkCount);
  EXPECT_NE(finished.out.find("Easy-loader successfully handled 108 images.\n"), std::string::npos)
      << finished.out;

  const auto splash = decode_tga_bytes(assets::builtin_file("expo2007splash.tga"));
  ASSERT_TRUE(splash);
  expect_screen("shot.png", *splash);
}

TEST_F(OrbrandProgramTest, ASplashInTheArtworkFolderIsShownInstead) {
  const Image stripes = testing::make_picture(320, 240, [](int x, int y) {
    return static_cast<std::uint16_t>((x / 8 + y / 8) % 2 ? 0xF800 : 0x07E0);
  });
  add_artwork("expo2007splash.tga", testing::tga_file(stripes));
  const auto finished =
      run(ORBRAND_PROGRAM, {"--headless", "--frames", "2", "--screenshot", "2:shot.png"});
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_NE(finished.out.find("trying: expo2007splash\n  Looking for: "
                              "zqartwork/expo2007splash.tga\n  Got from file.\n"),
            std::string::npos)
      << finished.out;
  expect_screen("shot.png", stripes);
}

TEST_F(OrbrandProgramTest, AButtonOnTheSplashEndsTheProgram) {
  std::ofstream("press.log") << "500 0x1000\n";  // A, half a second in
  const auto finished = run(ORBRAND_PROGRAM, {"--headless", "--replay", "press.log"}, 60);
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_NE(finished.out.find("handled 108 images"), std::string::npos);
}

}  // namespace
}  // namespace orbrand
