#include "kestro/runtime/core/script_math.h"

#include <cmath>

namespace kestro {

ScriptNumber sine(ScriptNumber degrees) {
  return std::sin(degrees / kDegreesPerRadian);
}

ScriptNumber cosine(ScriptNumber degrees) {
  return std::cos(degrees / kDegreesPerRadian);
}

ScriptNumber tangent(ScriptNumber degrees) {
  return std::tan(degrees / kDegreesPerRadian);
}

ScriptNumber arc_tangent(ScriptNumber a, ScriptNumber b) {
  return std::atan2(a, b) * kDegreesPerRadian;
}

ScriptNumber arc_sine(ScriptNumber x) {
  if (x >= 1) return 90;
  if (x <= -1) return -90;
  return std::asin(x) * kDegreesPerRadian;
}

ScriptNumber arc_cosine(ScriptNumber x) {
  if (x >= 1) return 0;
  if (x <= -1) return 180;
  return std::acos(x) * kDegreesPerRadian;
}

ScriptNumber square_root(ScriptNumber x) {
  return std::sqrt(x);
}

// Adding 0 turns the negative zero of trunc(-0.5) into 0.
ScriptNumber integer_part(ScriptNumber x) {
  return std::trunc(x) + 0.0;
}

// fmod of whole numbers is exact and takes the sign of a, with none of the
// overflow cases of an integer % (INT_MIN % -1, values beyond 32 bits); as
// with integer_part, adding 0 leaves no negative zero.
ScriptNumber integer_remainder(ScriptNumber a, ScriptNumber b) {
  const ScriptNumber divisor = std::trunc(b);
  if (divisor == 0) return 0;
  return std::fmod(std::trunc(a), divisor) + 0.0;
}

}  // namespace kestro
