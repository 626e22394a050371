/*
 * Turns an RGBA sheet into one sprite per character and draws text with those sprites. The sheet
 * is a grid kColumns cells wide. build derives the cell size and the glyph count, 128 or 256, from
 * the sheet's dimensions and cuts each cell into its sprite. print then draws one sprite per byte,
 * stepping right by the cell width. The built-in sheet is generated here from a table of 5 x 6
 * bitmaps for codes 32 to 127, with each set pixel drawn white in an 8 x 8 cell and a dark outline
 * on the clear pixels beside it.
 */
#include "kestro/runtime/graphics/bitmap_font.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace kestro {
namespace {

// The built-in glyphs of the codes 32 ... 127: bit 5 * r + c is the pixel in
// column c (0 ... 4) and row r (0 ... 5) of a 5 x 6 bitmap, row 0 at the top.
// clang-format off
constexpr std::array<std::uint32_t, 96> kBuiltInGlyphs = {
    0x00000000, 0x08021080, 0x00002940, 0x15F57D40, 0x08E619C4, 0x14222140, 0x0ED114E0, 0x00001080,  // 32-39
    0x08210880, 0x04421040, 0x09575480, 0x08471080, 0x04400000, 0x00070000, 0x08000000, 0x04222100,  // 40-47
    0x00E5294E, 0x004210C4, 0x00E1390E, 0x00E4390E, 0x0084394A, 0x00E4384E, 0x00E5384E, 0x0042210E,  // 48-55
    0x00E5394E, 0x00E4394E, 0x00020080, 0x00220080, 0x00820888, 0x000701C0, 0x00222082, 0x0040310E,  // 56-63
    0x00E0B526, 0x00A5394E, 0x00E5194E, 0x00E5094E, 0x00E52946, 0x00E1384E, 0x0021384E, 0x00E5284E,  // 64-71
    0x00A5394A, 0x00E2108E, 0x00E5210C, 0x00A5194A, 0x00E10842, 0x015AD6BF, 0x00A5294E, 0x00E5294E,  // 72-79
    0x0021394E, 0x00F294A7, 0x00A5194E, 0x00E4384E, 0x0042108E, 0x00E5294A, 0x0045294A, 0x01FAD6B5,  // 80-87
    0x00A5114A, 0x0042394A, 0x00E1110E, 0x00610846, 0x01041041, 0x00621086, 0x00000144, 0x00E00000,  // 88-95
    0x00000082, 0x00E53000, 0x00E53842, 0x00E13800, 0x00E53908, 0x08273800, 0x00423888, 0x08873800,  // 96-103
    0x00A51842, 0x00421004, 0x04421004, 0x00A32842, 0x00421084, 0x015ABC00, 0x00A51800, 0x00E53800,  // 104-111
    0x04E51800, 0x10E53000, 0x00253800, 0x00E409C0, 0x00C23884, 0x00C52800, 0x00452800, 0x00EAD400,  // 112-119
    0x00A22800, 0x1C872800, 0x00E121C0, 0x00821888, 0x00421084, 0x00223082, 0x0002A800, 0x3F18C63F,  // 120-127
};
// clang-format on
constexpr int kFirstBuiltInCode = 32;
constexpr int kBuiltInCell = 8;
constexpr int kBuiltInSheetWidth = BitmapFont::kColumns * kBuiltInCell;
constexpr int kBuiltInSheetHeight = 8 * kBuiltInCell;
constexpr int kBitmapWidth = 5;
constexpr int kBitmapHeight = 6;

// Whether pixel (x, y) of an 8 x 8 cell is a set pixel of `bitmap`, which
// sits one pixel in from the cell's top-left corner.
bool bitmap_pixel(std::uint32_t bitmap, int x, int y) {
  // The bitmap is inset by one pixel, so cell pixel (1, 1) is bitmap column 0, row 0, and the last
  // bitmap row lands on cell row 6.
  const int column = x - 1;
  const int row = y - 1;
  // Anything outside the bitmap reads as clear, which lets cell_pixel probe neighbours at x - 1 or
  // y + 1 on any cell edge without checks of its own.
  if (column < 0 || column >= kBitmapWidth || row < 0 || row >= kBitmapHeight) return false;
  return ((bitmap >> (kBitmapWidth * row + column)) & 1u) != 0;
}

constexpr std::array<std::uint8_t, 4> kWhite = {255, 255, 255, 255};
constexpr std::array<std::uint8_t, 4> kOutline = {8, 8, 8, 255};
constexpr std::array<std::uint8_t, 4> kClear = {0, 0, 0, 0};

const std::array<std::uint8_t, 4>& cell_pixel(std::uint32_t bitmap, int x, int y) {
  if (bitmap_pixel(bitmap, x, y)) return kWhite;
  // Only the four direct neighbours count, so a clear pixel that touches a set one only diagonally
  // stays transparent.
  const bool next_to_set = bitmap_pixel(bitmap, x - 1, y) || bitmap_pixel(bitmap, x + 1, y) ||
                           bitmap_pixel(bitmap, x, y - 1) || bitmap_pixel(bitmap, x, y + 1);
  return next_to_set ? kOutline : kClear;
}

}  // namespace

RgbaImage built_in_font_sheet() {
  RgbaImage sheet;
  sheet.width = kBuiltInSheetWidth;
  sheet.height = kBuiltInSheetHeight;
  // Zero-filled, so the cells of codes below 32, which no glyph covers, stay clear.
  sheet.data.assign(static_cast<std::size_t>(kBuiltInSheetWidth * kBuiltInSheetHeight * 4), 0);
  for (int glyph = 0; glyph < static_cast<int>(kBuiltInGlyphs.size()); ++glyph) {
    const std::uint32_t bitmap = kBuiltInGlyphs[static_cast<std::size_t>(glyph)];
    const int code = kFirstBuiltInCode + glyph;
    // Each glyph goes into the cell of its own code, which is the cell build later cuts for that
    // code.
    const int left = code % BitmapFont::kColumns * kBuiltInCell;
    const int top = code / BitmapFont::kColumns * kBuiltInCell;
    for (int y = 0; y < kBuiltInCell; ++y) {
      for (int x = 0; x < kBuiltInCell; ++x) {
        const auto& pixel = cell_pixel(bitmap, x, y);
        const auto offset =
            static_cast<std::size_t>(((top + y) * kBuiltInSheetWidth + left + x) * 4);
        std::copy(pixel.begin(), pixel.end(),
                  sheet.data.begin() + static_cast<std::ptrdiff_t>(offset));
      }
    }
  }
  return sheet;
}

void BitmapFont::build(const RgbaImage& sheet) {
  // Every sprite is released first, so after a switch from 256 to 128 glyphs the upper 128 hold
  // nothing from the old sheet.
  for (SpriteImage& glyph : glyphs_) glyph.release();
  // A sheet taller than wide is read as 16 rows of cells with 256 glyphs, otherwise as 8 rows with
  // 128 glyphs. Integer division drops leftover pixels, so an 8-row sheet 130 pixels high gets
  // 16-pixel cells.
  const bool tall = sheet.width < sheet.height;
  glyph_count_ = tall ? 256 : 128;
  character_height_ = static_cast<std::int16_t>(sheet.height / (tall ? 16 : 8));
  character_width_ = static_cast<std::int16_t>(sheet.width / kColumns);
  for (int i = 0; i < glyph_count_; ++i) {
    const int left = i % kColumns * character_width_;
    const int top = i / kColumns * character_height_;
    // The rectangle's corners are inclusive, hence the - 1 on the right and bottom edges.
    convert(glyphs_[static_cast<std::size_t>(i)], sheet, 0,
            PictureRect{left, top, left + character_width_ - 1, top + character_height_ - 1});
  }
}

void BitmapFont::build_built_in() {
  build(built_in_font_sheet());
}

void BitmapFont::print(ScreenSurface& surface, std::string_view text, int x, int y) const {
  // Far past the screen's edge nothing more can show, so a very long text
  // stops there rather than run the position out of range.
  constexpr std::int64_t kFarEdge = std::numeric_limits<int>::max();
  // Kept in 64 bits so that adding the width cannot overflow before the range check.
  std::int64_t left = x;
  for (const char byte : text) {
    // A NUL byte ends the text even when the view runs on past it.
    if (byte == '\0' || left > kFarEdge || left < -kFarEdge) return;
    // The byte is read unsigned and wrapped into the font, so in a 128-glyph font byte 200 draws
    // glyph 72.
    const int code = static_cast<unsigned char>(byte) % glyph_count_;
    draw_sprite(surface, glyph(code), static_cast<int>(left), y);
    left += character_width_;
  }
}

}  // namespace kestro
