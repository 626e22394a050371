#pragma once

#include <cstdio>

namespace orbrand {

// Diagnostic lines for whoever debugs the game: the loader's progress, the
// match steps and the like. Silent unless the environment holds
// ORBRAND_TRACE=1 (then standard output) or an output is set.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where trace lines go from now on; nullptr silences them.
void set_trace_output(std::FILE* output);

}  // namespace orbrand
