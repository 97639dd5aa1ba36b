#include "platform/large_block.h"

#include <sys/mman.h>

namespace platform {

void* AllocateLarge(size_t bytes) {
  constexpr size_t kHugePage = size_t{1} << 21;
  if (bytes < kHugePage) return std::malloc(bytes == 0 ? 1 : bytes);
  // aligned_alloc takes a size that is a multiple of the alignment.
  size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* block = std::aligned_alloc(kHugePage, rounded);
  if (block != nullptr) ::madvise(block, rounded, MADV_HUGEPAGE);  // a hint: failure is harmless
  return block;
}

}  // namespace platform
