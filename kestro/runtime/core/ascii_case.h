#pragma once

#include <algorithm>
#include <string_view>

namespace kestro {

// File, member, section and key names are matched with only the ASCII
// letters folded, so that no locale changes what a name finds.
inline char fold_ascii_case(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return fold_ascii_case(x) == fold_ascii_case(y);
         });
}

}  // namespace kestro
