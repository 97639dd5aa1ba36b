#pragma once
// Writes a file in large blocks on a thread of its own, so that writing the output overlaps the
// work that produces it. There are two blocks: the caller fills one while the thread writes the
// other, and each block goes to the file whole, in the order it was filled, so what the file
// holds never depends on how the two threads are timed. Where no thread can be started, the
// caller writes each block itself when it is full.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/large_block.h"

class CBlockWriter {
 public:
  // Writes to the file from now on; the file stays the caller's to close after Finish.
  explicit CBlockWriter(FILE* file);
  ~CBlockWriter();
  CBlockWriter(const CBlockWriter&) = delete;
  CBlockWriter& operator=(const CBlockWriter&) = delete;

  // Adds bytes after those added before.
  void Append(const void* bytes, size_t count);

  // Writes what is still held and waits until every block is written. False when a write
  // failed; the writes after a failed one are still made, as with a stream.
  bool Finish();

 private:
  // Few, large writes: a block is as large as the caller may touch at once and the thread
  // needs to keep the file's writes few.
  static constexpr size_t kBlockBytes = size_t{4} << 20;

  // Gives the full block to the thread (or writes it here) and goes on filling the other.
  void HandOver();
  // The thread: writes each block handed over until told to finish.
  void Run();
  void WriteBlock(const char* data, size_t size);

  FILE* const file_;
  platform::LargeBlock<char> blocks_[2];
  char* filling_;       // the block being filled
  size_t filled_ = 0;   // its bytes so far
  bool finished_ = false;

  // Shared with the thread, under the mutex: the block it is to write (null when it is idle)
  // and whether more will come.
  std::mutex mutex_;
  std::condition_variable changed_;
  const char* handed_ = nullptr;
  size_t handedSize_ = 0;
  bool finishing_ = false;

  // Written by whoever writes the blocks; read by the caller only after the thread is joined.
  bool failed_ = false;
  std::thread thread_;
};
