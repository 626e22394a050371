/*
 * Checks the conversions between numbers and text and the text helpers built on ScriptString.
 * Numbers print with up to ten significant digits, dropping trailing zeros and the zero before the
 * point. Large or tiny values switch to an exponent form with nine decimals. Reading takes the
 * longest decimal prefix after whitespace and gives 0 where there is none. The other tests fix
 * search positions, runs of spaces, case, control-byte trimming, hex bytes and the bounds of
 * fixed-width formatting.
 */
#include "kestro/runtime/core/script_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace kestro {
namespace {

TEST(NumberToTextTest, TrimsTheTenDigitForm) {
  struct Case {
    ScriptNumber value;
    const char* text;
  };
  // 1.0 / 3 shows ten digits, 1234567890 still prints plainly, and 1e15 and -2.5e-7 take the
  // exponent form; -0.0 prints without a sign.
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {3, "3"},
      {-3, "-3"},
      {2, "2"},
      {2.5, "2.5"},
      {10, "10"},
      {100, "100"},
      {12.5, "12.5"},
      {0.5, ".5"},
      {-0.25, "-.25"},
      {0.08, ".08"},
      {1.0 / 3, ".3333333333"},
      {123456.789, "123456.789"},
      {1234567890, "1234567890"},
      {1e15, "1.000000000e+15"},
      {-2.5e-7, "-2.500000000e-07"},
      {std::numeric_limits<double>::infinity(), "inf"},
  };
  for (const Case& c : cases) EXPECT_STREQ(number_to_text(c.value).c_str(), c.text) << c.value;
}

TEST(TextToNumberTest, ReadsTheLongestDecimalPrefix) {
  struct Case {
    const char* text;
    ScriptNumber value;
  };
  // Reading stops at the first byte that cannot extend a number, so "1.5.5" gives 1.5 and a bare
  // "e" or "e+" is left off. Hex, inf, nan and a sign split from its digits by a space all read as
  // 0.
  const Case cases[] = {
      {"12abc", 12}, {"", 0},      {" 7", 7},      {"\t\r\n-2.5e3x", -2500},
      {"+.5", 0.5},  {"3.5", 3.5}, {"1.5.5", 1.5}, {"1e", 1},
      {"2e+", 2},    {".", 0},     {"-", 0},       {"NO_DATA", 0},
      {"0x1A", 0},   {"-0X10", 0}, {"inf", 0},     {"nan", 0},
      {"- 4", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(text_to_number(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextToNumberTest, ReadsBackWhatNumberToTextWrote) {
  for (const ScriptNumber value : {0.0, 3.5, -0.25, 12.0, 123456.789, 1e15, -2.5e-7}) {
    EXPECT_EQ(text_to_number(number_to_text(value)), value) << value;
  }
}

TEST(FindTextTest, FindsTheFirstByteExactOccurrence) {
  struct Case {
    const char* text;
    const char* pattern;
    ScriptNumber position;
  };
  // Positions count from 0 and -1 means absent. "fpfps fps" gives 2 after a false start at 0, and
  // an empty pattern matches at 0 even in empty text.
  const Case cases[] = {
      {"game fps", "fps", 5}, {"game", "fps", -1}, {"GAME FPS", "fps", -1}, {"fpfps fps", "fps", 2},
      {"abc", "", 0},         {"", "", 0},         {"", "a", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find_text(c.text, c.pattern), c.position) << c.text << " / " << c.pattern;
  }
}

TEST(SpacesTest, BuildsCountSpaces) {
  EXPECT_STREQ(spaces(3).c_str(), "   ");
  EXPECT_STREQ(spaces(2.9).c_str(), "  ");
  // A count of zero or below gives an empty string with no buffer, and fractional counts truncate,
  // so 2.9 gives two spaces.
  EXPECT_EQ(spaces(0).capacity(), 0u);
  EXPECT_EQ(spaces(-4).length(), 0u);
  const ScriptString wide = spaces(512);
  EXPECT_EQ(wide.view(), std::string(512, ' '));
  EXPECT_EQ(wide.capacity(), 1024u);
}

TEST(ScriptTextTest, JoinsNumbersAsTheirText) {
  EXPECT_STREQ((ScriptString("DAY ") + 3).c_str(), "DAY 3");
  EXPECT_STREQ((ScriptString("x") + 0.5).c_str(), "x.5");
  EXPECT_EQ(text_length(ScriptString("DAY 3")), 5);
  EXPECT_EQ(text_length(ScriptString()), 0);
}

TEST(ScriptTextTest, LowerCasesOnlyAToZ) {
  // Only 'A' to 'Z' change: '@' and '[' sit on either side of that range, and the high byte 0xC4
  // is kept.
  EXPECT_STREQ(to_lower("AbZ@[az\xC4 09").c_str(), "abz@[az\xC4 09");
}

TEST(ScriptTextTest, TrimsTrailingControlBytes) {
  struct Case {
    const char* text;
    const char* trimmed;
  };
  // Trimming stops at the first byte that is not a control byte, so a space stays and so does
  // 0xE9.
  const Case cases[] = {
      {"PMD=3\r\n", "PMD=3"}, {"a\x1F \t", "a\x1F "}, {"\xE9\n", "\xE9"}, {"\n\r", ""}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(trim_trailing_control(c.text).c_str(), c.trimmed);
}

TEST(ScriptTextTest, WritesTheLowByteInHex) {
  struct Case {
    ScriptNumber value;
    const char* hex;
  };
  // 266 is 0x10A, so only 0A prints; -1 gives FF and 9.9 truncates to 9.
  const Case cases[] = {{0, "00"}, {171, "AB"}, {255, "FF"}, {266, "0A"}, {-1, "FF"}, {9.9, "09"}};
  for (const Case& c : cases) EXPECT_STREQ(byte_to_hex(c.value).c_str(), c.hex) << c.value;
}

TEST(ScriptTextTest, FormatsFixedWidthWithinBounds) {
  EXPECT_STREQ(format_fixed(3.14159, 8, 2).c_str(), "    3.14");
  EXPECT_STREQ(format_fixed(2.5, -6, 1).c_str(), "2.5   ");
  EXPECT_STREQ(format_fixed(7, 0, -3).c_str(), "7");
  EXPECT_EQ(format_fixed(1, 1e9, 0).length(), 256u);
  const ScriptString huge = format_fixed(-1.7e308, 0, 1e9);
  // Width is capped at 256 and decimals at 64, so -1.7e308 prints a sign, 309 integer digits, the
  // point and 64 decimals.
  EXPECT_EQ(huge.length(), 1u + 309u + 1u + 64u);
}

}  // namespace
}  // namespace kestro
