/*
 * Fills a run of char16_t units from a file on a reader thread while the caller works through it
 * block by block. Run reads each block and publishes its count under the mutex. TakeBlock waits on
 * the condition variable for the next block. The destructor raises stopping_ and joins the thread.
 */
#include "frame/copy_loader.h"

#include <algorithm>
#include <cassert>
#include <system_error>

std::unique_ptr<CCopyLoader> CCopyLoader::Start(FILE* file, char16_t* units, size_t from,
                                                size_t room) {
  // The constructor is private, so the loader is made with new here; if the thread cannot start,
  // the unique_ptr destroys it and the destructor finds no thread to join.
  std::unique_ptr<CCopyLoader> loader(new CCopyLoader(file, units, from, room));
  try {
    loader->thread_ = platform::ReaderThread(&CCopyLoader::Run, loader.get());
  } catch (const std::system_error&) {
    return nullptr;
  }
  return loader;
}

CCopyLoader::CCopyLoader(FILE* file, char16_t* units, size_t from, size_t room)
    : file_(file), units_(units), from_(from), room_(room) {
  // Ceiling of the units left over the block size: from 2, room 11 and 4-unit blocks give (9 + 3)
  // / 4 = 3 blocks, the last holding one unit.
  size_t blocks = (room - std::min(from, room) + BlockUnits() - 1) / BlockUnits();
  firstUnits_.resize(blocks);
  unitCounts_.resize(blocks);
}

CCopyLoader::~CCopyLoader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  if (thread_.joinable()) thread_.join();
}

void CCopyLoader::Run() {
  bool failed = false;
  for (size_t block = 0; block < firstUnits_.size(); ++block) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return;
    }
    size_t start = from_ + block * BlockUnits();
    size_t wanted = std::min(BlockUnits(), room_ - start);
    // The first unit aside, the rest into place; a last odd byte is no unit.
    char16_t first = 0;
    size_t count = 0;
    bool whole = false;
    // The first unit goes to a local, not the copy, so the scan's sentinel in that slot stays
    // until TakeBlock.
    if (std::fread(&first, 1, sizeof first, file_) == sizeof first) {
      size_t restBytes = (wanted - 1) * sizeof(char16_t);
      size_t read = std::fread(units_ + start + 1, 1, restBytes, file_);
      count = 1 + read / sizeof(char16_t);
      whole = read == restBytes;
    }
    if (!whole) failed = std::ferror(file_) != 0;
    bool last = !whole || block + 1 == firstUnits_.size();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      firstUnits_[block] = first;
      unitCounts_[block] = count;
      loaded_ = block + 1;
      if (last) {
        ended_ = true;
        failed_ = failed;
      }
    }
    changed_.notify_one();
    if (last) return;
  }
  // Reached only when there are no blocks, since the loop returns on its last block.
  std::lock_guard<std::mutex> lock(mutex_);
  ended_ = true;
  changed_.notify_one();
}

size_t CCopyLoader::TakeBlock() {
  size_t block;
  [[maybe_unused]] bool last;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return taken_ < loaded_ || ended_; });
    if (taken_ == loaded_) return 0;
    block = taken_++;
    last = ended_ && taken_ == loaded_;
  }
  size_t count = unitCounts_[block];
  // The copy is one run of units: every block but the last holds all the units it has room for,
  // or the scan would run on over a hole.
  assert(last || count == std::min(BlockUnits(), room_ - (from_ + block * BlockUnits())));
  // A block with no unit leaves the sentinel in place.
  if (count > 0) units_[from_ + block * BlockUnits()] = firstUnits_[block];
  return count;
}
