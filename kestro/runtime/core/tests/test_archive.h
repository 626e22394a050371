#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestro/runtime/core/tests/temporary_directory.h"

namespace kestro::testing {

using Bytes = std::vector<std::uint8_t>;

inline void append_le32(Bytes& bytes, std::int64_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> shift));
  }
}

inline void append_text(Bytes& bytes, std::string_view text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
}

// LZO1X data that spells 4 to 238 bytes out literally, as the library's own
// compressor writes short input: 17 + the length, the bytes, the end mark.
inline Bytes literal_lzo(std::string_view content) {
  Bytes data{static_cast<std::uint8_t>(17 + content.size())};
  append_text(data, content);
  data.insert(data.end(), {0x11, 0x00, 0x00});
  return data;
}

// A member's stored bytes: the size it states, then its LZO1X data.
inline Bytes member_data(std::int64_t stated_size, const Bytes& lzo) {
  Bytes data;
  append_le32(data, stated_size);
  data.insert(data.end(), lzo.begin(), lzo.end());
  return data;
}

inline Bytes member_data(std::string_view content) {
  return member_data(static_cast<std::int64_t>(content.size()), literal_lzo(content));
}

// Archive bytes laid out by hand, so that every field can be made wrong.
class TestArchive {
 public:
  TestArchive& pad(std::size_t count) {
    data_.insert(data_.end(), count, 0xAA);
    return *this;
  }
  // A member whose data follows what is there so far.
  TestArchive& member(std::string_view name, const Bytes& stored) {
    entries_.push_back({std::string(name), static_cast<std::int64_t>(data_.size()),
                        static_cast<std::int64_t>(stored.size()), false});
    data_.insert(data_.end(), stored.begin(), stored.end());
    return *this;
  }
  TestArchive& member(std::string_view name, std::string_view content) {
    return member(name, member_data(content));
  }
  // An entry whose position and size are written as given.
  TestArchive& raw_entry(std::string_view name, std::int64_t offset, std::int64_t size) {
    entries_.push_back({std::string(name), offset, size, true});
    return *this;
  }
  // Bytes put at the end of the directory in place of its end mark.
  TestArchive& directory_tail(const Bytes& tail) {
    tail_ = tail;
    return *this;
  }
  TestArchive& signature(std::string_view signature) {
    signature_ = signature;
    return *this;
  }
  // Positions count from the end of the archive.
  TestArchive& from_end() {
    from_end_ = true;
    return *this;
  }
  // D as written, in place of the directory's real position.
  TestArchive& directory_position(std::int64_t position) {
    directory_position_ = position;
    return *this;
  }

  Bytes bytes() const {
    std::size_t directory_size = tail_.size();
    for (const Entry& entry : entries_) directory_size += 9 + entry.name.size();
    const auto total = static_cast<std::int64_t>(data_.size() + directory_size + 7);
    const std::int64_t shift = from_end_ ? -total : 0;
    Bytes bytes = data_;
    for (const Entry& entry : entries_) {
      bytes.push_back(static_cast<std::uint8_t>(entry.name.size()));
      append_text(bytes, entry.name);
      append_le32(bytes, entry.raw ? entry.offset : entry.offset + shift);
      append_le32(bytes, entry.size);
    }
    bytes.insert(bytes.end(), tail_.begin(), tail_.end());
    append_text(bytes, signature_);
    append_le32(bytes,
                directory_position_.value_or(static_cast<std::int64_t>(data_.size()) + shift));
    return bytes;
  }

  void write(const std::filesystem::path& path) const {
    const Bytes archive = bytes();
    write_file(path, {reinterpret_cast<const char*>(archive.data()), archive.size()});
  }

 private:
  struct Entry {
    std::string name;
    std::int64_t offset;
    std::int64_t size;
    bool raw;
  };
  Bytes data_;
  std::vector<Entry> entries_;
  Bytes tail_{0};
  std::string signature_ = "sbX";
  bool from_end_ = false;
  std::optional<std::int64_t> directory_position_;
};

}  // namespace kestro::testing
