#pragma once

#include "kestro/runtime/core/script_number.h"

namespace kestro {

// Angles are in degrees. The game's trajectories were tuned with this exact
// literal, so it stays rather than a closer value of 180 / pi.
inline constexpr ScriptNumber kDegreesPerRadian = 57.2957795;

ScriptNumber sine(ScriptNumber degrees);
ScriptNumber cosine(ScriptNumber degrees);
ScriptNumber tangent(ScriptNumber degrees);

// atan2(a, b) in degrees, between -180 and 180.
ScriptNumber arc_tangent(ScriptNumber a, ScriptNumber b);

// 1 and above give 90, -1 and below give -90.
ScriptNumber arc_sine(ScriptNumber x);
// 1 and above give 0, -1 and below give 180.
ScriptNumber arc_cosine(ScriptNumber x);

ScriptNumber square_root(ScriptNumber x);

// Truncation toward zero; never a negative zero, so -0.5 gives 0.
ScriptNumber integer_part(ScriptNumber x);

// Remainder of the truncated operands with the sign of a; 0 when the
// truncated b is 0.
ScriptNumber integer_remainder(ScriptNumber a, ScriptNumber b);

}  // namespace kestro
