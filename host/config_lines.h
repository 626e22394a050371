#pragma once

#include <string_view>

namespace host {

// Walks the lines of a small text file of ours (controls, input logs): calls
// `visit(line_number, line)` with the line's '#' comment cut off, counting
// lines from 1, until `visit` returns false. Returns false when it stopped
// early.
template <typename Visit>
bool for_each_config_line(std::string_view text, Visit&& visit) {
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!visit(line_number, line.substr(0, line.find('#')))) return false;
  }
  return true;
}

}  // namespace host
