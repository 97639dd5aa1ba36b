#pragma once
// Memory for a large store that lives until the process ends: a block of whole 2 MiB pages where
// the system offers them, so that filling it costs one page fault per 2 MiB rather than one per
// 4 KiB. Where it does not, the block is ordinary memory.
#include <cstddef>

namespace platform {

class CLargeBlock {
 public:
  // A block of at least the bytes asked for; null Data() when there is no memory.
  explicit CLargeBlock(size_t bytes);
  ~CLargeBlock();
  CLargeBlock(const CLargeBlock&) = delete;
  CLargeBlock& operator=(const CLargeBlock&) = delete;

  void* Data() const { return data_; }

  // The size the large pages come in.
  static constexpr size_t kPageBytes = size_t{2} << 20;

 private:
  void* data_ = nullptr;
  size_t bytes_ = 0;
};

}  // namespace platform
