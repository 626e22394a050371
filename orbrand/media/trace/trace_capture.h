/*
 * Test helper that points trace output at a temporary file while it lives and reads back the lines
 * written to it.
 */
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "orbrand/media/trace/trace.h"

namespace orbrand::testing {

// Collects the trace lines written while it lives.
class TraceCapture {
 public:
  TraceCapture() : file_(std::tmpfile()) { set_trace_output(file_); }
  ~TraceCapture() {
    // Output is detached before the file closes.
    set_trace_output(nullptr);
    std::fclose(file_);
  }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  std::vector<std::string> lines() const {
    std::fflush(file_);
    std::rewind(file_);
    std::vector<std::string> lines;
    std::string line;
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
      // Only lines ended by a newline are returned; text after the last newline is left out.
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += static_cast<char>(c);
      }
    }
    return lines;
  }

 private:
  std::FILE* file_;
};

}  // namespace orbrand::testing
