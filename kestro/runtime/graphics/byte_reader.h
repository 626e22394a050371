#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kestro {

// Little-endian fields out of bytes that came from outside: every read is
// checked against the end, and a field that is not all there is nothing.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t size() const { return bytes_.size(); }

  std::optional<std::span<const std::uint8_t>> bytes(std::size_t offset, std::size_t length) const {
    if (offset > bytes_.size() || length > bytes_.size() - offset) return std::nullopt;
    return bytes_.subspan(offset, length);
  }

  std::optional<std::uint16_t> u16(std::size_t offset) const {
    return little_endian<std::uint16_t>(offset);
  }
  std::optional<std::uint32_t> u32(std::size_t offset) const {
    return little_endian<std::uint32_t>(offset);
  }
  std::optional<std::int32_t> i32(std::size_t offset) const {
    const auto value = u32(offset);
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(*value);
  }

 private:
  template <typename Unsigned>
  std::optional<Unsigned> little_endian(std::size_t offset) const {
    const auto field = bytes(offset, sizeof(Unsigned));
    if (!field) return std::nullopt;
    Unsigned value = 0;
    for (std::size_t i = sizeof(Unsigned); i-- > 0;) {
      value = static_cast<Unsigned>((value << 8) | (*field)[i]);
    }
    return value;
  }

  std::span<const std::uint8_t> bytes_;
};

}  // namespace kestro
