// The input is an archive: walk its directory, find every member it lists by
// its name as a resolver would, and expand it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "kestro/runtime/core/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> archive(data, size);
  auto directory = kestro::ArchiveDirectory::locate(archive);
  if (!directory) return 0;
  while (const auto entry = directory->next()) {
    auto lookup = kestro::ArchiveDirectory::locate(archive);
    const auto member = kestro::find_member(*lookup, kestro::last_component(entry->name));
    // Every member the walk lists is found by its own name.
    if (!member) __builtin_trap();
    static_cast<void>(kestro::expand_member(member->stored));
  }
  return 0;
}
