#pragma once
// UTF-16 units encoded to UTF-8 as they come, piece by piece, into a byte string: a surrogate
// pair split between two pieces is still one character, and a unit that cannot be encoded (a
// lone surrogate) becomes U+FFFD. The one encoder of the console output.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/wide_string.h"

namespace platform {

class CUtf8Writer {
 public:
  // kEndsText: the first NUL unit ends the text (as a "%s" that prints it would end it);
  // what follows is counted but not written.
  enum class Nul { kIsText, kEndsText };

  explicit CUtf8Writer(std::string& out, Nul nul = Nul::kIsText)
      : out_(out), nulEndsText_(nul == Nul::kEndsText) {}
  CUtf8Writer(const CUtf8Writer&) = delete;
  CUtf8Writer& operator=(const CUtf8Writer&) = delete;
  ~CUtf8Writer() { Flush(); }

  void Append(const char16_t* units, size_t count) {
    unitCount_ += count;
    if (ended_ || count == 0) return;
    size_t i = 0;
    if (pendingHigh_ != 0) {
      MakeRoom();
      char* p = buffer_ + used_;
      if (IsLow(units[0])) {
        p = Put(p, Pair(pendingHigh_, units[0]));
        i = 1;
      } else {
        p = Put(p, kReplacement);
      }
      used_ = static_cast<size_t>(p - buffer_);
      pendingHigh_ = 0;
    }
    while (i < count) {
      MakeRoom();
      // The units that surely fit in the room left: three bytes a unit at most, and a pair
      // that starts at the batch's last unit takes four bytes for it.
      size_t batchEnd = i + std::min(count - i, (kBufferBytes - used_ - 4) / 3);
      char* p = buffer_ + used_;
      for (; i < batchEnd; ++i) {
        // Runs of ASCII, the usual text, four units at a time.
        if constexpr (std::endian::native == std::endian::little) {
          for (; batchEnd - i >= 4; i += 4) {
            uint64_t four;
            std::memcpy(&four, units + i, sizeof four);
            if ((four & 0xFF80FF80FF80FF80ull) != 0) break;  // a unit from U+0080 on
            if (nulEndsText_ && HasNulUnit(four)) break;
            // The low bytes of the four units, side by side.
            uint64_t packed = (four | (four >> 8)) & 0x0000FFFF0000FFFFull;
            uint32_t bytes = static_cast<uint32_t>(packed | (packed >> 16));
            std::memcpy(p, &bytes, sizeof bytes);
            p += 4;
          }
          if (i == batchEnd) break;
        }
        char16_t unit = units[i];
        if (unit < 0x80) {
          if (unit == 0 && nulEndsText_) {
            ended_ = true;
            used_ = static_cast<size_t>(p - buffer_);
            return;
          }
          *p++ = static_cast<char>(unit);
        } else if (IsHigh(unit)) {
          if (i + 1 == count) {
            pendingHigh_ = unit;  // its partner may start the next piece
          } else if (IsLow(units[i + 1])) {
            p = Put(p, Pair(unit, units[i + 1]));
            ++i;
          } else {
            p = Put(p, kReplacement);
          }
        } else {
          p = Put(p, IsLow(unit) ? kReplacement : unit);
        }
      }
      used_ = static_cast<size_t>(p - buffer_);
    }
  }

  void Append(char16_t unit) { Append(&unit, 1); }

  void AppendRepeated(char16_t unit, size_t count) {
    for (size_t i = 0; i < count; ++i) Append(unit);
  }

  // Each byte is one unit (numbers and narrow arguments of a wide format).
  void AppendBytes(const char* bytes, size_t count) {
    char16_t units[64];
    while (count > 0) {
      size_t piece = count < 64 ? count : 64;
      for (size_t i = 0; i < piece; ++i) units[i] = static_cast<unsigned char>(bytes[i]);
      Append(units, piece);
      bytes += piece;
      count -= piece;
    }
  }

  // Ends the text: a high surrogate still waiting for its partner becomes U+FFFD. The text is
  // in the byte string from here on.
  void Finish() {
    if (pendingHigh_ != 0) {
      pendingHigh_ = 0;
      if (!ended_) {
        MakeRoom();
        used_ = static_cast<size_t>(Put(buffer_ + used_, kReplacement) - buffer_);
      }
    }
    Flush();
  }

  // The units given, also those after a NUL that ended the text.
  size_t UnitCount() const { return unitCount_; }

 private:
  static constexpr char32_t kReplacement = 0xFFFD;

  static bool IsHigh(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
  static bool IsLow(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
  static char32_t Pair(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
  }

  // The UTF-8 bytes of a character from U+0080 on.
  static char* Put(char* p, char32_t c) {
    if (c < 0x800) {
      *p++ = static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
      *p++ = static_cast<char>(0xE0 | (c >> 12));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
      *p++ = static_cast<char>(0xF0 | (c >> 18));
      *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
    return p;
  }

  // The bytes are gathered here and handed to the string in large pieces: appending every piece
  // of a message to the string itself (a check of its room, and filling the room to be written)
  // cost more than encoding it.
  static constexpr size_t kBufferBytes = 512;

  // Room for a batch of at least four units (the four-at-a-time step, or one character and the
  // slack a batch keeps): the buffer is handed on first where it has less.
  void MakeRoom() {
    if (kBufferBytes - used_ < 16) Flush();
  }
  void Flush() {
    out_.append(buffer_, used_);
    used_ = 0;
  }

  std::string& out_;
  char buffer_[kBufferBytes];
  size_t used_ = 0;
  bool nulEndsText_;
  bool ended_ = false;
  char16_t pendingHigh_ = 0;
  size_t unitCount_ = 0;
};

}  // namespace platform
