// The gallery of the text and window toolkit, drawn by the tool and compared
// pixel by pixel with the stored picture (scripts/update-golden-pictures
// redraws it when the art or the drawing changes on purpose).
#include "tools/orbrand_pictures/gallery.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/child_process.h"
#include "testing/png_reader.h"
#include "testing/temporary_folder.h"

namespace orbrand::pictures {
namespace {

constexpr int kSheetWidth = 320;
constexpr int kSheetHeight = 240;
constexpr const char* kSheetNames[kGallerySheets] = {"dialog and two-column list",
                                                     "full window, button pictures, wrapping",
                                                     "message box over a picture"};

TEST(Gallery, EverySheetMatchesItsGoldenPicture) {
  const testing_support::TemporaryFolder folder("gallery");
  const auto drawn_file = folder / "gallery.png";
  // An empty artwork folder: the built-in pictures.
  const auto finished = testing_support::run(
      ORBRAND_PICTURES, {"gallery", drawn_file.string(), folder.path().string()});
  ASSERT_EQ(finished.status, 0) << finished.err;

  const auto golden = testing_support::read_png(GOLDEN_GALLERY);
  const auto drawn = testing_support::read_png(drawn_file);
  ASSERT_FALSE(golden.empty()) << GOLDEN_GALLERY;
  ASSERT_EQ(drawn.width, kGallerySheets * kSheetWidth);
  ASSERT_EQ(drawn.height, kSheetHeight);
  ASSERT_EQ(golden.width, drawn.width);
  ASSERT_EQ(golden.height, drawn.height);
  for (int sheet = 0; sheet < kGallerySheets; ++sheet) {
    int differing = 0;
    std::string first;
    for (int y = 0; y < kSheetHeight; ++y) {
      for (int x = sheet * kSheetWidth; x < (sheet + 1) * kSheetWidth; ++x) {
        if (drawn.at(x, y) == golden.at(x, y)) continue;
        if (differing++ == 0) first = std::to_string(x % kSheetWidth) + "," + std::to_string(y);
      }
    }
    EXPECT_EQ(differing, 0) << kSheetNames[sheet] << ": pixels differ, the first at " << first;
  }
}

TEST(Gallery, AnOutputThatCannotBeWrittenFails) {
  const testing_support::TemporaryFolder folder("gallery");
  const auto finished = testing_support::run(
      ORBRAND_PICTURES, {"gallery", (folder / "missing" / "out.png").string(), folder.path()});
  EXPECT_EQ(finished.status, 1);
  EXPECT_NE(finished.err.find("orbrand_pictures: "), std::string::npos) << finished.err;
}

}  // namespace
}  // namespace orbrand::pictures
