/*
 * Checks that raise_runtime_error passes its code, here 9 for kArrayIndexError, to the installed
 * handler. It must abort when no handler is set or the handler returns.
 */
#include "kestro/runtime/core/runtime_error.h"

#include <gtest/gtest.h>

#include "kestro/runtime/core/tests/runtime_error_trap.h"

namespace kestro {
namespace {

TEST(RuntimeErrorTest, HandlerReceivesTheCode) {
  EXPECT_EQ(testing::raised_code([] { raise_runtime_error(kArrayIndexError); }), 9);
}

void return_without_ending(int) {}

TEST(RuntimeErrorDeathTest, AbortsWithoutHandlerOrWhenTheHandlerReturns) {
  set_runtime_error_handler(nullptr);
  EXPECT_DEATH(raise_runtime_error(kArrayStorageError), "");
  set_runtime_error_handler(&return_without_ending);
  EXPECT_DEATH(raise_runtime_error(kArrayStorageError), "");
}

}  // namespace
}  // namespace kestro
