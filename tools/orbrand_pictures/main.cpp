// orbrand_pictures: the battle game's pictures as the game itself reads
// them, for artists and modders.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "orbrand/media/loader/artwork.h"
#include "orbrand/media/loader/asset_loader.h"
#include "tools/orbrand_pictures/contact_sheet.h"
#include "tools/orbrand_pictures/gallery.h"
#include "tools/orbrand_pictures/picture_png.h"

namespace orbrand::pictures {
namespace {

// Printed to stdout with status 0 when help is asked for, and to stderr with status 2 for any
// command line that matches none of the commands below.
constexpr const char* kUsage =
    "Usage: orbrand_pictures png PICTURE OUT.png\n"
    "       orbrand_pictures sheet ARTWORK_FOLDER OUT.png\n"
    "       orbrand_pictures gallery OUT.png [ARTWORK_FOLDER]\n"
    "       orbrand_pictures spells OUT.png [ARTWORK_FOLDER]\n"
    "       orbrand_pictures battle OUT.png [ARTWORK_FOLDER]\n"
    "\n"
    "  png    decodes a PCX or TGA file with orbrand's own decoders (a name\n"
    "         with \".pcx\" is read as PCX, any other as TGA), prints its size\n"
    "         and whether it has an alpha plane, and writes it as PNG.\n"
    "  sheet  loads orbrand's 108 start-up pictures the way the game does with\n"
    "         ARTWORK_FOLDER as its \"zqartwork\" folder, and draws them all on\n"
    "         one PNG with their names, each marked \"file\" (taken from the\n"
    "         folder) or \"built-in\". A file the game cannot decode shows as\n"
    "         built-in.\n"
    "  gallery draws the game's text and window toolkit with its own code:\n"
    "         a dialog with a two-column list, a full window, button\n"
    "         pictures in text, a wrapped paragraph and a message box, as\n"
    "         three 320 x 240 frames side by side. ARTWORK_FOLDER (default\n"
    "         \"zqartwork\", as the game) may replace the built-in pictures.\n"
    "  spells  draws the battle's spell menu and the information on a spell\n"
    "         over the battle background the same way.\n"
    "  battle  draws the battle screen the same way at four moments: the\n"
    "         start of a battle, a selected piece with mana, messages and a\n"
    "         notice, the CPU's turn against a stealthed player, and pieces\n"
    "         falling into a cleared row.\n";

// Decodes with the game's decoders, reports the size and alpha on stdout, then writes the PNG; a
// failed decode or write gives status 1 and a message on stderr, and the report line is printed
// before the write is tried.
int picture_to_png(const std::filesystem::path& input, const std::filesystem::path& output) {
  const auto image = decode_picture(input);
  if (!image) {
    std::fprintf(stderr, "orbrand_pictures: cannot decode %s\n", input.c_str());
    return 1;
  }
  std::printf("%s: %d x %d, %s\n", input.c_str(), image->width, image->height,
              image->has_alpha() ? "with an alpha plane" : "without an alpha plane");
  if (const std::string error = write_png(output, *image); !error.empty()) {
    std::fprintf(stderr, "orbrand_pictures: cannot write %s: %s\n", output.c_str(), error.c_str());
    return 1;
  }
  return 0;
}

int contact_sheet(const std::filesystem::path& folder, const std::filesystem::path& output) {
  // The length is checked before anything is loaded and refused with status 2, the status of a bad
  // command line, rather than 1, the status of a failed run.
  if (folder.string().size() > kMaxBasePath) {
    std::fprintf(stderr,
                 "orbrand_pictures: the game keeps only the first %zu characters of an artwork "
                 "folder's path; give a shorter one\n",
                 kMaxBasePath);
    return 2;
  }
  // The summary's error is looked at only after the font caches below are released, so they are
  // released whether the sheet was written or not.
  const SheetSummary summary = write_contact_sheet(folder, output);
  // Release the font caches cairo and fontconfig keep for the process.
  cairo_debug_reset_static_data();
  FcFini();
  if (!summary.error.empty()) {
    std::fprintf(stderr, "orbrand_pictures: %s\n", summary.error.c_str());
    return 1;
  }
  // The three counts go to stdout on one line, e.g. "1 from files, 107 built in, 0 missing".
  std::printf("%d from files, %d built in, %d missing\n", summary.from_files, summary.built_in,
              summary.missing);
  return 0;
}

struct GalleryCommand {
  std::string_view name;
  Gallery gallery;
};
// main walks this table in order and takes the entry whose name equals the command word; the names
// are distinct, so at most one matches.
constexpr std::array<GalleryCommand, 3> kGalleryCommands = {{
    {"gallery", Gallery::kToolkit},
    {"spells", Gallery::kSpellScreens},
    {"battle", Gallery::kBattleScreen},
}};

// Takes the output before the folder, as the command line gives them, and hands them to
// write_gallery in its own order, folder first; any error text goes to stderr with status 1.
int gallery(Gallery which, const std::filesystem::path& output,
            const std::filesystem::path& folder) {
  const std::string error = write_gallery(which, folder, output);
  if (!error.empty()) {
    std::fprintf(stderr, "orbrand_pictures: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace orbrand::pictures

int main(int argc, char** argv) {
  using namespace orbrand::pictures;
  // With no arguments the command is empty, which matches nothing and ends in the usage text with
  // status 2.
  const std::string_view command = argc > 1 ? argv[1] : "";
  // png and sheet need exactly two operands; with more or fewer they fall through to the usage
  // text.
  if (argc == 4 && command == "png") return picture_to_png(argv[2], argv[3]);
  if (argc == 4 && command == "sheet") return contact_sheet(argv[2], argv[3]);
  for (const GalleryCommand& entry : kGalleryCommands) {
    // Gallery commands take the output and an optional artwork folder; when the folder is left
    // out, kArtworkFolder is used.
    if ((argc == 3 || argc == 4) && command == entry.name) {
      return gallery(entry.gallery, argv[2],
                     argc == 4 ? argv[3] : std::string(orbrand::kArtworkFolder));
    }
  }
  // Help counts only as the sole argument, so "-h" followed by anything is a usage error.
  const bool help = argc == 2 && (command == "--help" || command == "-h");
  std::fputs(kUsage, help ? stdout : stderr);
  return help ? 0 : 2;
}
