#pragma once
// Reads the rest of a whole copy's file into the copy, block by block, on a thread of its own,
// ahead of the scan: the system's share of reading (copying the file's pages out, and clearing
// the fresh pages of the copy as they are first written) then runs beside the scan.
//
// The first unit of each block is the scan's to write. While the scan works through a block,
// it keeps its sentinel 0 in the unit after the block's end, the next block's first: the thread
// hands that unit over with the block instead of writing it, so the two never write the same
// unit, and the scan reads a block only after the thread has said it is whole.
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/read_blocks.h"
#include "platform/reader_thread.h"

class CCopyLoader {
 public:
  // Reads the file from where it stands into units[from, room): room units at most, the file's
  // size when it was opened. Null when no thread can be had (the caller reads the file itself).
  static std::unique_ptr<CCopyLoader> Start(FILE* file, char16_t* units, size_t from, size_t room);

  // Stops the thread and waits for it; the file is the caller's again.
  ~CCopyLoader();
  CCopyLoader(const CCopyLoader&) = delete;
  CCopyLoader& operator=(const CCopyLoader&) = delete;

  // Waits for the next block, writes its first unit into place and answers how many units it
  // holds; 0 once every block has been taken.
  size_t TakeBlock();
  // Whether reading the file failed (known once TakeBlock has answered 0).
  bool Failed() const { return failed_; }

  // The units of a block: every block but the last holds this many.
  static size_t BlockUnits() { return ReadBlocks().copyBlockUnits; }

 private:

  CCopyLoader(FILE* file, char16_t* units, size_t from, size_t room);
  void Run();

  FILE* file_;
  char16_t* units_;
  size_t from_;
  size_t room_;
  // Per block, in order: its first unit and how many units it holds. Sized for every block the
  // room can hold before the thread starts, so neither side ever moves them.
  std::vector<char16_t> firstUnits_;
  std::vector<size_t> unitCounts_;

  std::mutex mutex_;
  std::condition_variable changed_;
  size_t loaded_ = 0;  // blocks the thread has read whole
  size_t taken_ = 0;   // blocks the scan has taken (scan side only)
  bool ended_ = false;    // the thread has read its last block
  bool failed_ = false;   // set with ended_
  bool stopping_ = false;
  platform::ReaderThread thread_;
};
