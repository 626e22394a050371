// The input is a settings file: what is read from it must write back as text
// that reads as the same sections.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "kestro/runtime/core/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto sections = kestro::parse_settings({data, size});
  const std::string written = kestro::format_settings(sections);
  const auto reread = kestro::parse_settings(
      {reinterpret_cast<const std::uint8_t*>(written.data()), written.size()});
  if (reread != sections) __builtin_trap();
  return 0;
}
