/*
 * Reads and writes input logs, the text form of a run's button changes. parse_input_log splits
 * each line into two tokens with next_token, reads them with parse_whole and checks that times
 * never go back; load_input_log feeds it a whole file. InputReplay walks the changes forward as
 * the clock advances, and InputRecorder appends one flushed line per change in the same form.
 */
#include "host/input_log.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "host/buttons.h"
#include "host/config_lines.h"

namespace host {
namespace {

// Takes the next token split on spaces, tabs or CR, so CRLF files parse, and advances `line` past
// it; empty once nothing is left.
std::string_view next_token(std::string_view& line) {
  const auto start = line.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  line.remove_prefix(start);
  const auto end = line.find_first_of(" \t\r");
  const auto token = line.substr(0, end);
  line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  return token;
}

// Whole numbers in decimal, or in hex after "0x".
bool parse_whole(std::string_view token, std::uint64_t limit, std::uint64_t& value) {
  int base = 10;
  if (token.starts_with("0x") || token.starts_with("0X")) {
    base = 16;
    token.remove_prefix(2);
  }
  if (token.empty() || token.size() > 20) return false;
  value = 0;
  for (char c : token) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return false;
    // Checks before multiplying that value * base + digit stays at or below limit: for limit
    // 0x7ffff, '0x80000' stops at 0x8000 > (0x7ffff - 0) / 16 = 0x7fff.
    if (value > (limit - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base))
      return false;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
  }
  return true;
}

}  // namespace

InputLog parse_input_log(std::string_view text, std::string_view source) {
  InputLog log;
  for_each_config_line(text, [&](int line_number, std::string_view line) {
    const auto time_token = next_token(line);
    // Blank and comment-only lines are skipped.
    if (time_token.empty()) return true;
    const auto word_token = next_token(line);
    const auto fail = [&](const std::string& what) {
      // On any error the changes are dropped and the walk stops, so a log is either whole or
      // empty.
      log.changes.clear();
      log.error = std::string(source) + ":" + std::to_string(line_number) + ": " + what;
      return false;
    };
    std::uint64_t milliseconds = 0;
    std::uint64_t buttons = 0;
    if (!parse_whole(time_token, INT64_MAX, milliseconds) ||
        !parse_whole(word_token, kAllButtons, buttons) || !next_token(line).empty()) {
      return fail("expected 'MILLISECONDS BUTTONS' (buttons up to 0x7ffff)");
    }
    const auto time = static_cast<std::int64_t>(milliseconds);
    // Equal times are allowed; replay then uses the last of them.
    if (!log.changes.empty() && time < log.changes.back().milliseconds) {
      return fail("time goes backwards");
    }
    log.changes.push_back({time, static_cast<std::uint32_t>(buttons)});
    return true;
  });
  return log;
}

InputLog load_input_log(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    InputLog log;
    log.error = path.string() + ": cannot read: " + std::strerror(errno);
    return log;
  }
  std::ostringstream contents;
  contents << file.rdbuf();
  return parse_input_log(contents.str(), path.string());
}

std::uint32_t InputReplay::buttons_at(std::int64_t milliseconds) {
  // Only moves forward, so callers must pass non-decreasing times: with changes at 0 and 50 ms, 49
  // gives the first word and 50 the second.
  while (next_ < changes_.size() && changes_[next_].milliseconds <= milliseconds) {
    buttons_ = changes_[next_++].buttons;
  }
  return buttons_;
}

std::unique_ptr<InputRecorder> InputRecorder::open(const std::filesystem::path& path,
                                                   std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = path.string() + ": cannot write: " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<InputRecorder>(new InputRecorder(file));
}

void InputRecorder::note(std::int64_t milliseconds, std::uint32_t buttons) {
  // last_ starts at 0, so an all-up start writes nothing, which matches the replay's all-up word
  // before its first change.
  if (buttons == last_) return;
  last_ = buttons;
  std::fprintf(file_.get(), "%lld 0x%05x\n", static_cast<long long>(milliseconds), buttons);
  std::fflush(file_.get());
}

}  // namespace host
