/*
 * Checks the conversions between script numbers and machine types. to_int32 truncates toward zero,
 * saturates at both ends and maps NaN to 0. to_uint32 truncates, turns anything below 1 into 0 and
 * saturates above its range. from_unsigned keeps values from 2^31 up positive, and to_float rounds
 * to nearest and overflows to infinity.
 */
#include "kestro/runtime/core/script_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace kestro {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ScriptNumberTest, ToInt32TruncatesTowardZeroAndSaturates) {
  struct Case {
    ScriptNumber value;
    std::int32_t expected;
  };
  // INT32_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in int,
  // and -2147483648.5 truncates exactly onto it.
  const Case cases[] = {
      {-0.5, 0},
      {13.9, 13},
      {-13.9, -13},
      {2147483647.9, 2147483647},
      {3e9, 2147483647},
      {-2147483648.5, -2147483647 - 1},
      {-kInfinity, -2147483647 - 1},
      {kNaN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(to_int32(c.value), c.expected) << c.value;
}

TEST(ScriptNumberTest, ToUint32ClampsNegativesToZero) {
  struct Case {
    ScriptNumber value;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {-1, 0},
      {-0.5, 0},
      {0.9, 0},
      {kNaN, 0},
      {4294967295.5, 4294967295u},
      {1e12, 4294967295u},
      {255.7, 255},
      {16777215, 16777215},
  };
  for (const Case& c : cases) EXPECT_EQ(to_uint32(c.value), c.expected) << c.value;
}

TEST(ScriptNumberTest, FromUnsignedNeverReadsNegative) {
  EXPECT_EQ(from_unsigned(0xFFFFFFFFu), 4294967295.0);
  EXPECT_EQ(from_unsigned(0x80000000u), 2147483648.0);
}

TEST(ScriptNumberTest, ToFloatRoundsToNearest) {
  EXPECT_EQ(to_float(0.1), 0.1f);
  EXPECT_EQ(to_float(1e300), std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace kestro
