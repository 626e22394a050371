#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kestro {

// Reads fields one after another out of bytes that came from outside: every
// read is checked against the end, and a field that is not all there is
// nothing (the cursor then stays where it was).
class ByteCursor {
 public:
  explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t position() const { return position_; }
  bool at_end() const { return position_ == bytes_.size(); }

  [[nodiscard]] bool seek(std::size_t position) {
    if (position > bytes_.size()) return false;
    position_ = position;
    return true;
  }

  [[nodiscard]] std::optional<std::span<const std::uint8_t>> take(std::size_t count) {
    if (count > bytes_.size() - position_) return std::nullopt;
    const auto field = bytes_.subspan(position_, count);
    position_ += count;
    return field;
  }

  std::span<const std::uint8_t> rest() {
    const auto all = bytes_.subspan(position_);
    position_ = bytes_.size();
    return all;
  }

  // The bytes before the next `delimiter`, which is passed over; all the
  // rest when there is none.
  std::span<const std::uint8_t> take_until(std::uint8_t delimiter) {
    const auto rest = bytes_.subspan(position_);
    std::size_t length = 0;
    while (length < rest.size() && rest[length] != delimiter) ++length;
    position_ += length < rest.size() ? length + 1 : length;
    return rest.first(length);
  }

  [[nodiscard]] std::optional<std::uint8_t> u8() {
    const auto field = take(1);
    if (!field) return std::nullopt;
    return (*field)[0];
  }

  [[nodiscard]] std::optional<std::int32_t> i32() {
    const auto field = take(4);
    if (!field) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = (value << 8) | (*field)[i];
    return static_cast<std::int32_t>(value);
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace kestro
