/*
 * Checks the script math helpers by their outputs: truncation toward zero that works past the
 * 32-bit range and never leaves a negative zero, a remainder taken on truncated operands, inverse
 * sine and cosine clamped at their limits, and trigonometry in degrees.
 */
#include "kestro/runtime/core/script_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestro {
namespace {

TEST(ScriptMathTest, IntegerPartTruncatesToAPlainZero) {
  EXPECT_EQ(integer_part(-0.5), 0);
  EXPECT_FALSE(std::signbit(integer_part(-0.5)));
  EXPECT_EQ(integer_part(13.9), 13);
  EXPECT_EQ(integer_part(-13.9), -13);
  EXPECT_EQ(integer_part(3e10 + 0.5), 3e10);
}

TEST(ScriptMathTest, RemainderTakesTheSignOfTheDividend) {
  struct Case {
    ScriptNumber a;
    ScriptNumber b;
    ScriptNumber remainder;
  };
  // Operands are truncated first, so 7.9 % 3.9 becomes 7 % 3 = 1 and 5 % 0.5 becomes 5 % 0, which
  // gives 0. The case 1e10 + 1 = 7 * 1428571428 + 5 checks operands past 32 bits.
  const Case cases[] = {
      {7, 3, 1}, {-7, 3, -1}, {7, -3, 1}, {-7, -3, -1},           {7.9, 3.9, 1},
      {5, 0, 0}, {5, 0.5, 0}, {-6, 3, 0}, {-2147483648.0, -1, 0}, {1e10 + 1, 7, 5},
  };
  for (const Case& c : cases) {
    const ScriptNumber result = integer_remainder(c.a, c.b);
    EXPECT_EQ(result, c.remainder) << c.a << " % " << c.b;
    // A zero result must not carry a sign; -6 % 3 through fmod would be -0.
    EXPECT_FALSE(result == 0 && std::signbit(result)) << c.a << " % " << c.b;
  }
}

TEST(ScriptMathTest, ArcSineAndCosineAreExactAtAndBeyondTheLimits) {
  EXPECT_EQ(arc_sine(1), 90);
  // Inputs beyond ±1 clamp to the limit instead of yielding NaN.
  EXPECT_EQ(arc_sine(1.5), 90);
  EXPECT_EQ(arc_sine(-1), -90);
  EXPECT_EQ(arc_sine(-7), -90);
  EXPECT_EQ(arc_cosine(1), 0);
  EXPECT_EQ(arc_cosine(2), 0);
  EXPECT_EQ(arc_cosine(-1), 180);
  EXPECT_EQ(arc_cosine(-1.5), 180);
  EXPECT_NEAR(arc_sine(0.5), 30, 1e-6);
  EXPECT_NEAR(arc_cosine(0.5), 60, 1e-6);
}

// The degree conversion uses 57.2957795, not 180 / pi: the results differ
// from the exact ones in the ninth digit.
TEST(ScriptMathTest, ConvertsDegreesWithTheLiteralConstant) {
  const double radians_of_90 = 90 / 57.2957795;
  EXPECT_DOUBLE_EQ(sine(90), std::sin(radians_of_90));
  EXPECT_DOUBLE_EQ(cosine(90), std::cos(radians_of_90));
  EXPECT_DOUBLE_EQ(tangent(45), std::tan(45 / 57.2957795));
  EXPECT_DOUBLE_EQ(arc_tangent(1, 0), std::atan2(1, 0) * 57.2957795);
  EXPECT_NE(arc_tangent(1, 0), 90);
  EXPECT_NEAR(arc_tangent(0, -1), 180, 1e-6);
  EXPECT_NEAR(arc_tangent(-1, -1), -135, 1e-6);
  EXPECT_EQ(square_root(16), 4);
}

}  // namespace
}  // namespace kestro
