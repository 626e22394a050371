/*
 * Checks numeric and record script arrays of up to four dimensions. It covers not-sized, index and
 * storage errors, which raised_code catches as codes. It also covers capacity growth, inline
 * storage for small numeric arrays, element layout, and reuse of storage on resizing. Each check
 * runs on both array kinds where they share behaviour.
 */
#include "kestro/runtime/core/script_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "kestro/runtime/core/tests/runtime_error_trap.h"

namespace kestro {
namespace {

using testing::raised_code;

// A three-number record used as the element of the record-array variant.
struct Cloud {
  ScriptNumber x;
  ScriptNumber y;
  ScriptNumber speed;
};

// Sizes and indices default to zero, so a brace list sets only the leading dimensions.
struct Sizes {
  ScriptNumber s0 = 0, s1 = 0, s2 = 0, s3 = 0;
};

struct Index {
  ScriptNumber i0 = 0, i1 = 0, i2 = 0, i3 = 0;
};

TEST(ScriptArrayTest, AccessRaisesNotSizedAndIndexErrors) {
  struct Case {
    bool size_first;
    Sizes sizes;
    Index index;
    int code;
  };
  // Fractional indices truncate toward zero, so 2.9 reaches element 2 and -0.5 reaches element 0.
  // A negative later size leaves the array sized but makes every index fail.
  const Case cases[] = {
      {false, {}, {0}, kArrayNotSizedError},
      {true, {0}, {0}, kArrayNotSizedError},
      {true, {-3, 2}, {0}, kArrayNotSizedError},
      {true, {3}, {3}, kArrayIndexError},
      {true, {3}, {-1}, kArrayIndexError},
      {true, {3}, {2.9}, 0},
      {true, {3}, {-0.5}, 0},
      {true, {2, 3}, {1, 2}, 0},
      {true, {2, 3}, {2, 0}, kArrayIndexError},
      {true, {2, 3}, {1, 3}, kArrayIndexError},
      {true, {2, 3, 4, 5}, {1, 2, 3, 5}, kArrayIndexError},
      {true, {2, -3}, {0}, kArrayIndexError},
      // A dimension that was not given is not checked, but may not leave the storage.
      {true, {5}, {0, 1}, 0},
      {true, {5}, {0, 100}, kArrayIndexError},
  };
  // Both array kinds must raise the same code for each case.
  for (const Case& c : cases) {
    ScriptArray numbers;
    ScriptRecordArray<Cloud> clouds;
    if (c.size_first) {
      numbers.dimension(c.sizes.s0, c.sizes.s1, c.sizes.s2, c.sizes.s3);
      clouds.dimension(c.sizes.s0, c.sizes.s1, c.sizes.s2, c.sizes.s3);
    }
    const Index& i = c.index;
    EXPECT_EQ(raised_code([&] { numbers.at(i.i0, i.i1, i.i2, i.i3) = 1; }), c.code)
        << c.sizes.s0 << "," << c.sizes.s1 << " at " << i.i0 << "," << i.i1;
    EXPECT_EQ(raised_code([&] { clouds.at(i.i0, i.i1, i.i2, i.i3).x = 1; }), c.code);
  }
}

TEST(ScriptArrayTest, ImpossibleSizesRaiseStorageErrorAndKeepTheArray) {
  const ScriptNumber infinity = std::numeric_limits<ScriptNumber>::infinity();
  const Sizes cases[] = {
      {1e9},
      {65536, 65536},
      {1e300, 1e300},
      {infinity},
      {2, std::numeric_limits<double>::quiet_NaN()},
  };
  for (const Sizes& s : cases) {
    ScriptArray numbers;
    numbers.dimension(4);
    // Each impossible size, from 1e9 elements to NaN, raises a storage error without touching the
    // earlier size of 4, so element 3 stays writable.
    EXPECT_EQ(raised_code([&] { numbers.dimension(s.s0, s.s1, s.s2, s.s3); }), kArrayStorageError)
        << s.s0 << "," << s.s1;
    EXPECT_EQ(numbers.size(0), 4);
    EXPECT_EQ(raised_code([&] { numbers.at(3) = 1; }), 0);
    ScriptRecordArray<Cloud> clouds;
    EXPECT_EQ(raised_code([&] { clouds.dimension(s.s0, s.s1, s.s2, s.s3); }), kArrayStorageError);
  }
}

TEST(ScriptArrayTest, CapacityFollowsTheElementTotal) {
  struct Case {
    Sizes sizes;
    std::uint32_t numeric;
    std::uint32_t records;
  };
  // Numeric capacity is the smallest multiple of 8 above the element total (8 gives 16, 1000 gives
  // 1008). Record capacity is the smallest multiple of 64 above it (64 gives 128). A zero later
  // size does not empty the total: {4, 3, 0, 2} counts 24 and rounds to 32.
  const Case cases[] = {
      {{0}, 8, 64},
      {{1}, 8, 64},
      {{7}, 8, 64},
      {{8}, 16, 64},
      {{16}, 24, 64},
      {{63}, 64, 64},
      {{64}, 72, 128},
      {{2.5, 2.5}, 8, 64},
      {{4, 3, 0, 2}, 32, 64},
      {{3, 0.5, -2}, 8, 64},
      {{10, 10, 10}, 1008, 1024},
  };
  for (const Case& c : cases) {
    ScriptArray numbers;
    ScriptRecordArray<Cloud> clouds;
    numbers.dimension(c.sizes.s0, c.sizes.s1, c.sizes.s2, c.sizes.s3);
    clouds.dimension(c.sizes.s0, c.sizes.s1, c.sizes.s2, c.sizes.s3);
    EXPECT_EQ(numbers.capacity(), c.numeric) << c.sizes.s0 << "," << c.sizes.s1;
    EXPECT_EQ(clouds.capacity(), c.records) << c.sizes.s0 << "," << c.sizes.s1;
  }
}

// Up to 15 elements the storage lies inside the object itself, and at 16 it moves elsewhere.
TEST(ScriptArrayTest, SmallNumericArraysLiveInline) {
  ScriptArray numbers;
  const auto* begin = reinterpret_cast<const char*>(&numbers);
  for (const ScriptNumber size : {1.0, 15.0}) {
    numbers.dimension(size);
    const auto* element = reinterpret_cast<const char*>(&numbers.at(0));
    EXPECT_TRUE(element >= begin && element < begin + sizeof numbers) << size;
  }
  numbers.dimension(16);
  const auto* element = reinterpret_cast<const char*>(&numbers.at(0));
  EXPECT_FALSE(element >= begin && element < begin + sizeof numbers);
}

// The offset is i0 + s0·(i1 + s1·(i2 + s2·i3)), so with strides 1, 3, 12 and 24 the index (2, 3,
// 1, 1) lands at 2 + 9 + 12 + 24 = 47.
TEST(ScriptArrayTest, FirstIndexRunsFastest) {
  ScriptArray numbers;
  numbers.dimension(3, 4, 2, 2);
  const ScriptNumber* base = &numbers.at(0);
  EXPECT_EQ(&numbers.at(2) - base, 2);
  EXPECT_EQ(&numbers.at(0, 1) - base, 3);
  EXPECT_EQ(&numbers.at(0, 0, 1) - base, 12);
  EXPECT_EQ(&numbers.at(2, 3, 1, 1) - base, 47);
}

// Resizing to a total that fits keeps the same storage address, whether inline or on the heap, and
// zeroes every element. The new bounds are enforced, so element 1 fails after shrinking to 1.
TEST(ScriptArrayTest, SizingDownKeepsStorageAndClearsIt) {
  ScriptArray numbers;
  numbers.dimension(2);
  const ScriptNumber* inline_storage = &numbers.at(0);
  numbers.at(0) = 5;
  numbers.at(1) = 6;
  numbers.dimension(1);
  EXPECT_EQ(&numbers.at(0), inline_storage);
  EXPECT_EQ(numbers.at(0), 0);
  EXPECT_EQ(raised_code([&] { numbers.at(1); }), kArrayIndexError);

  numbers.dimension(100);
  const ScriptNumber* heap_storage = &numbers.at(0);
  numbers.at(99) = 1;
  numbers.dimension(50, 2);
  EXPECT_EQ(&numbers.at(0), heap_storage);
  EXPECT_EQ(numbers.at(49, 1), 0);
  // 50·2 = 100 elements keep the capacity of 104 given to the earlier 100.
  EXPECT_EQ(numbers.capacity(), 104u);

  ScriptRecordArray<Cloud> clouds;
  clouds.dimension(5);
  const Cloud* records = &clouds.at(0);
  clouds.at(4) = {1, 2, 3};
  // Redimensioning to the same size still clears the records.
  clouds.dimension(5);
  EXPECT_EQ(&clouds.at(0), records);
  EXPECT_EQ(clouds.at(4).speed, 0);
}

TEST(ScriptArrayTest, ReportsSizesAndDimensionCount) {
  struct Case {
    Sizes sizes;
    int count;
  };
  // The count runs to the last size of at least one after truncation, so {5, 0, 2} has 3 and {5,
  // 0.5} has 1.
  const Case cases[] = {{{5}, 1}, {{5, 2}, 2}, {{5, 0, 2}, 3}, {{5, 1, 1, 3}, 4}, {{5, 0.5}, 1}};
  for (const Case& c : cases) {
    ScriptArray numbers;
    numbers.dimension(c.sizes.s0, c.sizes.s1, c.sizes.s2, c.sizes.s3);
    EXPECT_EQ(numbers.dimension_count(), c.count) << c.sizes.s0 << "," << c.sizes.s1;
  }

  // size truncates its argument and gives 0 for an unsized array, for a dimension out of range, or
  // after a negative size.
  ScriptArray numbers;
  EXPECT_EQ(numbers.size(0), 0);
  numbers.dimension(3.7, 4);
  EXPECT_EQ(numbers.size(0), 3);
  EXPECT_EQ(numbers.size(1.9), 4);
  EXPECT_EQ(numbers.size(2), 0);
  EXPECT_EQ(numbers.size(4), 0);
  EXPECT_EQ(numbers.size(-1), 0);
  numbers.dimension(-2);
  EXPECT_EQ(numbers.size(0), 0);
}

}  // namespace
}  // namespace kestro
