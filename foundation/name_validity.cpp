/*
 * Checks character names against the allowed characters; the narrow form also bounds the length in
 * bytes, so a Hangul syllable counts twice and at most 12 syllables fit.
 */
#include "foundation/name_validity.h"

#include <cstring>

namespace {

constexpr size_t kMinNameBytes = 2;
constexpr size_t kMaxNameBytes = 24;

bool IsAsciiLetterOrDigit(unsigned c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsDoubleByte(unsigned c) { return c >= 0xA1 && c <= 0xFE; }

// The Hangul syllables of KS X 1001: the byte pairs B0 A1 to C8 FE.
bool IsHangulPair(unsigned first, unsigned second) {
  unsigned pair = first << 8 | second;
  // Both bytes must lie in A1 to FE, so a pair such as B1 A0 fails even though it falls inside the
  // range.
  return IsDoubleByte(first) && IsDoubleByte(second) && pair >= 0xB0A1 && pair <= 0xC8FE;
}

}  // namespace

bool IsValidNameA(const char* name) {
  if (name == nullptr) return false;
  size_t length = std::strlen(name);
  if (length < kMinNameBytes || length > kMaxNameBytes) return false;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(name);
  while (*p != 0) {
    if (IsAsciiLetterOrDigit(*p)) {
      ++p;
    } else if (IsHangulPair(p[0], p[1])) {  // p[1] is at most the terminator
      p += 2;
    } else {
      return false;
    }
  }
  return true;
}

bool IsValidNameW(const char16_t* name) {
  if (name == nullptr) return false;
  for (; *name != u'\0'; ++name) {
    char16_t unit = *name;
    if (!IsAsciiLetterOrDigit(unit) && !(unit >= 0xAC00 && unit <= 0xD7A3)) return false;
  }
  return true;
}
