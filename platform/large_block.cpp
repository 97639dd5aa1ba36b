#include "platform/large_block.h"

#include <sys/mman.h>

namespace platform {

void* AllocateLarge(size_t bytes) {
  constexpr size_t kHugePage = size_t{1} << 21;
  if (bytes < kHugePage) return std::malloc(bytes == 0 ? 1 : bytes);
  // aligned_alloc takes a size that is a multiple of the alignment.
  size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* block = std::aligned_alloc(kHugePage, rounded);
  if (block == nullptr) return nullptr;
  ::madvise(block, rounded, MADV_HUGEPAGE);  // a hint: failure is harmless
#ifdef MADV_POPULATE_WRITE
  // The block is about to be filled whole: its pages are made ready in one call rather than one
  // fault at a time as the filling reaches them, which costs several times as much on a virtual
  // machine. A kernel without the call refuses it, and the faults then come one by one as before.
  ::madvise(block, rounded, MADV_POPULATE_WRITE);
#endif
  return block;
}

}  // namespace platform
