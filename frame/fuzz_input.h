#pragma once
// One input of a fuzz target, and how its bytes reach the readers the programs use: as a file
// (a script is read ahead on a thread, or loaded by the copy loader) or through a pipe (a script
// is pulled, or read whole before the parse), in blocks of a size the input chooses.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "frame/checker_main.h"
#include "frame/script.h"
#include "foundation/read_blocks.h"
#include "platform/console.h"

// One fuzz input. Its first byte says how the rest reaches the readers:
//   bit 0     the source: a file (0) or a pipe (1);
//   bits 1-3  the size of the blocks it is read in, 2 to 4,096 bytes, but large enough that the
//             input makes no more than 8 blocks (ReadBlockSizes: the read-ahead blocks, the
//             blocks of a whole copy, the lexer's scan buffer for a pipe, the blocks of token
//             texts, the name-table loader's buffer), so that short inputs cross block
//             boundaries;
//   bits 4-5  the head room before a read-ahead block that the lexer moves a token into: 1, 3,
//             24 or 256 units, so that tokens both fit it and overflow it;
//   bit 6     for an input that holds two scripts (missionscan's, expandscan's), the one that
//             comes through the file or the pipe: the first (0) or the second (1). The other is
//             a whole copy held in memory, as a loaded file would be (CScript::FromBytes). Each
//             input then costs one file or pipe, as every other target's does, and over the
//             inputs both scripts are read both ways.
// An empty input is an empty file.

// Which script of its input a target reads.
enum class FuzzScript { kOnly, kFirstOfTwo, kSecondOfTwo };

class CFuzzInput {
 public:
  CFuzzInput(const uint8_t* data, size_t size) {
    static const bool kSetUp = [] {
      // A reader that stops early closes its end of a pipe still being written: the writer
      // learns it from its write failing, not from a signal.
      std::signal(SIGPIPE, SIG_IGN);
      // The programs' messages are formatted as always, and go nowhere.
      platform::DropConsoleOutput();
      return true;
    }();
    (void)kSetUp;
    uint8_t mode = size > 0 ? data[0] : 0;
    if (size > 0) bytes_ = {reinterpret_cast<const char*>(data) + 1, size - 1};
    fromPipe_ = (mode & 1) != 0;
    secondThroughReader_ = (mode & 0x40) != 0;
    static constexpr size_t kBlockBytes[8] = {2, 4, 6, 16, 62, 256, 1024, 4096};
    static constexpr size_t kHeadUnits[4] = {1, 3, 24, 256};
    // No more than kMostBlocks blocks an input: each block a thread reads costs the scan a
    // wait for it now and then, which would make long inputs in small blocks slow to run.
    size_t fewestBytes = (bytes_.size() / kMostBlocks + 2) / 2 * 2;
    size_t blockBytes = std::max(kBlockBytes[(mode >> 1) & 7], fewestBytes);
    ReadBlockSizes& sizes = g_readBlockSizes;
    sizes.firstCopyBytes = blockBytes;
    sizes.copyBlockUnits = blockBytes / 2;
    sizes.readAheadBytes = blockBytes;
    sizes.headUnits = kHeadUnits[(mode >> 4) & 3];
    // The scan buffer refills when half of it is left: it needs two units for one to arrive.
    sizes.pulledUnits = std::max<size_t>(blockBytes / 2, 2);
    sizes.textUnits = std::max<size_t>(blockBytes / 2, 1);
    sizes.tableUnits = sizes.textUnits;
  }
  ~CFuzzInput() {
    FinishWriting();
    g_readBlockSizes = ReadBlockSizes();
  }
  CFuzzInput(const CFuzzInput&) = delete;
  CFuzzInput& operator=(const CFuzzInput&) = delete;

  // The bytes to read (the input after its first byte).
  std::string_view Bytes() const { return bytes_; }

  // The bytes as a file open for reading from its start: the file, or a pipe, as the input
  // says; null when they cannot be put in either.
  FILE* Open(std::string_view bytes) {
    FILE* file = fromPipe_ ? FeedPipe(bytes) : Hold(bytes) ? std::fopen(FuzzFile().Path().c_str(), "rb") : nullptr;
    // The file reads through a buffer of the input's own, so that none is allocated for it and
    // the system is not asked for the file's block size. The input's files are read one after
    // the other: each takes the next of two buffers.
    if (file != nullptr) std::setvbuf(file, buffers_[opened_++ % 2], _IOFBF, kBufferBytes);
    return file;
  }

  // The bytes as a script read the given way (a whole copy, or else a stream), or held in
  // memory where they are the script of two that the input does not read through the file or
  // the pipe.
  std::unique_ptr<CScript> Script(std::string_view bytes, ScriptReading reading,
                                  FuzzScript which = FuzzScript::kOnly) {
    if (which != FuzzScript::kOnly && (which == FuzzScript::kSecondOfTwo) != secondThroughReader_)
      return CScript::FromBytes(bytes);
    if (reading != ScriptReading::kWholeCopy) {
      FILE* file = Open(bytes);
      return file != nullptr ? CScript::Stream(file) : nullptr;
    }
    // A whole copy is loaded from the file opened here, as a program loads a script it opened
    // itself (CScript::Load of a FILE), through the input's buffer rather than one the C library
    // would allocate and size with a stat: a file's size is known, so it is read as the scan
    // reaches it; a pipe's is not, so it is read whole first.
    FILE* file = Open(bytes);
    return file != nullptr ? CScript::Load(file) : nullptr;
  }

 private:
  // As many as the read-ahead holds: a thread's hand-over of each block to the scan is most of
  // what a short input costs beyond its parse. The read-ahead can still wait for a free block
  // where an input ends exactly at the end of its eighth (the ninth read finds the end).
  static constexpr size_t kMostBlocks = 8;

  // One file in memory for every input, rewritten for each: making a file for each input would
  // cost more than most inputs take to parse.
  class CFile {
   public:
    CFile() : fd_(::memfd_create("fuzz_input", MFD_CLOEXEC)) {
      if (fd_ >= 0) path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    // The bytes are written over the last input's, and the file is cut to their length where
    // that was longer: the pages the file holds are kept from input to input, not freed and
    // taken again.
    bool Hold(std::string_view bytes) {
      if (fd_ < 0) return false;
      size_t done = 0;
      while (done < bytes.size()) {
        ssize_t written = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (written <= 0) {
          size_ = SIZE_MAX;  // whatever it holds now, the next input cuts it
          return false;
        }
        done += static_cast<size_t>(written);
      }
      if (bytes.size() < size_ && ::ftruncate(fd_, static_cast<off_t>(bytes.size())) != 0) return false;
      size_ = bytes.size();
      return true;
    }
    const std::string& Path() const { return path_; }

   private:
    int fd_;
    size_t size_ = 0;  // what the file holds
    std::string path_;
  };
  static CFile& FuzzFile() {
    static CFile file;
    return file;
  }
  static bool Hold(std::string_view bytes) { return FuzzFile().Hold(bytes); }

  // The reading end of a pipe that the bytes go through, its writing end closed after them. The
  // bytes are written at once where the pipe can hold them all, else by a thread while the
  // reader reads (joined before the next pipe is made, and with the input).
  FILE* FeedPipe(std::string_view bytes) {
    FinishWriting();
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return nullptr;
    FILE* reader = ::fdopen(ends[0], "rb");
    if (reader == nullptr) {
      ::close(ends[0]);
      ::close(ends[1]);
      return nullptr;
    }
    // Every new pipe holds as much as the first did (the system's default), so that is asked once.
    static const int kDefaultCapacity = ::fcntl(ends[1], F_GETPIPE_SZ);
    int capacity = kDefaultCapacity;
    if (bytes.size() > static_cast<size_t>(std::max(capacity, 0)) && bytes.size() <= kLargestPipe)
      capacity = ::fcntl(ends[1], F_SETPIPE_SZ, static_cast<int>(bytes.size()));
    int writer = ends[1];
    auto write = [bytes, writer] {
      size_t done = 0;
      while (done < bytes.size()) {
        ssize_t written = ::write(writer, bytes.data() + done, bytes.size() - done);
        if (written <= 0) break;  // the reader has stopped and closed its end
        done += static_cast<size_t>(written);
      }
      ::close(writer);
    };
    if (capacity > 0 && bytes.size() <= static_cast<size_t>(capacity))
      write();
    else
      writer_ = std::thread(write);
    return reader;
  }
  void FinishWriting() {
    if (writer_.joinable()) writer_.join();
  }
  // The largest pipe an unprivileged process may make (fs.pipe-max-size by default).
  static constexpr size_t kLargestPipe = size_t{1} << 20;

  static constexpr size_t kBufferBytes = 4096;  // what the C library would allocate for one
  char buffers_[2][kBufferBytes];
  size_t opened_ = 0;

  std::string_view bytes_;
  bool fromPipe_ = false;
  bool secondThroughReader_ = false;
  std::thread writer_;
};
