#include "platform/large_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <system_error>

namespace platform {

namespace {

constexpr size_t kHugePage = size_t{1} << 21;

}  // namespace

void* AllocateLarge(size_t bytes) {
  if (bytes < kHugePage) return std::malloc(bytes == 0 ? 1 : bytes);
  // aligned_alloc takes a size that is a multiple of the alignment; a size within a huge page of
  // the largest one would wrap when rounded up.
  if (bytes > SIZE_MAX - (kHugePage - 1)) return nullptr;
  size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* block = std::aligned_alloc(kHugePage, rounded);
  if (block != nullptr) ::madvise(block, rounded, MADV_HUGEPAGE);  // a hint: failure is harmless
  return block;
}

CBlockPreparer::CBlockPreparer(void* block, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  // Only the whole huge pages of a block from AllocateLarge: a smaller block comes from malloc,
  // which may share its pages.
  if (bytes < kHugePage || reinterpret_cast<uintptr_t>(block) % kHugePage != 0) return;
  try {
    thread_ = std::thread(&CBlockPreparer::Prepare, this, static_cast<char*>(block),
                          bytes / kHugePage * kHugePage);
  } catch (const std::system_error&) {
    // No thread to be had: the filling faults the pages in itself.
  }
#else
  (void)block;
  (void)bytes;
#endif
}

CBlockPreparer::~CBlockPreparer() {
  stop_.store(true, std::memory_order_relaxed);
  if (thread_.joinable()) thread_.join();
}

void CBlockPreparer::Prepare(char* block, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  // A few huge pages at a call, so a stop is seen soon. A kernel without the call refuses it:
  // the thread then ends at once.
  constexpr size_t kStep = 4 * kHugePage;
  for (size_t done = 0; done < bytes && !stop_.load(std::memory_order_relaxed); done += kStep) {
    size_t length = bytes - done < kStep ? bytes - done : kStep;
    if (::madvise(block + done, length, MADV_POPULATE_WRITE) != 0) return;
  }
#else
  (void)block;
  (void)bytes;
#endif
}

}  // namespace platform
