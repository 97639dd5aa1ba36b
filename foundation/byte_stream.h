#pragma once
// A byte-wise reader over an open file that fetches the file in large blocks. Its end state
// works as the C stream's: it is set by the read that meets the end, not before. A read error
// ends the bytes too, and is noted (Failed) for the reader to report: it is no end of the file.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>

class CByteStream {
 public:
  explicit CByteStream(FILE* file) : file_(file), units_(new char16_t[kBlockSize / 2]) {}
  CByteStream(const CByteStream&) = delete;
  CByteStream& operator=(const CByteStream&) = delete;

  // The next byte, 0 to 255, or -1 at the end of the file (the end state is then set).
  int ReadByte() {
    if (pushedBack_ > 0) return pushback_[--pushedBack_];
    if (pos_ == end_ && !Refill()) {
      atEnd_ = true;
      return -1;
    }
    return Bytes()[pos_++];
  }

  // The next two bytes as one 16-bit unit, low byte first, or -1 when the end comes before
  // the unit is whole (a lone last byte is lost).
  int ReadUnit() {
    if (pushedBack_ == 0 && end_ - pos_ >= 2) {
      int unit = Bytes()[pos_] | (Bytes()[pos_ + 1] << 8);
      pos_ += 2;
      return unit;
    }
    return ReadUnitByBytes();
  }

  // Appends the units before the next stop unit to out (a buffer with append(units, count)) and
  // reads the stop too: true then, false at the end of the file, with the units before it
  // appended. The same as reading unit by unit, but a run of units within a block is searched
  // and appended whole.
  template <class Units>
  bool AppendUnitsUntil(char16_t stop, Units& out) {
    for (;;) {
      if (std::endian::native == std::endian::little && pushedBack_ == 0 && pos_ % 2 == 0) {
        const char16_t* begin = units_.get() + pos_ / 2;
        const char16_t* end = begin + (end_ - pos_) / 2;
        const char16_t* found = std::find(begin, end, stop);
        out.append(begin, static_cast<size_t>(found - begin));
        pos_ += static_cast<size_t>(found - begin) * 2;
        if (found != end) {
          pos_ += 2;
          return true;
        }
      }
      // A unit across the block's end, a handed-back byte, or the end of the file.
      int unit = ReadUnit();
      if (unit < 0) return false;
      if (unit == stop) return true;
      char16_t one = static_cast<char16_t>(unit);
      out.append(&one, 1);
    }
  }

  // Hands a byte back to be read again; up to two bytes (one unit) may be handed back.
  void Unread(uint8_t byte) {
    if (pushedBack_ < 2) pushback_[pushedBack_++] = byte;
    atEnd_ = false;
  }

  bool AtEnd() const { return atEnd_; }
  // Whether reading the file failed; the bytes ended where it did.
  bool Failed() const { return failed_; }

  // Drops the first unit when it is the byte-order mark FF FE; any other first unit is already
  // text and stays to be read.
  void SkipByteOrderMark() {
    int low = ReadByte();
    int high = ReadByte();
    if (low == 0xFF && high == 0xFE) return;
    if (high >= 0) Unread(static_cast<uint8_t>(high));
    if (low >= 0) Unread(static_cast<uint8_t>(low));
  }

 private:
  static constexpr size_t kBlockSize = 1 << 16;

  // The rare case, kept out of line so that ReadUnit stays small enough to inline: a handed-back
  // byte, or a unit across the end of the block.
  [[gnu::noinline]] int ReadUnitByBytes() {
    int low = ReadByte();
    if (low < 0) return -1;
    int high = ReadByte();
    if (high < 0) return -1;
    return low | (high << 8);
  }

  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(units_.get()); }

  bool Refill() {
    if (file_ == nullptr) return false;
    end_ = std::fread(units_.get(), 1, kBlockSize, file_);
    pos_ = 0;
    if (end_ < kBlockSize && std::ferror(file_) != 0) {
      failed_ = true;
      file_ = nullptr;  // nothing more is read after an error
    }
    return end_ > 0;
  }

  FILE* file_;
  // The block is read as bytes, and kept as units so that a run of whole units can be taken
  // from it as they lie.
  std::unique_ptr<char16_t[]> units_;
  size_t pos_ = 0;
  size_t end_ = 0;
  uint8_t pushback_[2] = {0, 0};
  int pushedBack_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
};
