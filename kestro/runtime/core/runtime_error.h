#pragma once

namespace kestro {

// Codes the script values raise; the program frame records them as the
// run-time error code before it runs the end routine.
inline constexpr int kArrayStorageError = 7;   // array storage cannot be obtained
inline constexpr int kArrayNotSizedError = 8;  // access to an array that was never sized
inline constexpr int kArrayIndexError = 9;     // index negative or beyond its dimension

using RuntimeErrorHandler = void (*)(int code);

// Installs the routine that ends the program on a run-time error; nullptr
// removes it.
void set_runtime_error_handler(RuntimeErrorHandler handler);

// Hands the code to the installed handler. A handler is expected not to
// return; if none is installed or it does return, the process aborts.
[[noreturn]] void raise_runtime_error(int code);

}  // namespace kestro
