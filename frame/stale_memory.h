#pragma once
// Memory a token's text must no longer point into: a text-store block released at EndRecord, a
// read-ahead block given back, a scan buffer a refill has left. What is kept rather than freed (a
// released text-store block kept for reuse, a read-ahead block handed back to the thread that
// refills it) is poisoned here in sanitizer builds until it is used again; what is freed (the
// text-store blocks beyond those kept, a long text's block of its own, and in sanitizer builds
// every scan buffer a token moves out of) the sanitizer watches by itself. Either way a view
// that outlived its text stops the run with an AddressSanitizer report ("use-after-poison",
// "heap-use-after-free") instead of reading other text. In every other build the calls are
// empty.
#include <cstddef>

#include "platform/address_sanitizer.h"

#ifdef QUORVEL_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace stale_memory {

#ifdef QUORVEL_ADDRESS_SANITIZER
inline constexpr bool kPoisoned = true;
inline void Poison(const void* begin, size_t bytes) { ASAN_POISON_MEMORY_REGION(begin, bytes); }
inline void Unpoison(const void* begin, size_t bytes) { ASAN_UNPOISON_MEMORY_REGION(begin, bytes); }
#else
inline constexpr bool kPoisoned = false;
inline void Poison(const void*, size_t) {}
inline void Unpoison(const void*, size_t) {}
#endif

}  // namespace stale_memory
