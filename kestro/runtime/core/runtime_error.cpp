/*
 * Holds one run-time error handler in a file-scope pointer, which set_runtime_error_handler
 * replaces and raise_runtime_error calls.
 */
#include "kestro/runtime/core/runtime_error.h"

#include <cstdlib>

namespace kestro {
namespace {

RuntimeErrorHandler installed_handler = nullptr;

}  // namespace

void set_runtime_error_handler(RuntimeErrorHandler handler) {
  installed_handler = handler;
}

void raise_runtime_error(int code) {
  if (installed_handler != nullptr) installed_handler(code);
  // The declaration is [[noreturn]], so control must never fall out of this function.
  std::abort();
}

}  // namespace kestro
