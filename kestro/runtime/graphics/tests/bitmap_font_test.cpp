/*
 * Tests BitmapFont and the renderer's font calls. The built-in font is checked glyph by glyph
 * against 8 x 8 bitmaps with dark outlines. Sheets built in memory, whose cells each carry a
 * unique colour, show the layout rules: 16 columns, 8 rows for wide or square sheets, 16 for tall
 * ones, with cell sizes truncated. The printing fixture starts video on a renderer over a headless
 * host. It then reads back-buffer pixels to check glyph placement, byte wraparound, zero
 * termination, font slot clamping, the built-in fallback and clipping to the viewport.
 */
#include "kestro/runtime/graphics/bitmap_font.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "host/host.h"
#include "kestro/runtime/graphics/renderer.h"
#include "kestro/runtime/graphics/tests/test_pictures.h"
#include "kestro/runtime/platform/platform.h"
#include "testing/temporary_folder.h"

namespace kestro {
namespace {

constexpr Rgb565 kWhite565 = 0xFFFF;
constexpr Rgb565 kOutline565 = rgb565(8, 8, 8);
constexpr Rgb565 kRed565 = rgb565(255, 0, 0);

// The colour every pixel of cell (column, row) has in the solid test sheets;
// never black, so no pixel of them is transparent.
constexpr RuntimeColour cell_colour(int column, int row) {
  // Red is column * 16 and green is row * 16, with blue always 0xFF. Cell (1, 4), the cell of 'A'
  // in 16-column sheets, gives red 16, green 64. Rows up to 15 keep green within its byte.
  return static_cast<RuntimeColour>(column * 16 + (row * 16 << 8) + (0xFF << 16));
}

// A sheet whose cells are each filled with their own colour.
RgbaImage solid_sheet(int width, int height, int cell_width, int cell_height) {
  // Every pixel is opaque and takes its cell's colour, so glyph i's pixels show which cell it was
  // cut from.
  return testing::make_rgba(width, height, [&](int x, int y) {
    const RuntimeColour colour = cell_colour(x / cell_width, y / cell_height);
    return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(colour),
                                       static_cast<std::uint8_t>(colour >> 8),
                                       static_cast<std::uint8_t>(colour >> 16), 255};
  });
}

Rgb565 glyph_pixel(const SpriteImage& glyph, int x, int y) {
  return glyph.row(y)[static_cast<std::size_t>(x)];
}

// ---- the built-in font ----

struct BuiltInGlyph {
  int code;
  // '#' white, 'o' outline, '.' transparent.
  std::array<std::string_view, 8> rows;
};

TEST(BuiltInFont, GlyphsAreTheBitmapsWithTheirOutlines) {
  // Codes 127, space and 10 cover the last slot, a blank printable glyph and a control code.
  const BuiltInGlyph cases[] = {
      {'A',
       {"..ooo...", ".o###o..", ".o#o#o..", ".o###o..", ".o#o#o..", ".o#o#o..", "..o.o...",
        "........"}},
      {'!',
       {"........", "...o....", "..o#o...", "..o#o...", "..o#o...", "...o....", "..o#o...",
        "...o...."}},
      {'1',
       {"...o....", "..o#o...", ".o##o...", "..o#o...", "..o#o...", "..o#o...", "...o....",
        "........"}},
      {127,
       {".ooooo..", "o#####o.", "o#ooo#o.", "o#o.o#o.", "o#o.o#o.", "o#ooo#o.", "o#####o.",
        ".ooooo.."}},
      {' ',
       {"........", "........", "........", "........", "........", "........", "........",
        "........"}},
      {10,
       {"........", "........", "........", "........", "........", "........", "........",
        "........"}},
  };
  BitmapFont font;
  font.build_built_in();
  // 8 x 8 cells in a 128 x 64 sheet give 16 x 8 = 128 glyphs.
  EXPECT_EQ(font.size(), (FontSize{8, 8}));
  EXPECT_EQ(font.glyph_count(), 128);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const SpriteImage& glyph = font.glyph(c.code);
    ASSERT_EQ(glyph.width, 8);
    ASSERT_EQ(glyph.height, 8);
    // Key colour 0 is why the transparent '.' pixels are expected to read as 0.
    EXPECT_EQ(glyph.key_colour, 0);
    EXPECT_TRUE(glyph.has_transparency);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const char expected = c.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        const Rgb565 colour = expected == '#' ? kWhite565 : expected == 'o' ? kOutline565 : 0;
        EXPECT_EQ(glyph_pixel(glyph, x, y), colour) << "at " << x << ", " << y;
      }
    }
  }
}

TEST(BuiltInFont, SheetIsTransparentOutsideTheGlyphs) {
  const RgbaImage sheet = built_in_font_sheet();
  ASSERT_EQ(sheet.width, 128);
  ASSERT_EQ(sheet.height, 64);
  const auto rgba = [&](int x, int y) {
    // Four bytes a pixel, rows 128 pixels wide with no padding.
    const auto* pixel = &sheet.data[static_cast<std::size_t>((y * 128 + x) * 4)];
    return std::array<std::uint8_t, 4>{pixel[0], pixel[1], pixel[2], pixel[3]};
  };
  // Codes 0 ... 31 fill the first two rows of cells.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 128; ++x) EXPECT_EQ(rgba(x, y), (std::array<std::uint8_t, 4>{}));
  }
  // 'A' is code 65: cell (1, 4); its top row of bitmap pixels is row 1.
  EXPECT_EQ(rgba(8 + 2, 32 + 1), (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
  EXPECT_EQ(rgba(8 + 2, 32 + 0), (std::array<std::uint8_t, 4>{8, 8, 8, 255}));
  EXPECT_EQ(rgba(8 + 0, 32 + 0), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

// ---- sheets ----

struct Layout {
  int width;
  int height;
  int glyph_count;
  FontSize cell;
};

TEST(FontSheet, LayoutFollowsTheSheetShape) {
  const Layout cases[] = {
      {256, 128, 128, {16, 16}},  // wide: 8 rows
      {128, 256, 256, {8, 16}},   // tall: 16 rows
      {128, 128, 128, {8, 16}},   // square counts as wide
      {50, 20, 128, {3, 2}},      // sizes truncate
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    BitmapFont font;
    font.build(solid_sheet(c.width, c.height, c.cell.width, c.cell.height));
    EXPECT_EQ(font.glyph_count(), c.glyph_count);
    EXPECT_EQ(font.size(), c.cell);
    // Glyph i comes from column i % 16, row i / 16 in every layout, so its bottom-right pixel
    // shows both the cell size and the order.
    for (int i = 0; i < c.glyph_count; ++i) {
      const SpriteImage& glyph = font.glyph(i);
      ASSERT_EQ(glyph.width, c.cell.width);
      ASSERT_EQ(glyph.height, c.cell.height);
      // cell_colour is never black, so no glyph of a solid sheet has key pixels.
      EXPECT_FALSE(glyph.has_transparency);
      EXPECT_EQ(glyph_pixel(glyph, c.cell.width - 1, c.cell.height - 1),
                to_rgb565(cell_colour(i % 16, i / 16)))
          << i;
    }
    // Slots past the glyph count stay empty.
    for (int i = c.glyph_count; i < BitmapFont::kGlyphSlots; ++i)
      EXPECT_TRUE(font.glyph(i).empty());
  }
}

TEST(FontSheet, RebuildingDropsTheGlyphsOfTheLargerFont) {
  BitmapFont font;
  font.build(solid_sheet(128, 256, 8, 16));
  // 8 / 16 and 4 / 8 both truncate to 0. The sheet counts as wide (8 > 4), hence 128 glyphs, and
  // the 256 glyphs of the first build must all be gone.
  font.build(solid_sheet(8, 4, 1, 1));  // cells of 0 x 0: no glyph at all
  EXPECT_EQ(font.glyph_count(), 128);
  EXPECT_EQ(font.size(), (FontSize{0, 0}));
  for (int i = 0; i < BitmapFont::kGlyphSlots; ++i) EXPECT_TRUE(font.glyph(i).empty()) << i;
}

// ---- printing ----

// A headless host: the renderer's clock runs on it.
class FontPrinting : public ::testing::Test {
 protected:
  FontPrinting() : host_(host::Host::create(headless(), host::GameInfo{"test", "0", ""}).host) {
    platform::attach_host(host_.get());
    ::testing::internal::CaptureStdout();
    renderer.start_video(kDisplayWidth, kDisplayHeight, 0, 200, 4);
    ::testing::internal::GetCapturedStdout();
  }
  // Runs before the members are destroyed, so the platform no longer refers to the host when host_
  // frees it.
  ~FontPrinting() override { platform::attach_host(nullptr); }

  // A 128 x 64 BMP sheet of 8 x 8 solid cells, except that the top-left
  // pixel of the cell of 'B' is black.
  std::filesystem::path solid_bmp() const {
    const auto path = folder_ / "solid.bmp";
    testing::write_bmp(path, 128, 64, [](int x, int y) {
      // 'B' is code 66: column 2, row 4, whose cell starts at (16, 32).
      return x == 16 && y == 32 ? 0u : cell_colour(x / 8, y / 8);
    });
    return path;
  }

  Rgb565 pixel(int x, int y) const {
    // Back-buffer rows are kDisplayWidth pixels apart, as started by start_video.
    return renderer.surface().back_buffer()[static_cast<std::size_t>(y * kDisplayWidth + x)];
  }
  int count_lit() const {
    int lit = 0;
    for (const Rgb565 colour : renderer.surface().back_buffer()) lit += colour != 0 ? 1 : 0;
    return lit;
  }

  static host::Options headless() {
    host::Options options;
    options.headless = true;
    return options;
  }

  std::unique_ptr<host::Host> host_;
  testing_support::TemporaryFolder folder_{"kestro_fonts"};
  OpenGLRainbows renderer;
};

TEST_F(FontPrinting, LettersSitOneCellApartFromTheTruncatedCorner) {
  renderer.load_font(0, solid_bmp());
  // RuntimeColour 0xFF is pure red, the background the transparent pixels must leave visible.
  renderer.fill_rectangle(0, 0, 319, 239, 0xFF);
  // X 10.9 truncates to 10. 'A' covers columns 10 ... 17 and rows 5 ... 12, and 'B' starts at 18.
  renderer.print("AB", 10.9f, 5.0f);
  const Rgb565 a = to_rgb565(cell_colour('A' % 16, 'A' / 16));
  const Rgb565 b = to_rgb565(cell_colour('B' % 16, 'B' / 16));
  EXPECT_EQ(pixel(9, 5), kRed565);
  EXPECT_EQ(pixel(10, 5), a);
  EXPECT_EQ(pixel(17, 12), a);
  EXPECT_EQ(pixel(17, 13), kRed565);
  // The black pixel of the sheet is transparent.
  EXPECT_EQ(pixel(18, 5), kRed565);
  EXPECT_EQ(pixel(19, 5), b);
  EXPECT_EQ(pixel(25, 12), b);
  EXPECT_EQ(pixel(26, 12), kRed565);
}

TEST_F(FontPrinting, BytesWrapAroundTheGlyphCount) {
  struct Case {
    RgbaImage sheet;
    unsigned char byte;
    int glyph;
  };
  // 200 wraps to 200 - 128 = 72 and 255 to 127 with 128 glyphs; with 256 glyphs 200 is used as it
  // is.
  const Case cases[] = {
      {solid_sheet(128, 64, 8, 8), 200, 72},     // 128 glyphs
      {solid_sheet(128, 128, 8, 16), 255, 127},  // 128 glyphs
      {solid_sheet(64, 128, 4, 8), 200, 200},    // 256 glyphs
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    BitmapFont font;
    font.build(c.sheet);
    renderer.surface().fill_back_buffer(0);
    const char text[] = {static_cast<char>(c.byte), '\0'};
    font.print(renderer.surface(), text, 0, 0);
    EXPECT_EQ(pixel(0, 0), to_rgb565(cell_colour(c.glyph % 16, c.glyph / 16)));
  }
}

TEST_F(FontPrinting, TextEndsAtTheFirstZeroByte) {
  renderer.load_font(0, solid_bmp());
  renderer.print(std::string_view("A\0B", 3), 0, 0);
  // Only 'A' is drawn: one 8 x 8 cell of non-zero colour, 64 pixels.
  EXPECT_EQ(count_lit(), 64);
}

TEST_F(FontPrinting, FontNeverLoadedDrawsNothingAndDoesNotAdvance) {
  renderer.load_font(0, solid_bmp());
  renderer.set_font(3);
  renderer.print("ABC", 10, 10);
  EXPECT_EQ(count_lit(), 0);
  // Slot 3 was never loaded, so its size is 0 x 0.
  EXPECT_EQ(renderer.font_size(3), (FontSize{0, 0}));
}

TEST_F(FontPrinting, LoadingClampsTheNumberAndMakesThatFontCurrent) {
  struct Case {
    int number;
    int slot;
  };
  // 20 clamps to 15 and -3 to 0. The current font is set to a different slot first, so reading it
  // back proves load_font made the loaded slot current. font_size takes the unclamped number too.
  for (const Case c : {Case{20, 15}, Case{-3, 0}, Case{7, 7}}) {
    SCOPED_TRACE(c.number);
    renderer.set_font(c.slot == 7 ? 0 : 7);
    renderer.load_font(c.number, solid_bmp());
    EXPECT_EQ(renderer.current_font(), c.slot);
    EXPECT_EQ(renderer.font_size(c.number), (FontSize{8, 8}));
  }
  renderer.set_font(99);
  EXPECT_EQ(renderer.current_font(), 15);
  renderer.set_font(-1);
  EXPECT_EQ(renderer.current_font(), 0);
}

TEST_F(FontPrinting, UnreadableFontGivesTheBuiltInFont) {
  const auto not_a_picture = folder_ / "text.bmp";
  std::ofstream(not_a_picture) << "not a picture";
  // An unresolved path, a missing file, and a file that is not a picture.
  const std::optional<std::filesystem::path> paths[] = {std::nullopt, folder_ / "missing.bmp",
                                                        not_a_picture};
  for (const auto& path : paths) {
    SCOPED_TRACE(path ? path->string() : "unresolved");
    // A sheet is loaded first, so the fallback must replace a loaded font rather than fill an
    // empty slot.
    renderer.load_font(2, solid_bmp());
    ::testing::internal::CaptureStdout();
    renderer.load_font(2, path);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(renderer.font_size(2), (FontSize{8, 8}));
    renderer.fill_rectangle(0, 0, 319, 239, 0xFF);
    renderer.print("A", 100, 50);
    // 'A': white bitmap pixels, dark outline, transparent elsewhere.
    EXPECT_EQ(pixel(102, 51), kWhite565);
    EXPECT_EQ(pixel(102, 50), kOutline565);
    EXPECT_EQ(pixel(100, 50), kRed565);
  }
}

TEST_F(FontPrinting, GlyphsAreCutToTheClipArea) {
  renderer.load_font(0, solid_bmp());
  // Clip area is columns 10 ... 29 and rows 10 ... 29 of the screen, with the origin at (10, 10).
  renderer.set_viewport(10, 10, 20, 20);
  renderer.print("AA", -3, -3);  // screen (7, 7) ... (22, 14)
  renderer.print("A", 15, 0);    // screen (25, 10) ... (32, 17)
  const Rgb565 a = to_rgb565(cell_colour('A' % 16, 'A' / 16));
  EXPECT_EQ(pixel(9, 10), 0);
  EXPECT_EQ(pixel(10, 9), 0);
  EXPECT_EQ(pixel(10, 10), a);
  EXPECT_EQ(pixel(20, 14), a);
  EXPECT_EQ(pixel(29, 10), a);
  EXPECT_EQ(pixel(30, 10), 0);
  // First print keeps columns 10 ... 22 and rows 10 ... 14, 13 x 5. The second keeps columns 25
  // ... 29 and rows 10 ... 17, 5 x 8. Together that is 105 pixels.
  EXPECT_EQ(count_lit(), 13 * 5 + 5 * 8);
}

}  // namespace
}  // namespace kestro
