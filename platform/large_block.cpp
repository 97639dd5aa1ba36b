#include "platform/large_block.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

CLargeBlock::CLargeBlock(size_t bytes) {
  bytes_ = (bytes + kPageBytes - 1) / kPageBytes * kPageBytes;
  // Map a page more than asked and keep the aligned part: large pages need aligned addresses.
  size_t mapped = bytes_ + kPageBytes;
  void* raw = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) {
    bytes_ = 0;
    return;
  }
  uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  uintptr_t aligned = (start + kPageBytes - 1) & ~(uintptr_t{kPageBytes} - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  uintptr_t end = aligned + bytes_;
  if (start + mapped > end) ::munmap(reinterpret_cast<void*>(end), start + mapped - end);
  data_ = reinterpret_cast<void*>(aligned);
  // Only a hint: without large pages the block works the same.
  ::madvise(data_, bytes_, MADV_HUGEPAGE);
}

CLargeBlock::~CLargeBlock() {
  if (data_ != nullptr) ::munmap(data_, bytes_);
}

}  // namespace platform
