#pragma once

#include <compare>
#include <cstdint>
#include <span>
#include <string_view>

namespace kestro {

// Script text: NUL-terminated bytes with no character-set handling. A string
// that was only default-constructed points at one shared static empty buffer;
// every other string owns its buffer. Buffers grow in 512-byte steps and never
// shrink, so repeated concatenation within a frame reallocates rarely.
class ScriptString {
 public:
  ScriptString() noexcept = default;
  // Implicit: a literal is a script string wherever the script passes one.
  ScriptString(const char* literal);
  explicit ScriptString(std::string_view text);
  // count copies of byte.
  ScriptString(std::uint32_t count, char byte);
  ScriptString(const ScriptString& other);
  ScriptString(ScriptString&& other) noexcept;
  ScriptString& operator=(const ScriptString& other);
  ScriptString& operator=(ScriptString&& other) noexcept;
  ~ScriptString();

  // A string owning a buffer sized for first followed by second.
  static ScriptString concatenate(std::string_view first, std::string_view second);

  const char* c_str() const { return data_; }
  std::string_view view() const { return {data_, length_}; }
  std::uint32_t length() const { return length_; }
  std::uint32_t capacity() const { return capacity_; }

  // The text bytes, without the terminating NUL, for edits in place.
  std::span<char> bytes() { return {data_, length_}; }
  // Cuts the text to new_length bytes if it is longer; the buffer is kept.
  void truncate(std::uint32_t new_length);

  // Byte-wise, unsigned comparisons.
  friend bool operator==(const ScriptString& a, const ScriptString& b) {
    return a.view() == b.view();
  }
  friend std::strong_ordering operator<=>(const ScriptString& a, const ScriptString& b) {
    return a.view() <=> b.view();
  }

 private:
  static char shared_empty_[1];

  // Takes a fresh buffer with room for a text of the given length and sets
  // the length; the caller fills in the text.
  void allocate(std::uint64_t length);
  // Replaces the text with one shorter than the capacity.
  void copy_in(std::string_view text) noexcept;
  void release() noexcept;

  char* data_ = shared_empty_;
  std::uint32_t capacity_ = 0;
  std::uint32_t length_ = 0;
};

ScriptString operator+(const ScriptString& a, const ScriptString& b);
ScriptString operator+(const ScriptString& a, const char* b);

}  // namespace kestro
