/*
 * Formats a printf-style message into a 64-byte buffer, so anything past 63 characters is cut off.
 */
#include "orbrand/battle/message_text.h"

#include <cstdarg>
#include <cstdio>

namespace orbrand {

std::string message_text(const char* format, ...) {
  char text[64];
  std::va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  return text;
}

}  // namespace orbrand
