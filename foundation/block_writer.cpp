#include "foundation/block_writer.h"

#include <algorithm>
#include <cstring>
#include <system_error>

CBlockWriter::CBlockWriter(FILE* file) : file_(file) {
  // The blocks go to the file as they stand: the stream's own buffer would only copy them again.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  blocks_[0] = platform::AllocateLargeArray<char>(kBlockBytes);
  blocks_[1] = platform::AllocateLargeArray<char>(kBlockBytes);
  // Without the memory for both blocks every piece is written as it comes.
  filling_ = blocks_[0] != nullptr && blocks_[1] != nullptr ? blocks_[0].get() : nullptr;
  if (filling_ == nullptr) return;
  try {
    thread_ = std::thread(&CBlockWriter::Run, this);
  } catch (const std::system_error&) {
    // No thread to be had: the blocks are written here instead, in the same order.
  }
}

CBlockWriter::~CBlockWriter() { Finish(); }

void CBlockWriter::Append(const void* bytes, size_t count) {
  const char* from = static_cast<const char*>(bytes);
  if (filling_ == nullptr) {
    WriteBlock(from, count);
    return;
  }
  while (count > 0) {
    size_t part = std::min(count, kBlockBytes - filled_);
    std::memcpy(filling_ + filled_, from, part);
    filled_ += part;
    from += part;
    count -= part;
    if (filled_ == kBlockBytes) HandOver();
  }
}

void CBlockWriter::HandOver() {
  if (!thread_.joinable()) {
    WriteBlock(filling_, filled_);
    filled_ = 0;
    return;
  }
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // The thread is done with the other block before it is given this one, so the block
    // filled next is free.
    changed_.wait(lock, [this] { return handed_ == nullptr; });
    handed_ = filling_;
    handedSize_ = filled_;
  }
  changed_.notify_all();
  filling_ = filling_ == blocks_[0].get() ? blocks_[1].get() : blocks_[0].get();
  filled_ = 0;
}

void CBlockWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return handed_ != nullptr || finishing_; });
    if (handed_ == nullptr) return;  // finishing, and every block written
    const char* data = handed_;
    size_t size = handedSize_;
    lock.unlock();
    WriteBlock(data, size);
    lock.lock();
    handed_ = nullptr;
    changed_.notify_all();
  }
}

void CBlockWriter::WriteBlock(const char* data, size_t size) {
  if (size == 0) return;
  if (std::fwrite(data, 1, size, file_) != size) failed_ = true;
}

bool CBlockWriter::Finish() {
  if (finished_) return !failed_;
  finished_ = true;
  if (filling_ != nullptr && filled_ > 0) HandOver();
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finishing_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  return !failed_;
}
