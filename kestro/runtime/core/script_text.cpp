#include "kestro/runtime/core/script_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kestro {
namespace {

constexpr int kSignificantDigits = 10;
constexpr int kMaxFixedWidth = 256;
constexpr int kMaxFixedDecimals = 64;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_space(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Removes the zero of a leading "0." that follows an optional minus sign, by
// moving the sign (or the zero itself) one place on; returns the new start.
std::size_t drop_leading_zero(char* text) {
  const std::size_t sign = text[0] == '-' ? 1 : 0;
  if (text[sign] != '0' || text[sign + 1] != '.') return 0;
  text[sign] = text[0];
  return 1;
}

// Applies the trimming steps to the "%#g" text in [begin, end) and returns
// its new end: trailing zeros go unless there is an exponent, then a point
// left last (or last before the exponent).
std::size_t trim_digits(char* text, std::size_t begin, std::size_t end) {
  char* exponent = std::find(text + begin, text + end, 'e');
  if (exponent == text + end) {
    while (end - begin > 2 && text[end - 1] == '0') --end;
    exponent = text + end;
  }
  if (exponent != text + begin && exponent[-1] == '.') {
    std::memmove(exponent - 1, exponent, static_cast<std::size_t>(text + end - exponent));
    --end;
  }
  return end;
}

}  // namespace

ScriptString number_to_text(ScriptNumber value) {
  // A negative zero would lose every digit to the trimming and show a lone "-".
  if (value == 0) value = 0;
  std::array<char, 32> buffer{};
  const int written =
      std::snprintf(buffer.data(), buffer.size(), "%-#.*g", kSignificantDigits, value);
  const std::size_t length =
      std::min<std::size_t>(static_cast<std::size_t>(written), buffer.size() - 1);
  const std::size_t begin = drop_leading_zero(buffer.data());
  const std::size_t end = trim_digits(buffer.data(), begin, length);
  const std::string_view text(buffer.data() + begin, end - begin);
  return ScriptString(text == ".0" ? "0" : text);
}

ScriptNumber text_to_number(const ScriptString& text) {
  const char* start = text.c_str();
  while (is_space(*start)) ++start;
  const char* mantissa = start + (*start == '+' || *start == '-');
  const bool has_digit = is_digit(mantissa[0]) || (mantissa[0] == '.' && is_digit(mantissa[1]));
  if (!has_digit) return 0;
  // strtod would read "0x1A" as hexadecimal; its decimal prefix is just "0".
  if (mantissa[0] == '0' && (mantissa[1] == 'x' || mantissa[1] == 'X')) return 0;
  // What remains is the decimal syntax strtod reads in the C locale, which
  // the runtime never leaves.
  return std::strtod(start, nullptr);
}

ScriptNumber text_length(const ScriptString& text) {
  return from_unsigned(text.length());
}

ScriptNumber find_text(const ScriptString& text, const ScriptString& pattern) {
  const std::size_t position = text.view().find(pattern.view());
  if (position == std::string_view::npos) return -1;
  return static_cast<ScriptNumber>(position);
}

ScriptString spaces(ScriptNumber count) {
  const std::int32_t n = to_int32(count);
  if (n < 1) return {};
  return ScriptString(static_cast<std::uint32_t>(n), ' ');
}

ScriptString operator+(const ScriptString& text, ScriptNumber number) {
  return ScriptString::concatenate(text.view(), number_to_text(number).view());
}

ScriptString to_lower(ScriptString text) {
  for (char& c : text.bytes()) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

ScriptString trim_trailing_control(ScriptString text) {
  const std::string_view bytes = text.view();
  std::size_t length = bytes.size();
  while (length > 0 && static_cast<unsigned char>(bytes[length - 1]) < 32) --length;
  text.truncate(static_cast<std::uint32_t>(length));
  return text;
}

ScriptString byte_to_hex(ScriptNumber value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const auto byte = static_cast<std::uint8_t>(to_int32(value));
  const char hex[2] = {kDigits[byte >> 4], kDigits[byte & 0xF]};
  return ScriptString(std::string_view(hex, 2));
}

ScriptString format_fixed(ScriptNumber value, ScriptNumber width, ScriptNumber decimals) {
  const int columns = std::clamp(to_int32(width), -kMaxFixedWidth, kMaxFixedWidth);
  const int places = std::clamp(to_int32(decimals), 0, kMaxFixedDecimals);
  std::array<char, 16> format{};
  std::snprintf(format.data(), format.size(), "%%%d.%df", columns, places);
  // The largest double has 309 integer digits; with sign, point and the
  // decimals the text still fits, so nothing is ever cut.
  std::array<char, 512> buffer{};
  const int written = std::snprintf(buffer.data(), buffer.size(), format.data(), value);
  return ScriptString(std::string_view(buffer.data(), static_cast<std::size_t>(written)));
}

}  // namespace kestro
