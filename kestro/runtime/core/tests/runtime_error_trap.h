#pragma once

#include "kestro/runtime/core/runtime_error.h"

namespace kestro::testing {

struct RaisedRuntimeError {
  int code;
};

inline void throw_raised_code(int code) {
  throw RaisedRuntimeError{code};
}

// Runs action with a handler that turns a run-time error into an exception;
// returns the code raised, or 0 when action raised none.
template <typename Action>
int raised_code(Action&& action) {
  set_runtime_error_handler(&throw_raised_code);
  try {
    action();
  } catch (const RaisedRuntimeError& error) {
    return error.code;
  }
  return 0;
}

}  // namespace kestro::testing
