#pragma once
// Turning matched text into token values.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/wide_string.h"

// The value of a run of decimal digit units, modulo 2^32, as 32-bit arithmetic reads them one by
// one. Four digits at a time are read as one 64-bit word, the first digit in its lowest 16 bits:
// each step folds neighbouring lanes (10a + b, then 100ab + cd). Integer tokens are read so, a
// good part of the scripts' tokens.
inline uint32_t DigitsValue(const char16_t* digits, size_t count) {
  uint32_t value = 0;
  // The digits before the last multiple of four one by one, then the rest four at a time.
  size_t at = std::endian::native == std::endian::little ? count % 4 : count;
  for (size_t i = 0; i < at; ++i) value = value * 10u + static_cast<uint32_t>(digits[i] - u'0');
  for (; at < count; at += 4) {
    uint64_t word;
    std::memcpy(&word, digits + at, sizeof word);
    word -= 0x0030003000300030ull;  // each lane from its unit to its digit, 0 to 9
    word = (word * 10 + (word >> 16)) & 0x0000FFFF0000FFFFull;
    word = (word * 100 + (word >> 32)) & 0xFFFFFFFFull;
    value = value * 10000u + static_cast<uint32_t>(word);
  }
  return value;
}

// The text as a base-10 integer, as wcstol reads it with a 32-bit long: an optional sign and
// digits; a value beyond the 32-bit range is clamped to the nearest limit.
int TextToLong(const char16_t* text, size_t length);

// The text, an optional "-" and digits as the integer rules match them, as a base-10 integer
// read digit by digit in 32-bit arithmetic: a value beyond the 32-bit range wraps modulo 2^32,
// and the "-" negates the result. The digits are not checked again.
int TextToWrappedInt(const char16_t* text, size_t length);

// The text as wcstod reads it (digits, point, exponent); anything after the number is ignored.
double TextToDouble(const char16_t* text, size_t length);
