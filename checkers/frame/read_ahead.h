#pragma once
// Reads a file ahead of the scan, on a thread of its own, into a few blocks that the scan then
// takes in order: the system's share of reading (copying the file's pages out, one call per
// block) runs beside the scan instead of between its tokens. Only for regular files, whose
// reads never wait on another program; the thread is stopped and waited for when the reader is
// destroyed, before the file may be closed.
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

class CReadAhead {
 public:
  // Starts reading the file from where it stands; null when the file is not a regular file or
  // no thread can be had (the caller then reads the file itself).
  static std::unique_ptr<CReadAhead> Start(FILE* file);

  ~CReadAhead();
  CReadAhead(const CReadAhead&) = delete;
  CReadAhead& operator=(const CReadAhead&) = delete;

  // Copies up to capacity bytes of the file, in order, to out, waiting for the thread where it
  // has not read them yet; fewer only at the end of the file (or where reading it failed).
  size_t Read(char* out, size_t capacity);

 private:
  explicit CReadAhead(FILE* file);
  void Run();

  static constexpr size_t kBlocks = 8;
  static constexpr size_t kBlockBytes = size_t{1} << 18;
  // Once every block is full the thread sleeps until this many are free again: each wake-up
  // costs the scan a system call and the thread's rescheduling, so it is had once for several
  // blocks rather than for every block taken.
  static constexpr size_t kRefill = kBlocks / 2;

  FILE* file_;
  std::unique_ptr<char[]> blocks_;  // kBlocks blocks of kBlockBytes, used in turn
  size_t sizes_[kBlocks] = {};      // bytes each filled block holds

  std::mutex mutex_;
  std::condition_variable changed_;
  // Blocks filled and blocks taken so far; block n is blocks_ + (n % kBlocks) * kBlockBytes.
  size_t filled_ = 0;
  size_t taken_ = 0;
  bool ended_ = false;    // the thread has read the last block it will
  bool waiting_ = false;  // the thread sleeps until kRefill blocks are free
  bool stopping_ = false;

  size_t offset_ = 0;  // bytes of the block being taken already copied out (scan side only)
  std::thread thread_;
};
