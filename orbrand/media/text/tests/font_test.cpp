#include "orbrand/media/text/font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orbrand/media/screen/blit.h"
#include "orbrand/media/screen/tests/screen_fixtures.h"
#include "orbrand/media/text/tests/text_fixtures.h"

namespace orbrand {
namespace {

using testing::Canvas;
using testing::make_picture;

constexpr std::uint16_t kInk = 0xFFFF;

// A font of four 9 × 9 cells in a row whose ink is given column by column:
// 'a' has ink in column 3, 'b' only in column 0, 'c' none, 'd' in columns 5
// and 7 (past the 6 drawn columns).
struct SmallFont {
  SmallFont() {
    const auto inked = [](int x, int y) {
      const int cell = x / 9;
      const int column = x % 9;
      const bool ink = (cell == 0 && column == 3) || (cell == 1 && column == 0) ||
                       (cell == 3 && (column == 5 || column == 7));
      return ink && y == 4 ? kInk : kTransparentKey;
    };
    sheet = make_picture(36, 9, inked);
    font.sheet = &sheet;
    font.cell_width = 9;
    font.cell_height = 9;
    font.glyph_width = 6;
    font.line_height = 9;
    font.character_map = "abcd";
  }

  Image sheet;
  Font font;
};

TEST(FontWidths, AGlyphAdvancesToItsLastInkedColumnAndTheWidthIsKept) {
  SmallFont small;
  const struct {
    const char* text;
    int width;
  } cases[] = {
      {"a", 4},    // ink in column 3
      {"b", 10},   // ink in column 0 alone counts as none
      {"c", 10},   // a blank cell
      {"d", 6},    // ink past the drawn columns is not looked at
      {"ab", 14},  // widths add up
      {"a d", 14},
  };
  for (const auto& c : cases) EXPECT_EQ(text_width(small.font, c.text), c.width) << c.text;

  // Measured once: a later change of the sheet does not move the text.
  std::fill(small.sheet.pixels.begin(), small.sheet.pixels.end(), kTransparentKey);
  EXPECT_EQ(text_width(small.font, "a"), 4);

  small.font.spacing = Spacing::kFixed;
  EXPECT_EQ(text_width(small.font, "abcd"), 24);
}

TEST(FontWidths, CellsWrapToTheNextRowOfTheSheet) {
  SmallFont small;
  // The same four cells, two to a row of the sheet.
  const Image wide = small.sheet;
  small.sheet = make_picture(18, 18, [&wide](int x, int y) {
    const int cell = y / 9 * 2 + x / 9;
    return wide.pixels[static_cast<std::size_t>(y % 9 * 36 + cell * 9 + x % 9)];
  });
  EXPECT_EQ(text_width(small.font, "d"), 6);
  Canvas canvas(20, 10);
  draw_text(&canvas.surface, small.font, 2, 1, "d");
  EXPECT_EQ(canvas.at(2 + 5, 1 + 4), kInk);
  EXPECT_TRUE(canvas.blank(2, 1, 5, 9));
}

class GameFont : public testing::BuiltInText {};

TEST_F(GameFont, IsTheFullfontSheetOfNineByNineCells) {
  const Font& game = font();
  EXPECT_EQ(game.name, "fullfont");
  ASSERT_EQ(game.sheet, registry_.find("fullfont"));
  EXPECT_EQ(game.sheet->width, 144);
  EXPECT_EQ(game.sheet->height, 144);
  EXPECT_EQ(game.cell_width, 9);
  EXPECT_EQ(game.cell_height, 9);
  EXPECT_EQ(game.glyph_width, 6);
  EXPECT_EQ(game.line_height, 9);
  EXPECT_EQ(game.spacing, Spacing::kProportional);
  const std::string& map = game.character_map;
  ASSERT_EQ(map.size(), 128u);
  EXPECT_EQ(map.substr(0, 32), "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_EQ(map.substr(32, 4), " ! #");
  EXPECT_EQ(map.substr(94, 3), "^ `");
  EXPECT_EQ(map.substr(123), "{|}~|");
}

TEST_F(GameFont, DigitsAndCapitalsAThroughFUseTheFirstCells) {
  // A character takes its first cell: G, past F, its place in the ASCII run.
  const struct {
    char character;
    int cell;
  } cases[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'F', 15}, {'G', 71}};
  for (const auto [character, cell] : cases) {
    Canvas drawn;
    draw_text(&drawn.surface, font(), 10, 10, std::string(1, character));
    Canvas expected;
    blit_keyed(expected.surface, *font().sheet, 10, 10, 6, 9, cell % 16 * 9, cell / 16 * 9);
    EXPECT_EQ(drawn.pixels(), expected.pixels()) << character;
    EXPECT_FALSE(drawn.blank(10, 10, 6, 9)) << character << " has ink";
  }
}

TEST_F(GameFont, ButtonPicturesSitInTheLineCentredOnIt) {
  const std::string before = "Push ";
  const std::string after = " to select.";
  const Image& button = picture("but_x");
  ASSERT_EQ(button.width, 13);
  ASSERT_EQ(button.height, 13);
  EXPECT_EQ(text_width(font(), "Push &x to select."),
            text_width(font(), before) + 13 + text_width(font(), after));

  Canvas drawn;
  draw_text(&drawn.surface, font(), 40, 50, "Push &x to select.");
  // The same made by hand: the words, and the picture two rows above the
  // line's top, (13 - 9) / 2.
  Canvas expected;
  const int picture_x = 40 + draw_text(&expected.surface, font(), 40, 50, before);
  blit_alpha(expected.surface, button, picture_x, 48);
  draw_text(&expected.surface, font(), picture_x + 13, 50, after);
  EXPECT_EQ(drawn.pixels(), expected.pixels());
  EXPECT_FALSE(drawn.blank(picture_x, 48, 13, 2)) << "the picture reaches above the line";
}

TEST_F(GameFont, AmpersandEscapes) {
  // "&" and a character without a picture draws that character upper-cased;
  // a lone "&" at the end draws nothing.
  const struct {
    const char* text;
    const char* same_as;
  } cases[] = {
      {"&q", "Q"},
      {"&Q", "Q"},
      {"a&z", "aZ"},
      {"ab&", "ab"},
  };
  for (const auto& c : cases) {
    Canvas drawn;
    Canvas expected;
    EXPECT_EQ(draw_text(&drawn.surface, font(), 10, 10, c.text),
              draw_text(&expected.surface, font(), 10, 10, c.same_as))
        << c.text;
    EXPECT_EQ(drawn.pixels(), expected.pixels()) << c.text;
  }

  // "&&" draws the ampersand of the sheet's cell 38.
  Canvas drawn;
  const int width = draw_text(&drawn.surface, font(), 10, 10, "&&");
  Canvas expected;
  blit_keyed(expected.surface, *font().sheet, 10, 10, 6, 9, 38 % 16 * 9, 38 / 16 * 9);
  EXPECT_EQ(drawn.pixels(), expected.pixels());
  EXPECT_GT(width, 1);
  EXPECT_LE(width, 6);
  EXPECT_EQ(text_width(font(), "&&&&"), 2 * width);
}

TEST_F(GameFont, SpacesAndCharactersOffTheMapLeaveFourPixelGaps) {
  const int a = text_width(font(), "a");
  const int b = text_width(font(), "b");
  for (const std::string text : {"a b", "a\"b", "a_b", "a\tb",
                                 "a\xE9"
                                 "b",
                                 "a\nb"}) {
    EXPECT_EQ(text_width(font(), text), a + 4 + b) << text;
    Canvas drawn;
    draw_text(&drawn.surface, font(), 0, 0, text);
    EXPECT_TRUE(drawn.blank(a, 0, 4, 9)) << text;
  }
}

TEST_F(GameFont, TextReachingBelowTheSurfaceIsNotDrawn) {
  for (const int y : {231, 232, 239, 240}) {
    Canvas canvas;
    const int width = draw_text(&canvas.surface, font(), 0, y, "Hello");
    if (y + 9 <= 240) {
      EXPECT_EQ(width, text_width(font(), "Hello")) << y;
      EXPECT_FALSE(canvas.blank(0, y, 30, 9)) << y;
    } else {
      EXPECT_EQ(width, 0) << y;
      EXPECT_TRUE(canvas.blank(0, 0, 320, 240)) << y;
    }
  }
}

TEST_F(GameFont, DrawingStopsBeforeAGlyphWouldCrossTheRightEdge) {
  const int w = text_width(font(), "W");
  int fitting = 0;
  for (int pen = 300; pen <= 320 - 6; pen += w) ++fitting;
  Canvas canvas;
  EXPECT_EQ(draw_text(&canvas.surface, font(), 300, 0, "WWWWWWWW"), fitting * w);
  EXPECT_EQ(text_width(font(), "WWWWWWWW"), 8 * w) << "measuring has no edge";
}

TEST_F(GameFont, AtMost255CharactersAreHandled) {
  const std::string long_text(300, 'i');
  const int i = text_width(font(), "i");
  EXPECT_EQ(text_width(font(), long_text), 255 * i);
  EXPECT_EQ(text_width(font(), long_text, 10), 10 * i);
  EXPECT_EQ(text_width(font(), long_text, 1000), 255 * i);
}

TEST(LineBreak, AtANewlineWithinTheLimitElseTheLastSpaceUpToIt) {
  const struct {
    const char* text;
    std::size_t limit;
    std::size_t at;
  } cases[] = {
      {"abc def", 5, 3},   {"abc def", 3, 3},    // a space right at the limit
      {"ab cd ef", 6, 5},  {"ab\ncd ef", 6, 2},  // the newline comes first
      {"ab cd\nef", 4, 2}, {"abcdef", 3, 0},     // no place to break
      {" abcdef", 4, 0},   {"abc", 10, 0},      {"\nabc def", 5, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(find_line_break(c.text, c.limit), c.at) << c.text << " / " << c.limit;
  }
}

class WrappedText : public testing::BuiltInText {};

TEST_F(WrappedText, LinesBreakAtNewlinesAndSpaces) {
  const struct {
    const char* text;
    std::size_t limit;
    int max_lines;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", 7, 5, {"one two", "three"}},
      {"ab\ncd ef", 4, 5, {"ab", "cd", "ef"}},
      {"a b c d", 1, 2, {"a", "b"}},
      // A word longer than a line ends the text.
      {"abcdefgh ij", 4, 5, {}},
      {"ab abcdefgh", 4, 5, {"ab"}},
      // The last piece is drawn whole, a newline in it as a gap.
      {"ab\ncd", 10, 5, {"ab\ncd"}},
      // A last line exactly as long as the limit fits.
      {"abcd", 4, 5, {"abcd"}},
      {"ab cd", 5, 5, {"ab cd"}},
      // An empty line between paragraphs.
      {"first line\n\nthird paragraph", 12, 9, {"first line", "", "third", "paragraph"}},
  };
  for (const auto& c : cases) {
    Canvas drawn;
    EXPECT_EQ(draw_wrapped_text(drawn.surface, font(), c.text, c.limit, c.max_lines, 20, 30),
              static_cast<int>(c.lines.size()))
        << c.text;
    Canvas expected;
    for (std::size_t line = 0; line < c.lines.size(); ++line) {
      draw_text(&expected.surface, font(), 20, 30 + 9 * static_cast<int>(line), c.lines[line]);
    }
    EXPECT_EQ(drawn.pixels(), expected.pixels()) << c.text;
  }
}

}  // namespace
}  // namespace orbrand
