#include "frame/read_ahead.h"

#include <sys/stat.h>

#include <cassert>
#include <new>
#include <system_error>

#include "frame/stale_memory.h"

std::unique_ptr<CReadAhead> CReadAhead::Start(FILE* file) {
  struct stat status;
  if (::fstat(::fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
  std::unique_ptr<CReadAhead> reader(new CReadAhead(file));
  try {
    reader->thread_ = platform::ReaderThread(&CReadAhead::Run, reader.get());
  } catch (const std::system_error&) {
    return nullptr;
  }
  return reader;
}

CReadAhead::CReadAhead(FILE* file)
    : file_(file), blocks_(platform::AllocateLargeArray<char>(kBlocks * SlotBytes())) {
  if (blocks_ == nullptr) throw std::bad_alloc();
}

CReadAhead::~CReadAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  stale_memory::Unpoison(blocks_.get(), kBlocks * SlotBytes());
}

void CReadAhead::Run() {
  for (size_t block = 0;; ++block) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The block's place is free once the scan has taken the block kBlocks before it.
      if (block - taken_ == kBlocks) {
        waiting_ = true;
        changed_.wait(lock, [&] { return stopping_ || block - taken_ <= kBlocks - kRefill; });
        waiting_ = false;
      }
      if (stopping_) return;
      // The block that used this place before has been given back by the scan.
      assert(block - taken_ < kBlocks);
    }
    size_t slot = block % kBlocks;
    // A block given back was poisoned when it was (ReleaseBlock); it is the thread's now.
    stale_memory::Unpoison(BlockData(block) - HeadBytes(), SlotBytes());
    size_t read = std::fread(BlockData(block), 1, BlockBytes(), file_);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      sizes_[slot] = read;
      filled_ = block + 1;
      // A short block is the last: the file ended there, or reading it failed.
      if (read < BlockBytes()) ended_ = true;
    }
    changed_.notify_all();
    if (read < BlockBytes()) return;
  }
}

char* CReadAhead::TakeBlock(size_t* bytes) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return handedOut_ < filled_ || ended_; });
  if (handedOut_ == filled_) return nullptr;  // ended, and every block handed out
  *bytes = sizes_[handedOut_ % kBlocks];
  // Only the last block may be short: a block ends inside a unit only at the end of the file.
  assert(*bytes == BlockBytes() || (ended_ && handedOut_ + 1 == filled_));
  return BlockData(handedOut_++);
}

void CReadAhead::ReleaseBlock() {
  bool wake;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    assert(taken_ < handedOut_ && "a block is given back only after it was taken");
    // The scan has left the block: a view into it (or its head room) is stale from here on.
    stale_memory::Poison(BlockData(taken_) - HeadBytes(), SlotBytes());
    ++taken_;
    wake = waiting_ && filled_ - taken_ <= kBlocks - kRefill;
  }
  if (wake) changed_.notify_all();
}
