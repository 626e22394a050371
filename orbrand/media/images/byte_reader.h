#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace orbrand {

// Reads little-endian fields in order from bytes that came from outside. A
// read that does not fit in what is left yields nothing and consumes
// nothing, so no read ever reaches past the span.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t position() const { return position_; }
  std::size_t remaining() const { return bytes_.size() - position_; }

  std::optional<std::span<const std::uint8_t>> bytes(std::size_t count) {
    if (count > remaining()) return std::nullopt;
    const auto field = bytes_.subspan(position_, count);
    position_ += count;
    return field;
  }

  std::optional<std::uint8_t> u8() {
    const auto field = bytes(1);
    if (!field) return std::nullopt;
    return (*field)[0];
  }

  std::optional<std::uint16_t> u16() {
    const auto field = bytes(2);
    if (!field) return std::nullopt;
    return static_cast<std::uint16_t>((*field)[0] | (*field)[1] << 8);
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace orbrand
