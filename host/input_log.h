#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A change of the button word at a time on the host's clock. Input files hold
// one per line: "MILLISECONDS BUTTONS", the word in decimal or 0x hex; blank
// lines and '#' comments are allowed.
struct InputChange {
  std::int64_t milliseconds = 0;
  std::uint32_t buttons = 0;
};

struct InputLog {
  std::vector<InputChange> changes;
  std::string error;  // "FILE:LINE: what is wrong", empty when the file was read
};

InputLog parse_input_log(std::string_view text, std::string_view source);
InputLog load_input_log(const std::filesystem::path& path);

// Plays a log back: the word in force at a time is the last change at or
// before it (all buttons up before the first).
class InputReplay {
 public:
  explicit InputReplay(std::vector<InputChange> changes) : changes_(std::move(changes)) {}
  std::uint32_t buttons_at(std::int64_t milliseconds);
  bool finished() const { return next_ >= changes_.size(); }

 private:
  std::vector<InputChange> changes_;
  std::size_t next_ = 0;
  std::uint32_t buttons_ = 0;
};

// Writes a log: one line each time the word changes, flushed at once so that
// the log survives a crash.
class InputRecorder {
 public:
  // Empty when the file could not be created; `error` says why.
  static std::unique_ptr<InputRecorder> open(const std::filesystem::path& path, std::string& error);
  void note(std::int64_t milliseconds, std::uint32_t buttons);

 private:
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  explicit InputRecorder(std::FILE* file) : file_(file) {}
  std::unique_ptr<std::FILE, CloseFile> file_;
  std::uint32_t last_ = 0;
};

}  // namespace host
