#pragma once
// Memory for a large buffer that is filled whole at once, such as the copy of a script. It is
// aligned to and advised for huge pages where the system has them, so filling it takes a few
// page faults rather than one for every 4 KiB.
#include <cstddef>
#include <cstdlib>
#include <memory>

namespace platform {

struct LargeBlockFree {
  void operator()(void* block) const { std::free(block); }
};

template <class T>
using LargeBlock = std::unique_ptr<T[], LargeBlockFree>;

// Uninitialised memory of at least the size asked for; null when there is none.
void* AllocateLarge(size_t bytes);

template <class T>
LargeBlock<T> AllocateLargeArray(size_t count) {
  return LargeBlock<T>(static_cast<T*>(AllocateLarge(count * sizeof(T))));
}

}  // namespace platform
