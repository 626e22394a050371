/*
 * Builds one PNG of the start-up pictures from an artwork folder. The AssetLoader is pointed at
 * the folder, and lay_out places a cell for every requested picture, found or not, in request
 * order. Each found picture is converted to premultiplied ARGB and painted over a checkerboard on
 * an opaque sheet, with its name and origin drawn below it. A title line gives the counts. Cairo
 * objects are held in unique_ptrs with cairo deleters so they are freed on every path.
 */
#include "tools/orbrand_pictures/contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <memory>

#include "orbrand/media/loader/asset_loader.h"
#include "tools/orbrand_pictures/picture_png.h"

namespace orbrand::pictures {
namespace {

struct SurfaceFree {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextFree {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Context = std::unique_ptr<cairo_t, ContextFree>;

constexpr int kChecker = 4;
constexpr double kFontSize = 9;

void use_colour(cairo_t* cr, unsigned rgb) {
  // Takes 0xRRGGBB. For example, 0x5A5A5A gives 90/255 for each channel.
  cairo_set_source_rgb(cr, (rgb >> 16) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// The picture as a cairo surface: premultiplied ARGB, opaque without an
// alpha plane.
Surface cairo_picture(const Image& image) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
  // Cairo requires a flush before its pixel data is written directly, and mark_dirty afterwards.
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < image.height; ++y) {
    // Rows are addressed by stride, not width, because cairo may pad each row.
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < image.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
      const unsigned alpha = image.has_alpha() ? image.alpha[i] : 255;
      const auto rgb = widen(image.pixels[i]);
      const auto premultiplied = [alpha](unsigned channel) {
        // Rounds to nearest: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        return (channel * alpha + 127) / 255;
      };
      row[x] = alpha << 24 | premultiplied(rgb[0]) << 16 | premultiplied(rgb[1]) << 8 |
               premultiplied(rgb[2]);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

// A checkerboard behind a picture shows what is transparent.
void checkerboard(cairo_t* cr, int x, int y, int width, int height) {
  for (int cy = 0; cy < height; cy += kChecker) {
    for (int cx = 0; cx < width; cx += kChecker) {
      // Both offsets are multiples of kChecker, so the quotient's parity alternates the two greys
      // square by square.
      use_colour(cr, (cx + cy) / kChecker % 2 ? 0x5A5A5A : 0x6E6E6E);
      // The last square in each direction is clipped to the picture. A width of 10 gives squares
      // 4, 4 and 2 wide.
      cairo_rectangle(cr, x + cx, y + cy, std::min(kChecker, width - cx),
                      std::min(kChecker, height - cy));
      cairo_fill(cr);
    }
  }
}

void text(cairo_t* cr, unsigned rgb, double x, double y, const std::string& line) {
  use_colour(cr, rgb);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, line.c_str());
}

}  // namespace

SheetLayout lay_out(std::span<const Extent> sizes) {
  SheetLayout layout;
  layout.width = kSheetWidth;
  int x = kGap;
  int y = kTitleHeight + kGap;
  int row_height = 0;
  for (const Extent& size : sizes) {
    // Cells get at least kMinCellWidth so the labels have room. Row height counts only picture
    // heights.
    const int cell_width = std::max(size.width, kMinCellWidth);
    if (x + cell_width + kGap > kSheetWidth && x > kGap) {
      x = kGap;
      // The next row starts below the tallest picture, its two label lines and a gap.
      y += row_height + kLabelHeight + kGap;
      row_height = 0;
    }
    layout.places.push_back({x, y});
    x += cell_width + kGap;
    layout.width = std::max(layout.width, x);
    row_height = std::max(row_height, size.height);
  }
  // With no pictures at all, the height is 24 + 8 + 22 + 8 = 62.
  layout.height = y + row_height + kLabelHeight + kGap;
  return layout;
}

SheetSummary write_contact_sheet(const std::filesystem::path& folder,
                                 const std::filesystem::path& file) {
  ImageRegistry registry;
  AssetLoader loader(registry);
  loader.set_base_path(folder.string());
  const RequestResults results = loader.load(kAssetRequests);

  std::vector<Extent> sizes;
  for (const Image* image : results.images)
    sizes.push_back(image ? Extent{image->width, image->height} : Extent{});
  const SheetLayout layout = lay_out(sizes);

  Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, layout.width, layout.height));
  Context context(cairo_create(sheet.get()));
  cairo_t* cr = context.get();
  use_colour(cr, 0x2E2E2E);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFontSize);

  SheetSummary summary;
  // The same index picks the image, its place and its request name, so results.images is expected
  // to follow kAssetRequests' order.
  for (std::size_t row = 0; row < results.images.size(); ++row) {
    const Image* image = results.images[row];
    const auto [x, y] = layout.places[row];
    const std::string name(kAssetRequests[row].name);
    // The first label's baseline is one font size plus one pixel below the picture. For a missing
    // picture it sits at the cell's top.
    const double label = y + (image ? image->height : 0) + kFontSize + 1;
    if (!image) {
      ++summary.missing;
      text(cr, 0xFF6060, x, label, name);
      text(cr, 0xFF6060, x, label + kFontSize + 1, "missing");
      continue;
    }
    // Only a picture from a file carries its path as its source.
    const bool from_file = !image->source.empty();
    ++(from_file ? summary.from_files : summary.built_in);
    checkerboard(cr, x, y, image->width, image->height);
    // This surface lives until the end of the iteration, after the paint below has used it.
    const Surface picture = cairo_picture(*image);
    cairo_set_source_surface(cr, picture.get(), x, y);
    cairo_paint(cr);
    text(cr, 0xE8E8E8, x, label, name);
    text(cr, from_file ? 0xFFB040 : 0x9A9A9A, x, label + kFontSize + 1,
         from_file ? "file" : "built-in");
  }
  cairo_set_font_size(cr, 2 * kFontSize);
  text(cr, 0xFFFFFF, kGap, kTitleHeight - 4,
       std::to_string(results.images.size()) + " start-up pictures with artwork folder \"" +
           folder.string() + "\": " + std::to_string(summary.from_files) + " from files, " +
           std::to_string(summary.built_in) + " built in, " + std::to_string(summary.missing) +
           " missing");
  // The drawing context is released before the surface is written out.
  context.reset();
  // A failed write is reported in summary.error. The counts are still returned.
  if (cairo_surface_write_to_png(sheet.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
    summary.error = "cannot write " + file.string();
  return summary;
}

}  // namespace orbrand::pictures
