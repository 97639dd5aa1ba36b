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
#include <string_view>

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

  // Appends the units up to the first NUL or `stop` unit and answers where it stopped: the
  // text of a format between its conversions, written as it is scanned. A format is mostly
  // ASCII, which is copied straight into the buffer: a scan first and a copy after would read
  // every unit twice, which would be most of the time a short message takes.
  const char16_t* AppendUntil(const char16_t* units, char16_t stop) {
    if (pendingHigh_ != 0 || ended_) {
      const char16_t* end = units;
      while (*end != u'\0' && *end != stop) ++end;
      Append(units, static_cast<size_t>(end - units));
      return end;
    }
    for (;;) {
      MakeRoom();
      char* p = buffer_ + used_;
      char* const room = buffer_ + kBufferBytes;
      const char16_t* u = units;
      for (; p != room && *u < 0x80 && *u != u'\0' && *u != stop; ++u) *p++ = static_cast<char>(*u);
      used_ = static_cast<size_t>(p - buffer_);
      unitCount_ += static_cast<size_t>(u - units);
      units = u;
      if (p == room) continue;
      if (*u == u'\0' || *u == stop) return u;
      // A unit from U+0080 on, encoded as Append encodes it; a high surrogate waits there
      // for its partner, which Append takes next.
      Append(u, 1);
      ++units;
      if (pendingHigh_ != 0) {
        if (*units == u'\0' || *units == stop) return units;
        Append(units, 1);
        ++units;
      }
    }
  }

  // Bytes that go out as they are, around the text (a message line's prefix and suffix): they
  // are no units of it, and a NUL that ended the text does not end them.
  void AppendRaw(std::string_view bytes) {
    while (!bytes.empty()) {
      MakeRoom();
      size_t piece = std::min(bytes.size(), kBufferBytes - used_);
      std::memcpy(buffer_ + used_, bytes.data(), piece);
      used_ += piece;
      bytes.remove_prefix(piece);
    }
  }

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
    EndText();
    Flush();
  }

  // Ends the text as Finish does, but keeps what was written in the writer (for AppendRaw and
  // Take).
  void EndText() {
    if (pendingHigh_ != 0) {
      pendingHigh_ = 0;
      if (!ended_) {
        MakeRoom();
        used_ = static_cast<size_t>(Put(buffer_ + used_, kReplacement) - buffer_);
      }
    }
  }

  // Everything written to a byte string that was empty, which the writer no longer holds: a
  // text that fits the writer's buffer is answered from there, valid while the writer lives,
  // and never goes through the string (a message line of the printers is usually that short,
  // and copying each one into a string would cost as much as encoding it).
  std::string_view Take() {
    if (!out_.empty()) {
      Flush();
      return out_;
    }
    std::string_view text(buffer_, used_);
    used_ = 0;
    return text;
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
    if (used_ == 0) return;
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
