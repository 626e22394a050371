#pragma once

#include "kestro/runtime/core/script_number.h"
#include "kestro/runtime/core/script_string.h"

namespace kestro {

// The text every number becomes on screen and in the save file: ten
// significant digits without redundant zeros or point, and without the zero
// before a leading point (0.5 gives ".5", 1e15 gives "1.000000000e+15").
ScriptString number_to_text(ScriptNumber value);

// The longest prefix that reads as a decimal number (leading white space,
// optional sign, digits, optional point and exponent); 0 when there is none.
// Hexadecimal, "inf" and "nan" are not numbers to the script.
ScriptNumber text_to_number(const ScriptString& text);

// Length in bytes.
ScriptNumber text_length(const ScriptString& text);

// 0-based position of the first byte-exact occurrence of pattern, or -1; an
// empty pattern is found at 0.
ScriptNumber find_text(const ScriptString& text, const ScriptString& pattern);

// count spaces; a count below 1 gives the empty string.
ScriptString spaces(ScriptNumber count);

// A number operand is joined as its number_to_text form. A literal joins a
// number as a string: ScriptString("DAY ") + days (C++ has no operator on a
// pointer and a double to overload).
ScriptString operator+(const ScriptString& text, ScriptNumber number);

// Only "A" to "Z" change.
ScriptString to_lower(ScriptString text);

// Removes the trailing bytes below 32 (line ends and other control bytes).
ScriptString trim_trailing_control(ScriptString text);

// Two upper-case hexadecimal digits of the low byte of the truncated value.
ScriptString byte_to_hex(ScriptNumber value);

// printf "%<width>.<decimals>f" of value; a negative width pads on the right.
// Widths are limited to 256 columns and decimals to 0 ... 64.
ScriptString format_fixed(ScriptNumber value, ScriptNumber width, ScriptNumber decimals);

}  // namespace kestro
