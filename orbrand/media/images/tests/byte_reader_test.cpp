#include "orbrand/media/images/byte_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace orbrand {
namespace {

TEST(ByteReaderTest, ReadsLittleEndianFieldsInOrder) {
  const std::array<std::uint8_t, 5> data = {0x12, 0x34, 0x56, 0x78, 0x9A};
  ByteReader in(data);
  EXPECT_EQ(in.u8(), 0x12);
  EXPECT_EQ(in.u16(), 0x5634);
  const auto rest = in.bytes(2);
  ASSERT_TRUE(rest);
  EXPECT_EQ((*rest)[0], 0x78);
  EXPECT_EQ((*rest)[1], 0x9A);
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(in.position(), 5u);
}

// A read that does not fit yields nothing and leaves the reader where it
// was, so a shorter read still gets the bytes that are there.
TEST(ByteReaderTest, ReadsPastTheEndYieldNothing) {
  const std::array<std::uint8_t, 3> data = {1, 2, 3};
  ByteReader in(data);
  EXPECT_FALSE(in.bytes(4));
  EXPECT_EQ(in.u16(), 0x0201);
  EXPECT_FALSE(in.u16());
  EXPECT_EQ(in.position(), 2u);
  EXPECT_EQ(in.u8(), 3);
  EXPECT_FALSE(in.u8());
  const auto empty = in.bytes(0);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace orbrand
