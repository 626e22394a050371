/*
 * Tests the block pool: first-fit placement of whole 1 KiB blocks, the out-of-memory message,
 * zeroing, and the complaints about addresses outside the pool or off a block boundary. Each test
 * begins and ends with the pool empty, so its first allocation is the pool's base address.
 */
#include "kestro/runtime/graphics/upper_malloc.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>

namespace kestro {
namespace {

// The pool lives for the whole process, so every test hands back all it
// takes: each one then starts with the pool empty.

std::byte* bytes(void* address) {
  return static_cast<std::byte*>(address);
}

std::string pointer_text(const void* address) {
  char text[64];
  std::snprintf(text, sizeof text, "%p", address);
  return text;
}

TEST(UpperMallocTest, TakesTheFirstFreeRunOfWholeBlocks) {
  // 1 and 0 bytes each take one block, and 3000 bytes take three: b starts at a + 1024 and c at b
  // + 3072.
  std::byte* a = bytes(UpperMalloc(1));
  std::byte* b = bytes(UpperMalloc(3000));
  std::byte* c = bytes(UpperMalloc(0));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(b, a + 1024);
  EXPECT_EQ(c, b + 3072);
  EXPECT_EQ(GetUpperSize(a), 1024);
  EXPECT_EQ(GetUpperSize(b), 3072);
  EXPECT_EQ(GetUpperSize(c), 1024);

  UpperFree(b);
  EXPECT_EQ(GetUpperSize(b), 0);
  // Freeing b leaves a 3-block hole. 3073 bytes need four blocks, so they go past c, while 2048
  // and 1024 bytes fill the hole in order.
  std::byte* too_big = bytes(UpperMalloc(3073));
  std::byte* fits = bytes(UpperMalloc(2048));
  std::byte* rest = bytes(UpperMalloc(1024));
  EXPECT_EQ(too_big, c + 1024);
  EXPECT_EQ(fits, b);
  EXPECT_EQ(rest, b + 2048);

  for (std::byte* p : {a, c, too_big, fits, rest}) UpperFree(p);
  // Only an empty pool can yield its whole size, and it does so from a, the pool's base.
  EXPECT_EQ(UpperMalloc(kUpperPoolSize), a);
  UpperFree(a);
}

TEST(UpperMallocTest, ReportsOutOfMemoryAndYieldsNothing) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(UpperMalloc(kUpperPoolSize + 1), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "UpperMalloc out of mem!");

  void* all = UpperMalloc(kUpperPoolSize);
  ASSERT_NE(all, nullptr);
  ::testing::internal::CaptureStdout();
  // The zeroed variant fails the same way and clears nothing when given nullptr.
  EXPECT_EQ(UpperMallocZeroed(1), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "UpperMalloc out of mem!");
  UpperFree(all);
}

TEST(UpperMallocTest, ZeroedVariantClearsReusedMemory) {
  auto* dirty = static_cast<unsigned char*>(UpperMalloc(1500));
  for (int i = 0; i < 1500; ++i) dirty[i] = 0xAB;
  UpperFree(dirty);
  auto* clean = static_cast<unsigned char*>(UpperMallocZeroed(1500));
  // First fit puts the new allocation on the freed one, so the memset has old data to clear.
  ASSERT_EQ(clean, dirty);
  for (int i = 0; i < 1500; ++i) ASSERT_EQ(clean[i], 0) << i;
  UpperFree(clean);
}

TEST(UpperFreeTest, IgnoresAddressesOutsideThePool) {
  void* kept = UpperMalloc(10);
  int local = 0;
  // kept is at the pool's base, so kept + kUpperPoolSize is the first byte past the pool.
  for (void* outside : {static_cast<void*>(&local), static_cast<void*>(nullptr),
                        static_cast<void*>(bytes(kept) + kUpperPoolSize)}) {
    ::testing::internal::CaptureStderr();
    UpperFree(outside);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "UpperFree of not UpperMalloced mem: " + pointer_text(outside) + "\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GetUpperSize(outside), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "GetUpperSize of not UpperMalloced mem: " + pointer_text(outside) + "\n");
  }
  EXPECT_EQ(GetUpperSize(kept), 1024);
  UpperFree(kept);
}

TEST(UpperFreeTest, OffBoundaryAddressComplainsThenFreesItsBlock) {
  std::byte* first = bytes(UpperMalloc(4096));
  ::testing::internal::CaptureStderr();
  // first + 10 is inside the allocation's first block, so after the complaint the allocation is
  // still released.
  UpperFree(first + 10);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "delete error: " + pointer_text(first + 10) + "\n");
  EXPECT_EQ(GetUpperSize(first), 0);
  EXPECT_EQ(UpperMalloc(4096), first);

  // Inside an allocation but past its first block nothing is released.
  ::testing::internal::CaptureStderr();
  // first + 2049 is in the allocation's third block, whose table entry is already 0. Clearing it
  // releases nothing.
  UpperFree(first + 2048 + 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "delete error: " + pointer_text(first + 2049) + "\n");
  EXPECT_EQ(GetUpperSize(first), 4096);
  UpperFree(first);
}

}  // namespace
}  // namespace kestro
