#pragma once
// The two character sources a lexer takes its script from. Each answers the next 16-bit unit
// of the script (two bytes, low byte first, untranslated), or -1 at the end and after it.
// The first unit of a script is skipped when it is the byte-order mark FF FE; each lexer
// class has its own flag for that (g_skipBom), cleared by its first unit.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "checkers/frame/recent_input.h"
#include "foundation/byte_stream.h"
#include "platform/mapped_file.h"
#include "platform/wide_string.h"

// Reads the stream main opened (yyin), two bytes at a time.
class CStreamSource {
 public:
  // How many units the scanner pulls at a time: a source with a ring pulls one, so that the
  // ring holds what the lexer had read when it stopped.
  explicit CStreamSource(int& skipBom, CRecentInputRing* ring = nullptr)
      : skipBom_(skipBom), ring_(ring) {}

  // Points the source at the script stream (yyin).
  void SetInput(FILE* yyin) { stream_.emplace(yyin); }

  int NextChar() {
    // A lexer whose stream was never set has no input.
    if (!stream_) return -1;
    int read = stream_->ReadUnit();
    if (read < 0) return -1;
    char16_t unit = static_cast<char16_t>(read);
    if (skipBom_) [[unlikely]] {
      skipBom_ = 0;
      if (unit == 0xFEFF) return NextChar();
    }
    if (ring_ != nullptr) ring_->Record(unit);
    return unit;
  }

  size_t PullCount() const { return ring_ != nullptr ? 1 : 4096; }

 private:
  int& skipBom_;
  CRecentInputRing* ring_;
  std::optional<CByteStream> stream_;
};

// Hands out the units of a copy of the whole script, loaded when the lexer is created. The copy
// is a read-only mapping of the file, held until the source is destroyed.
class CMemorySource {
 public:
  explicit CMemorySource(int& skipBom, CRecentInputRing* ring = nullptr)
      : skipBom_(skipBom), ring_(ring) {}

  // Loads "..\Script\<name>" when that file can be opened, otherwise "<name>" from the
  // working directory. False when the script cannot be loaded.
  bool LoadScript(const WideString& scriptName);
  // Loads the file at the path as given.
  bool LoadPath(const WideString& path);

  int NextChar() {
    if (skipBom_) [[unlikely]] {
      skipBom_ = 0;
      if (fileSize >= 2 && fileBuffer[0] == 0xFF && fileBuffer[1] == 0xFE) filePos = 2;
    }
    if (filePos + 1 >= fileSize) return -1;
    char16_t unit = static_cast<char16_t>(fileBuffer[filePos] | (fileBuffer[filePos + 1] << 8));
    filePos += 2;
    if (ring_ != nullptr) ring_->Record(unit);
    return unit;
  }

  size_t PullCount() const { return ring_ != nullptr ? 1 : 4096; }

  // Copies up to count units to out at once, as that many NextChar calls would, and answers how
  // many it copied: 0 at the end of the script. The first unit (byte-order mark test) and a
  // source with a ring go one unit at a time.
  size_t Pull(char16_t* out, size_t count) {
    if (skipBom_ || ring_ != nullptr) [[unlikely]] {
      int unit = NextChar();
      if (unit < 0 || count == 0) return 0;
      out[0] = static_cast<char16_t>(unit);
      return 1;
    }
    size_t available = filePos < fileSize ? (fileSize - filePos) / 2 : 0;
    size_t pulled = std::min(count, available);
    std::memcpy(out, fileBuffer + filePos, pulled * sizeof(char16_t));
    filePos += pulled * 2;
    return pulled;
  }

  // Units already handed out, where they stand in the copy: count units beginning unitsBack
  // units before the next one to be read. The view holds as long as the copy.
  std::u16string_view CopiedUnits(size_t unitsBack, size_t count) const {
    static_assert(std::endian::native == std::endian::little,
                  "the copy's units are stored low byte first");
    return {reinterpret_cast<const char16_t*>(fileBuffer + filePos) - unitsBack, count};
  }

  const uint8_t* fileBuffer = nullptr;
  size_t filePos = 0;
  size_t fileSize = 0;

 private:
  int& skipBom_;
  CRecentInputRing* ring_;
  platform::CMappedFile mapping_;
};
