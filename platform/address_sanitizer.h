#pragma once
// QUORVEL_ADDRESS_SANITIZER is defined in builds with AddressSanitizer (gcc says so with
// __SANITIZE_ADDRESS__, clang with __has_feature), for the code that works differently there.
#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_ADDRESS_SANITIZER 1
#endif
#endif
