/*
 * Converts the text of a matched token into a number. Integers are read either clamped to the
 * 32-bit range or wrapping modulo 2^32, and decimals go through strtod on a narrow copy.
 */
#include "checkers/frame/token_values.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

int TextToLong(const char16_t* text, size_t length) {
  size_t i = 0;
  while (i < length && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < length && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  long long value = 0;
  // The running value never grows past INT_MAX + 1. That is enough for "-2147483648" to give
  // INT_MIN, while a long run of digits cannot overflow the long long.
  const long long limit = static_cast<long long>(INT_MAX) + 1;
  for (; i < length && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    if (value > limit) value = limit;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int TextToWrappedInt(const char16_t* text, size_t length) {
  size_t i = 0;
  bool negative = i < length && text[i] == u'-';
  if (negative) ++i;
  uint32_t value = 0;
  for (; i < length && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = value * 10u + static_cast<uint32_t>(text[i] - u'0');
  // Negation is done in unsigned arithmetic: "-5" gives 2^32 - 5, which reads back as -5 once cast
  // to int.
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

double TextToDouble(const char16_t* text, size_t length) {
  std::string narrow;
  narrow.reserve(length);
  // Copying stops at the first non-ASCII unit, and strtod parses only the leading number of what
  // was copied.
  for (size_t i = 0; i < length && text[i] < 0x80; ++i) narrow.push_back(static_cast<char>(text[i]));
  return std::strtod(narrow.c_str(), nullptr);
}
