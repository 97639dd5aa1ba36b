#include "frame/token_values.h"

#include "foundation/text_utils.h"

#include <cstdint>
#include <cstdlib>
#include <string>

int TextToLong(const char16_t* text, size_t length) {
  // Integer tokens are an optional "-" and digits: read those in one plain loop, and leave any
  // other text (blanks, "+") to the general reader.
  size_t i = length > 0 && text[0] == u'-' ? 1 : 0;
  if (i == length) return WideToLong(std::u16string_view(text, length), 10);
  constexpr int64_t kLimit = int64_t{INT32_MAX} + 1;
  int64_t value = 0;
  for (size_t at = i; at < length; ++at) {
    unsigned digit = static_cast<unsigned>(text[at]) - u'0';
    if (digit > 9) return WideToLong(std::u16string_view(text, length), 10);
    value = value * 10 + digit;
    if (value > kLimit) value = kLimit;
  }
  if (i == 1) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  return static_cast<int>(value);
}

int TextToWrappedInt(const char16_t* text, size_t length) {
  size_t i = 0;
  bool negative = i < length && text[i] == u'-';
  if (negative) ++i;
  uint32_t value = DigitsValue(text + i, length - i);
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

namespace {

// The value of a plain decimal text ("-"? digits, "." and digits optional) with at most 15
// digits and at most 22 after the point: both the digits as an integer and the power of ten are
// exact doubles, so one division rounds exactly as wcstod does. False for any other text.
bool PlainDecimalValue(const char16_t* text, size_t length, double& value) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  size_t i = 0;
  bool negative = length > 0 && text[0] == u'-';
  if (negative) i = 1;
  uint64_t digits = 0;
  int count = 0;
  int afterPoint = -1;
  for (; i < length; ++i) {
    char16_t unit = text[i];
    if (unit == u'.' && afterPoint < 0) {
      afterPoint = 0;
    } else if (unit >= u'0' && unit <= u'9') {
      if (++count > 15) return false;
      digits = digits * 10 + static_cast<uint64_t>(unit - u'0');
      if (afterPoint >= 0) ++afterPoint;
    } else {
      return false;
    }
  }
  if (count == 0 || afterPoint > 22) return false;
  value = static_cast<double>(digits) / kPowersOfTen[afterPoint < 0 ? 0 : afterPoint];
  if (negative) value = -value;
  return true;
}

}  // namespace

double TextToDouble(const char16_t* text, size_t length) {
  double value;
  if (PlainDecimalValue(text, length, value)) return value;
  std::string narrow;
  narrow.reserve(length);
  for (size_t i = 0; i < length && text[i] < 0x80; ++i) narrow.push_back(static_cast<char>(text[i]));
  return std::strtod(narrow.c_str(), nullptr);
}
