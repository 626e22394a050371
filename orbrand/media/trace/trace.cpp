/*
 * Writes printf-style diagnostics to one shared stream, which is chosen from the environment on
 * first use and can be replaced at any time.
 */
#include "orbrand/media/trace/trace.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace orbrand {
namespace {

std::FILE* initial_output() {
  const char* setting = std::getenv("ORBRAND_TRACE");
  return setting && std::strcmp(setting, "1") == 0 ? stdout : nullptr;
}

std::FILE*& output() {
  // Set at the first trace or set_trace_output, so a later set always wins over the environment.
  static std::FILE* instance = initial_output();
  return instance;
}

}  // namespace

void trace(const char* format, ...) {
  std::FILE* out = output();
  if (!out) return;
  std::va_list arguments;
  va_start(arguments, format);
  std::vfprintf(out, format, arguments);
  va_end(arguments);
}

void set_trace_output(std::FILE* out) {
  output() = out;
}

}  // namespace orbrand
