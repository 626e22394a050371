/*
 * Reads a whole picture file into memory for the decoders, and reports through FileContents
 * whether the file could be opened, sized, allocated and read in full. file_length seeks to the
 * end to measure the file and then back to the start. The unique_ptr with FileCloser closes the
 * file on every return.
 */
#include "orbrand/media/images/decoding.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace orbrand {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The file's length, or nothing when it cannot be told.
std::optional<std::size_t> file_length(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return std::nullopt;
  const long length = std::ftell(file);
  // ftell gives -1 on failure, and a stream that cannot seek back counts as having no known
  // length.
  if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) return std::nullopt;
  return static_cast<std::size_t>(length);
}

}  // namespace

FileContents read_picture_file(const std::filesystem::path& path) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return {FileContents::Status::kCannotOpen, {}};
  const auto length = file_length(file.get());
  // An oversized file or one of unknown length is reported as kNoMemory before anything is
  // allocated.
  if (!length || *length > kMaxPictureFileBytes) return {FileContents::Status::kNoMemory, {}};
  auto bytes = try_allocate<std::uint8_t>(*length);
  if (!bytes) return {FileContents::Status::kNoMemory, {}};
  const std::size_t read = std::fread(bytes->data(), 1, bytes->size(), file.get());
  const auto status =
      read == bytes->size() ? FileContents::Status::kComplete : FileContents::Status::kShortRead;
  // On a short read the buffer is cut to what arrived, so no zeroes left over from the allocation
  // follow the data.
  bytes->resize(read);
  return {status, std::move(*bytes)};
}

}  // namespace orbrand
