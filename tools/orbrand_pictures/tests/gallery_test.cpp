// The galleries of the game's look, drawn by the tool and compared pixel by
// pixel with their stored pictures (scripts/update-golden-pictures redraws
// them when the art or the drawing changes on purpose).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/child_process.h"
#include "testing/png_reader.h"
#include "testing/temporary_folder.h"

namespace {

// Every sheet the tool draws must be exactly this size, and a gallery is its sheets placed in one
// row.
constexpr int kSheetWidth = 320;
constexpr int kSheetHeight = 240;

struct GoldenGallery {
  const char* command;
  std::vector<const char*> sheets;  // what each 320 × 240 sheet shows
};

// The number of names per command sets the expected width, and each name labels the failures of
// its own sheet.
const GoldenGallery kGalleries[] = {
    {"gallery",
     {"dialog and two-column list", "full window, button pictures, wrapping",
      "message box over a picture"}},
    {"spells", {"spell menu", "spell information"}},
    {"battle",
     {"start of a battle", "mid-battle: mana, selection, fade-in, messages, notice",
      "CPU's turn: enemy cursor over row 0, stealthed player", "pieces falling"}},
};

TEST(Gallery, EverySheetMatchesItsGoldenPicture) {
  const testing_support::TemporaryFolder folder("gallery");
  for (const GoldenGallery& gallery : kGalleries) {
    SCOPED_TRACE(gallery.command);
    const auto drawn_file = folder / (std::string(gallery.command) + ".png");
    // An empty artwork folder: the built-in pictures.
    const auto finished = testing_support::run(
        ORBRAND_PICTURES, {gallery.command, drawn_file.string(), folder.path().string()});
    // A nonzero status stops this gallery at once, with the tool's stderr in the message.
    ASSERT_EQ(finished.status, 0) << finished.err;

    const std::string golden_file = std::string(GOLDEN_FOLDER) + "/" + gallery.command + ".png";
    const auto golden = testing_support::read_png(golden_file);
    const auto drawn = testing_support::read_png(drawn_file);
    ASSERT_FALSE(golden.empty()) << golden_file;
    const int sheets = static_cast<int>(gallery.sheets.size());
    // E.g. the battle gallery's four sheets make a 1280 × 240 picture.
    ASSERT_EQ(drawn.width, sheets * kSheetWidth);
    ASSERT_EQ(drawn.height, kSheetHeight);
    ASSERT_EQ(golden.width, drawn.width);
    ASSERT_EQ(golden.height, drawn.height);
    for (int sheet = 0; sheet < sheets; ++sheet) {
      int differing = 0;
      std::string first;
      for (int y = 0; y < kSheetHeight; ++y) {
        // Only this sheet's columns are scanned, and the mismatch is reported with x taken
        // relative to the sheet.
        for (int x = sheet * kSheetWidth; x < (sheet + 1) * kSheetWidth; ++x) {
          if (drawn.at(x, y) == golden.at(x, y)) continue;
          // Every mismatch is counted, but only the first one's position is kept.
          if (differing++ == 0) first = std::to_string(x % kSheetWidth) + "," + std::to_string(y);
        }
      }
      EXPECT_EQ(differing, 0) << gallery.sheets[sheet] << ": pixels differ, the first at " << first;
    }
  }
}

TEST(Gallery, AnOutputThatCannotBeWrittenFails) {
  const testing_support::TemporaryFolder folder("gallery");
  // The output goes into a subfolder that was never made, so writing fails and the tool must exit
  // with 1 and its prefix on stderr.
  const auto finished = testing_support::run(
      ORBRAND_PICTURES, {"gallery", (folder / "missing" / "out.png").string(), folder.path()});
  EXPECT_EQ(finished.status, 1);
  EXPECT_NE(finished.err.find("orbrand_pictures: "), std::string::npos) << finished.err;
}

}  // namespace
