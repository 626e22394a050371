/*
 * Tests AssetLoader, which works through a table of requests, each a name and a file. For each
 * request it tries the file under the base path and then a built-in copy, registers what it gets,
 * and traces its steps. A load returns each row's status and picture, plus the count of rows
 * loaded. The fixture holds the TraceCapture and the registry; row_lines cuts one row's lines out
 * of the trace, so expectations can look at each row on its own.
 */
#include "orbrand/media/loader/asset_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "orbrand/media/loader/tests/loader_fixtures.h"
#include "orbrand/media/screen/tests/screen_fixtures.h"
#include "orbrand/media/trace/trace_capture.h"

namespace orbrand {
namespace {

using testing::Bytes;
using testing::kCorruptTga;
using testing::make_picture;
using testing::tga_file;
using testing::TraceCapture;

// The four distinct pixels let a picture taken from the folder be told apart from a built-in copy
// by comparing pixels.
const Image kMarked =
    make_picture(2, 2, [](int x, int y) { return static_cast<std::uint16_t>(0xF800 + x + 2 * y); });

class AssetLoaderTest : public testing::LoaderTest {
 protected:
  TraceCapture trace;
  ImageRegistry registry;

  // The lines traced for the row of that name, from its "trying" line on.
  static std::vector<std::string> row_lines(const std::vector<std::string>& lines,
                                            const std::string& name) {
    // Returns an empty vector when no row of that name was tried. Otherwise it collects the
    // "trying" line and the indented lines after it, stopping at the first line without two
    // leading spaces, which is normally the next row's "trying" line.
    auto at = std::ranges::find(lines, "Easy-loader trying: " + name);
    std::vector<std::string> row;
    if (at == lines.end()) return row;
    row.push_back(*at);
    for (++at; at != lines.end() && at->starts_with("  "); ++at) row.push_back(*at);
    return row;
  }

  // The start-up table from the test's artwork folder, traced.
  RequestResults load_every_request() {
    // The one-argument constructor uses the default built-in lookup.
    AssetLoader loader(registry);
    loader.set_base_path(artwork_folder().string());
    return loader.load(kAssetRequests);
  }

  std::string looked_for(const std::string& file) const {
    return "  Looking for: " + (artwork_folder() / file).string();
  }
};

TEST_F(AssetLoaderTest, AnEmptyFolderGivesEveryPictureFromItsBuiltInCopy) {
  const RequestResults results = load_every_request();

  // Every row of kAssetRequests succeeds, and each row's picture is the same pointer the registry
  // finds by that name.
  EXPECT_EQ(results.loaded, kArtworkCount);
  for (std::size_t row = 0; row < kArtworkCount; ++row) {
    const std::string name(kAssetRequests[row].name);
    EXPECT_EQ(results.statuses[row], RequestStatus::kLoaded) << name;
    EXPECT_NE(results.images[row], nullptr) << name;
    EXPECT_EQ(results.images[row], registry.find(name)) << name;
  }
  const auto lines = trace.lines();
  // The first traced line comes from set_base_path, before any row is tried.
  EXPECT_EQ(lines.front(), "Easy loader base path set to '" + artwork_folder().string() + "'");
  EXPECT_EQ(std::ranges::count(lines, "  Got from internal."), kArtworkCount);
  // A row found only in the built-ins traces three lines: the attempt, the folder path it looked
  // for, and the built-in result.
  EXPECT_EQ(row_lines(lines, "bg0"), (std::vector<std::string>{
                                         "Easy-loader trying: bg0",
                                         looked_for("bg0.tga"),
                                         "  Got from internal.",
                                     }));
  // Hit-point bars are stored under other file names.
  EXPECT_EQ(row_lines(lines, "hp_3")[1], looked_for("hpbar3.tga"));
}

// bg0 and hp_3 (whose file is hpbar3.tga) are taken from the folder: their pixels equal kMarked
// and their rows end "Got from file.". bg1's file cannot be decoded, so it falls back.
TEST_F(AssetLoaderTest, AFolderPictureReplacesTheBuiltInOneAndACorruptOneFallsBack) {
  add_artwork("bg0.tga", tga_file(kMarked));
  add_artwork("hpbar3.tga", tga_file(kMarked));
  add_artwork("bg1.tga", kCorruptTga);
  const RequestResults results = load_every_request();

  EXPECT_EQ(results.loaded, kArtworkCount);
  for (const char* name : {"bg0", "hp_3"}) {
    const Image* picture = registry.find(name);
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_EQ(picture->pixels, kMarked.pixels) << name;
    EXPECT_EQ(row_lines(trace.lines(), name).back(), "  Got from file.") << name;
  }
  // A width of 320 and an empty source both mark bg1's picture as the built-in copy, not the
  // folder file.
  EXPECT_EQ(registry.find("bg1")->width, 320);
  EXPECT_EQ(registry.find("bg1")->source, "");
  EXPECT_EQ(row_lines(trace.lines(), "bg1").back(), "  Got from internal.");
}

TEST_F(AssetLoaderTest, EachRowEndsLoadedOrFailedWithItsLines) {
  const Bytes good = tga_file(kMarked);
  const Bytes other = tga_file(make_picture(1, 1, [](int, int) { return 7; }));
  // Lookups go by file name. A miss gives an empty span, which counts as having no built-in copy.
  // The "" key lets the unnamed row find bytes.
  const std::map<std::string, Bytes, std::less<>> builtins = {
      {"good.tga", good}, {"broken.tga", kCorruptTga}, {"again.tga", other}, {"", good}};
  // "again" is registered before loading with pixel 3, which differs from the built-in's 7, so the
  // row's picture shows which one it got.
  registry.add(make_picture(1, 1, [](int, int) { return 3; })).name = "again";
  AssetLoader loader(registry, [&](std::string_view file) {
    const auto found = builtins.find(file);
    return found == builtins.end() ? std::span<const std::uint8_t>() : found->second;
  });
  constexpr std::array<AssetRequest, 5> kRequests = {{
      {"good", "good.tga"},
      {"broken", "broken.tga"},
      {"absent", "absent.tga"},
      {"again", "again.tga"},
      {"unnamed", ""},
  }};
  ::testing::internal::CaptureStdout();
  // No base path is set, so each "Looking for" line shows the bare file name.
  const RequestResults results = loader.load(kRequests);
  // The broken block's own decoder lines are the only output.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "TGA: Read error from buffer\ninvalid image type\n");

  // The 3 loaded rows are good, again and unnamed. Broken and absent fail with null pictures.
  EXPECT_EQ(results.loaded, 3u);
  EXPECT_EQ(results.statuses,
            (std::vector<RequestStatus>{RequestStatus::kLoaded, RequestStatus::kFailed,
                                        RequestStatus::kFailed, RequestStatus::kLoaded,
                                        RequestStatus::kLoaded}));
  EXPECT_EQ(results.images[1], nullptr);
  EXPECT_EQ(results.images[2], nullptr);
  // A name already registered is not decoded again.
  EXPECT_EQ(results.images[3]->pixels[0], 3);
  const auto lines = trace.lines();
  using Lines = std::vector<std::string>;
  EXPECT_EQ(row_lines(lines, "good"),
            (Lines{"Easy-loader trying: good", "  Looking for: good.tga", "  Got from internal."}));
  // A built-in block that fails to decode adds "FAILED from internal." before the failure line.
  // The absent row's lookup returns nothing, so it has no such line.
  EXPECT_EQ(row_lines(lines, "broken"),
            (Lines{"Easy-loader trying: broken", "  Looking for: broken.tga",
                   "  FAILED from internal.", "  Failure to fetch."}));
  EXPECT_EQ(
      row_lines(lines, "absent"),
      (Lines{"Easy-loader trying: absent", "  Looking for: absent.tga", "  Failure to fetch."}));
  EXPECT_EQ(row_lines(lines, "again"),
            (Lines{"Easy-loader trying: again", "  Looking for: again.tga", "  Got from file."}));
  // A row with an empty file name skips the folder, so it has no "Looking for" line.
  EXPECT_EQ(row_lines(lines, "unnamed"),
            (Lines{"Easy-loader trying: unnamed", "  Got from internal."}));
}

// With no base path, artwork_path returns the file unchanged. With a base path, it joins the two
// with '/'.
TEST(AssetLoaderPathTest, TheFolderIsJoinedBeforeTheFileAndOverlongPathsAreRefused) {
  ImageRegistry registry;
  AssetLoader loader(registry);
  EXPECT_EQ(loader.artwork_path("bg0.tga"), "bg0.tga");
  loader.set_base_path("zqartwork");
  EXPECT_EQ(loader.artwork_path("bg0.tga"), "zqartwork/bg0.tga");

  const std::string long_folder(150, 'f');
  loader.set_base_path(long_folder);
  // A 150-character folder is kept to kMaxBasePath characters.
  EXPECT_EQ(loader.base_path(), long_folder.substr(0, kMaxBasePath));
  // The extra 1 is the '/'. This file length makes the joined path exactly kMaxArtworkPath long,
  // and one more character makes artwork_path give nullopt.
  const std::string longest_file(kMaxArtworkPath - kMaxBasePath - 1, 'g');
  EXPECT_EQ(loader.artwork_path(longest_file)->size(), kMaxArtworkPath);
  EXPECT_EQ(loader.artwork_path(longest_file + "g"), std::nullopt);
}

// A file name of kMaxArtworkPath characters cannot be joined to any folder, so the folder step is
// skipped without a trace line. The lookup returns bytes for any name, so the built-in copy still
// loads.
TEST(AssetLoaderPathTest, ARowWhoseFilePathIsTooLongStillGetsItsBuiltInCopy) {
  const std::string file(kMaxArtworkPath, 'f');
  const Bytes bytes = tga_file(kMarked);
  ImageRegistry registry;
  AssetLoader loader(registry,
                     [&](std::string_view) { return std::span<const std::uint8_t>(bytes); });
  loader.set_base_path("zqartwork");
  const std::array<AssetRequest, 1> requests = {{{"long", file}}};
  TraceCapture trace;
  EXPECT_EQ(loader.load(requests).loaded, 1u);
  EXPECT_EQ(trace.lines(),
            (std::vector<std::string>{"Easy-loader trying: long", "  Got from internal."}));
}

}  // namespace
}  // namespace orbrand
