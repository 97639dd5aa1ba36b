#pragma once
// Reads a file ahead of the scan, on a thread of its own, into a few blocks that the scan then
// takes in order and scans where they lie: the system's share of reading (copying the file's
// pages out, one call per block) runs beside the scan instead of between its tokens. Only for
// regular files, whose reads never wait on another program; the thread is stopped and waited for
// when the reader is destroyed, before the file may be closed.
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "foundation/read_blocks.h"
#include "platform/large_block.h"
#include "platform/reader_thread.h"

class CReadAhead {
 public:
  // Starts reading the file from where it stands; null when the file is not a regular file or
  // no thread can be had (the caller then reads the file itself).
  static std::unique_ptr<CReadAhead> Start(FILE* file);

  ~CReadAhead();
  CReadAhead(const CReadAhead&) = delete;
  CReadAhead& operator=(const CReadAhead&) = delete;

  // The blocks are scanned where they lie. TakeBlock hands out the next block of the file,
  // waiting for the thread where it has not read it yet: its bytes (all BlockBytes() but at the
  // end of the file, or where reading it failed), or null at the end. Before a block's bytes lie
  // HeadBytes() the taker may write, after them 2 more. A block stays the taker's until it gives
  // it back with ReleaseBlock, the blocks in the order they were taken.
  char* TakeBlock(size_t* bytes);
  void ReleaseBlock();

  static size_t HeadBytes() { return ReadBlocks().headUnits * sizeof(char16_t); }
  // The bytes of a block: every block but the last holds this many.
  static size_t BlockBytes() { return ReadBlocks().readAheadBytes; }

 private:
  explicit CReadAhead(FILE* file);
  void Run();

  static constexpr size_t kBlocks = 8;
  // Once every block is full the thread sleeps until this many are free again: each wake-up
  // costs the scan a system call and the thread's rescheduling, so it is had once for several
  // blocks rather than for every block taken.
  static constexpr size_t kRefill = kBlocks / 2;

  FILE* file_;
  // Where block n's bytes begin: the blocks are used in turn, each with its head room before it
  // and a cache line after it (of which the taker may write 2 bytes).
  char* BlockData(size_t n) const { return blocks_.get() + (n % kBlocks) * SlotBytes() + HeadBytes(); }
  // Whole cache lines, so that each slot starts on a line and, in sanitizer builds, its
  // poisoning covers its own bytes alone (the sanitizer marks memory eight bytes at a time: a
  // slot ending inside a group would poison or free its neighbour's first bytes with its own).
  static size_t SlotBytes() { return (HeadBytes() + BlockBytes() + 64 + 63) & ~size_t{63}; }

  // In large pages: the first round of reads would otherwise take a page fault every 4 KiB.
  platform::LargeBlock<char> blocks_;
  size_t sizes_[kBlocks] = {};      // bytes each filled block holds

  std::mutex mutex_;
  std::condition_variable changed_;
  // Blocks filled and blocks given back by the scan so far.
  size_t filled_ = 0;
  size_t taken_ = 0;
  size_t handedOut_ = 0;  // blocks TakeBlock has handed out
  bool ended_ = false;    // the thread has read the last block it will
  bool waiting_ = false;  // the thread sleeps until kRefill blocks are free
  bool stopping_ = false;

  platform::ReaderThread thread_;
};
