#pragma once
// Tests that a view outliving its text is caught: in sanitizer builds the memory behind a
// released text is poisoned (frame/stale_memory.h) or freed, so reading it stops the
// run with an AddressSanitizer report. Elsewhere such a test is skipped.
#include <gtest/gtest.h>

#include "frame/stale_memory.h"

namespace test_support {

// What AddressSanitizer reports for a read of poisoned or of freed memory.
inline constexpr const char* kStaleRead = "use-after-poison|heap-use-after-free";

}  // namespace test_support

// Skips the test where stale memory is not poisoned; otherwise runs death tests in a fresh
// process (the read-ahead and copy threads of a script must not be forked).
#define SKIP_UNLESS_STALE_MEMORY_IS_POISONED()                                      \
  do {                                                                              \
    if (!stale_memory::kPoisoned) GTEST_SKIP() << "needs an AddressSanitizer build"; \
    GTEST_FLAG_SET(death_test_style, "threadsafe");                                 \
  } while (false)
