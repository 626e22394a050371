#pragma once

#include <string>

namespace orbrand {

// A rising message from a printf-style format, as the battle screen shows it.
std::string message_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace orbrand
