#pragma once
// Memory a token's text must no longer point into: a text-store block released at EndRecord, a
// read-ahead block given back, a scan buffer a refill has left. Such memory is never freed at
// once (it is kept for reuse or handed back to the thread that refills it), so in sanitizer
// builds it is poisoned until it is used again: a view that outlived its text then stops the
// run with an AddressSanitizer report ("use-after-poison") instead of reading other text. In
// every other build the calls are empty.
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
