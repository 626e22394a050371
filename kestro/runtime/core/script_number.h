#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace kestro {

// Every numeric value of the script: coordinates, sprite numbers, colours,
// counters and flags alike. A value is true when it is not 0.
using ScriptNumber = double;

static_assert(std::numeric_limits<ScriptNumber>::is_iec559 && std::numeric_limits<float>::is_iec559,
              "conversions below rely on IEEE-754 rounding and infinities");

// Truncates toward zero (-0.5 gives 0, 13.9 gives 13). A plain cast of a
// value outside the int32 range is undefined, so such values saturate at the
// range limits and NaN gives 0, which is what the handheld's float-to-int
// instruction does too.
inline std::int32_t to_int32(ScriptNumber value) {
  if (std::isnan(value)) return 0;
  if (value <= std::numeric_limits<std::int32_t>::min()) {
    return std::numeric_limits<std::int32_t>::min();
  }
  if (value >= std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(value);
}

// Truncates toward zero; negative values and NaN give 0, values beyond the
// range saturate at 4294967295.
inline std::uint32_t to_uint32(ScriptNumber value) {
  if (!(value > 0)) return 0;
  if (value >= std::numeric_limits<std::uint32_t>::max()) {
    return std::numeric_limits<std::uint32_t>::max();
  }
  return static_cast<std::uint32_t>(value);
}

// Rounds to the nearest float; values beyond the float range become
// infinities (IEEE conversion).
constexpr float to_float(ScriptNumber value) {
  return static_cast<float>(value);
}

// Lengths and random results are unsigned: a result that would read as
// negative when taken as signed stands for itself plus 4294967296.
constexpr ScriptNumber from_unsigned(std::uint32_t value) {
  return static_cast<ScriptNumber>(value);
}

}  // namespace kestro
