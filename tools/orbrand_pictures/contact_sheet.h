// One PNG of all start-up pictures with their names, as the game resolves
// them for an artwork folder.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "orbrand/media/screen/clip.h"

namespace orbrand::pictures {

// Where each picture goes on the sheet (its top left corner), and the
// sheet's size. Every picture gets a cell at least kMinCellWidth wide with
// its two label lines below it.
struct SheetLayout {
  struct Place {
    int x = 0;
    int y = 0;
  };
  int width = 0;
  int height = 0;
  std::vector<Place> places;
};

inline constexpr int kSheetWidth = 1000;
inline constexpr int kMinCellWidth = 96;
inline constexpr int kLabelHeight = 22;
inline constexpr int kGap = 8;
inline constexpr int kTitleHeight = 24;

// Cells in rows of at most kSheetWidth (wider only for a wider picture), in
// the given order.
SheetLayout lay_out(std::span<const Extent> sizes);

struct SheetSummary {
  int from_files = 0;
  int built_in = 0;
  int missing = 0;
  std::string error;  // why the sheet could not be written, or empty
};

// Loads the start-up pictures with `folder` as the artwork folder and draws
// each over a checkerboard with its name and where it came from ("file" or
// "built-in"; a picture that could be had nowhere gets an empty cell marked
// "missing").
SheetSummary write_contact_sheet(const std::filesystem::path& folder,
                                 const std::filesystem::path& file);

}  // namespace orbrand::pictures
