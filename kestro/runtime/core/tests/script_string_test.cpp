/*
 * Checks ScriptString's buffer rules. A default string points at one shared empty buffer and has
 * capacity 0. A string made from any text, even empty text, or copied from another string owns a
 * buffer sized in steps of 512. Assignment copies into the buffer already held when the text fits
 * and never shrinks it, and a move takes the source's buffer only when the target holds none.
 * Concatenation, embedded NUL bytes and unsigned byte order are covered as well.
 */
#include "kestro/runtime/core/script_string.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace kestro {
namespace {

// Builds `length` copies of 'x', used to land just below or exactly on a capacity step.
ScriptString text_of_length(std::uint32_t length) {
  return ScriptString(length, 'x');
}

TEST(ScriptStringTest, DefaultConstructedStringsShareOneEmptyBuffer) {
  const ScriptString a;
  const ScriptString b;
  EXPECT_EQ(a.c_str(), b.c_str());
  EXPECT_STREQ(a.c_str(), "");
  EXPECT_EQ(a.capacity(), 0u);
  EXPECT_EQ(a.length(), 0u);
}

TEST(ScriptStringTest, AnyLiteralOrCopyOwnsABuffer) {
  const ScriptString shared;
  const ScriptString literal("");
  const ScriptString copy(shared);
  EXPECT_EQ(literal.capacity(), 512u);
  EXPECT_EQ(copy.capacity(), 512u);
  EXPECT_NE(copy.c_str(), shared.c_str());

  // A view with no pointer behind it, as a defaulted string_view has.
  const ScriptString from_null_view{std::string_view{}};
  EXPECT_STREQ(from_null_view.c_str(), "");
  EXPECT_STREQ((from_null_view + from_null_view).c_str(), "");

  const ScriptString original("apple");
  const ScriptString duplicate(original);
  EXPECT_NE(duplicate.c_str(), original.c_str());
  EXPECT_EQ(duplicate, original);
}

TEST(ScriptStringTest, CapacityGrowsInSteps) {
  struct Case {
    std::uint32_t length;
    std::uint32_t capacity;
  };
  // Capacity is the smallest multiple of 512 above the length, which always leaves room for a
  // terminator: 511 gives 512, 512 gives 1024 and 1024 gives 1536.
  const Case cases[] = {{0, 512}, {1, 512}, {511, 512}, {512, 1024}, {1023, 1024}, {1024, 1536}};
  for (const Case& c : cases) {
    EXPECT_EQ(text_of_length(c.length).capacity(), c.capacity) << c.length;
    // Concatenation sizes its result by the same rule.
    const ScriptString joined =
        text_of_length(c.length / 2) + text_of_length(c.length - c.length / 2);
    EXPECT_EQ(joined.capacity(), c.capacity) << c.length;
    EXPECT_EQ(joined.length(), c.length);
  }
}

TEST(ScriptStringTest, AssignmentReusesTheBufferAndNeverShrinks) {
  ScriptString s("short");
  const char* buffer = s.c_str();
  // The 511 bytes still fit the 512-byte buffer that "short" was given, so the pointer does not
  // change.
  s = text_of_length(511);
  EXPECT_EQ(s.c_str(), buffer);
  EXPECT_EQ(s.capacity(), 512u);

  s = text_of_length(512);
  EXPECT_EQ(s.capacity(), 1024u);
  buffer = s.c_str();
  const ScriptString small("ab");
  s = small;
  EXPECT_EQ(s.c_str(), buffer);
  EXPECT_EQ(s.capacity(), 1024u);
  EXPECT_STREQ(s.c_str(), "ab");
  EXPECT_EQ(s.length(), 2u);

  const ScriptString& self = s;
  s = self;
  EXPECT_STREQ(s.c_str(), "ab");
}

TEST(ScriptStringTest, MoveTakesTheBufferOnlyWhereOneWouldBeAllocated) {
  ScriptString source("tree");
  const char* buffer = source.c_str();
  ScriptString target(std::move(source));
  EXPECT_EQ(target.c_str(), buffer);
  EXPECT_EQ(source.capacity(), 0u);  // NOLINT(bugprone-use-after-move)
  EXPECT_STREQ(source.c_str(), "");

  ScriptString shared;
  // shared holds no buffer, so the move hands it target's buffer.
  shared = std::move(target);
  EXPECT_EQ(shared.c_str(), buffer);

  ScriptString owner("bomb");
  const char* own_buffer = owner.c_str();
  // owner already has its own buffer, so the move copies into it rather than taking shared's.
  owner = std::move(shared);
  EXPECT_EQ(owner.c_str(), own_buffer);
  EXPECT_STREQ(owner.c_str(), "tree");
}

TEST(ScriptStringTest, ConcatenatesStringsAndLiterals) {
  const ScriptString day("DAY ");
  EXPECT_STREQ((day + ScriptString("7")).c_str(), "DAY 7");
  EXPECT_STREQ((day + "OVER").c_str(), "DAY OVER");
  EXPECT_STREQ(("GAME " + ScriptString("OVER")).c_str(), "GAME OVER");
  EXPECT_STREQ((ScriptString() + "").c_str(), "");
}

TEST(ScriptStringTest, KeepsEmbeddedBytes) {
  const ScriptString bytes(std::string_view("a\0b", 3));
  EXPECT_EQ(bytes.length(), 3u);
  EXPECT_EQ((bytes + bytes).view(), std::string_view("a\0ba\0b", 6));
}

TEST(ScriptStringTest, ComparesBytesUnsigned) {
  EXPECT_TRUE(ScriptString("abc") == ScriptString("abc"));
  EXPECT_TRUE(ScriptString("abc") < ScriptString("abd"));
  EXPECT_TRUE(ScriptString("ab") < ScriptString("abc"));
  EXPECT_TRUE(ScriptString("Z") < ScriptString("a"));
  // 0xE9 compares as 233, which is above 'z'; a signed char comparison would put it below.
  EXPECT_TRUE(ScriptString("\xE9") > ScriptString("z"));
  EXPECT_TRUE(ScriptString() == ScriptString(""));
}

}  // namespace
}  // namespace kestro
