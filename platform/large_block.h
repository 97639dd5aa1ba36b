#pragma once
// Memory for a large buffer that is filled whole, such as the copy of a script. It is aligned to
// and advised for huge pages where the system has them, so filling it takes a few page faults
// rather than one for every 4 KiB.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>

namespace platform {

struct LargeBlockFree {
  void operator()(void* block) const { std::free(block); }
};

template <class T>
using LargeBlock = std::unique_ptr<T[], LargeBlockFree>;

// Uninitialised memory of at least the size asked for; null when there is none (also for a
// size that cannot be rounded up to whole huge pages).
void* AllocateLarge(size_t bytes);

// Room for count values; null when there is none, or when count values would take more bytes
// than a size holds (the product is never allowed to wrap to a small block).
template <class T>
LargeBlock<T> AllocateLargeArray(size_t count) {
  if (count > SIZE_MAX / sizeof(T)) return nullptr;
  return LargeBlock<T>(static_cast<T*>(AllocateLarge(count * sizeof(T))));
}

// Has the system make the pages of a large block ready (allocated and cleared), from its start
// on, on a thread of its own, while the code that fills the block works through it in order.
// Clearing fresh pages is a large part of the cost of filling a block the size of a script (more
// so on a virtual machine); it then runs beside the filling instead of before each page is
// written. The thread never reads or writes the block's contents: where the filling gets ahead,
// its writes fault the pages in as usual. Destroying the preparer stops the thread and waits
// for it; the block must outlive the preparer.
class CBlockPreparer {
 public:
  CBlockPreparer(void* block, size_t bytes);
  ~CBlockPreparer();
  CBlockPreparer(const CBlockPreparer&) = delete;
  CBlockPreparer& operator=(const CBlockPreparer&) = delete;

 private:
  void Prepare(char* block, size_t bytes);

  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace platform
