#include "kestro/runtime/core/script_string.h"

#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace kestro {
namespace {

constexpr std::uint64_t kGrowthStep = 512;

// Copies a view's bytes; an empty view may carry no pointer at all, which
// memmove must not see.
void copy_bytes(char* destination, std::string_view text) {
  if (!text.empty()) std::memmove(destination, text.data(), text.size());
}

}  // namespace

char ScriptString::shared_empty_[1] = {'\0'};

ScriptString::ScriptString(const char* literal) : ScriptString(std::string_view(literal)) {}

ScriptString::ScriptString(std::string_view text) {
  allocate(text.size());
  copy_bytes(data_, text);
}

ScriptString::ScriptString(std::uint32_t count, char byte) {
  allocate(count);
  std::memset(data_, byte, count);
}

ScriptString::ScriptString(const ScriptString& other) : ScriptString(other.view()) {}

ScriptString::ScriptString(ScriptString&& other) noexcept
    : data_(std::exchange(other.data_, shared_empty_)),
      capacity_(std::exchange(other.capacity_, 0)),
      length_(std::exchange(other.length_, 0)) {}

ScriptString& ScriptString::operator=(const ScriptString& other) {
  if (other.length_ < capacity_) {
    copy_in(other.view());
  } else {
    *this = ScriptString(other);
  }
  return *this;
}

// A buffer already big enough is kept even when the source's could be taken,
// so that a string never loses capacity it has grown.
ScriptString& ScriptString::operator=(ScriptString&& other) noexcept {
  if (other.length_ < capacity_) {
    copy_in(other.view());
    return *this;
  }
  release();
  data_ = std::exchange(other.data_, shared_empty_);
  capacity_ = std::exchange(other.capacity_, 0);
  length_ = std::exchange(other.length_, 0);
  return *this;
}

ScriptString::~ScriptString() {
  release();
}

ScriptString ScriptString::concatenate(std::string_view first, std::string_view second) {
  ScriptString result;
  result.allocate(std::uint64_t{first.size()} + second.size());
  copy_bytes(result.data_, first);
  copy_bytes(result.data_ + first.size(), second);
  return result;
}

void ScriptString::truncate(std::uint32_t new_length) {
  if (new_length >= length_) return;
  length_ = new_length;
  data_[length_] = '\0';
}

void ScriptString::allocate(std::uint64_t length) {
  const std::uint64_t capacity = length / kGrowthStep * kGrowthStep + kGrowthStep;
  // A text that cannot be measured in 32 bits fails like any other allocation.
  if (capacity > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  data_ = new char[capacity];
  capacity_ = static_cast<std::uint32_t>(capacity);
  length_ = static_cast<std::uint32_t>(length);
  data_[length_] = '\0';
}

void ScriptString::copy_in(std::string_view text) noexcept {
  copy_bytes(data_, text);
  length_ = static_cast<std::uint32_t>(text.size());
  data_[length_] = '\0';
}

void ScriptString::release() noexcept {
  if (capacity_ != 0) delete[] data_;
  data_ = shared_empty_;
  capacity_ = 0;
  length_ = 0;
}

ScriptString operator+(const ScriptString& a, const ScriptString& b) {
  return ScriptString::concatenate(a.view(), b.view());
}

ScriptString operator+(const ScriptString& a, const char* b) {
  return ScriptString::concatenate(a.view(), b);
}

}  // namespace kestro
