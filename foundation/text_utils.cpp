/*
 * Converts and reads small values: wide text to integers, code-page conversions that share one
 * bounded helper, fixed-size reads from files and memory, ASCII lowering, binary digits and
 * line-feed counts. Only the thread buffer keeps state, and the next call on its thread overwrites
 * it.
 */
#include "foundation/text_utils.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"
#include "platform/wide_format.h"

namespace {

// The size query, then the conversion bounded by the destination. A result that does not fit
// keeps the whole characters that fit before the destination's last unit, which gets the NUL.
template <class From, class To, class Convert>
int ConvertTerminated(const From* text, To* destination, int destinationCapacity, Convert convert) {
  // Asked with length -1 and no destination, the converter answers the size of the whole
  // terminated text, NUL included.
  int needed = convert(text, -1, nullptr, 0);
  if (destination == nullptr || destinationCapacity <= 0) return needed;
  // A size of zero or less is the converter's failure; the destination becomes an empty text and
  // that answer is passed on.
  if (needed <= 0) {
    destination[0] = 0;
    return needed;
  }
  if (needed <= destinationCapacity) {
    convert(text, -1, destination, needed);
    destination[needed - 1] = 0;
    return needed;
  }
  // The converter fills what it leaves over with NUL.
  if (destinationCapacity > 1) convert(text, -1, destination, destinationCapacity - 1);
  destination[destinationCapacity - 1] = 0;
  return needed;
}

template <class T>
bool ReadExactly(FILE* file, T& value) {
  // A null file, or a read cut short by the end of the file, answers false.
  return file != nullptr && std::fread(&value, 1, sizeof value, file) == sizeof value;
}

template <class T>
const uint8_t* Get(const uint8_t* cursor, T& value) {
  std::memcpy(&value, cursor, sizeof value);
  return cursor + sizeof value;
}

}  // namespace

int WideToLong(std::u16string_view text, int base) {
  auto digit = [base](char16_t unit) {
    int value = -1;
    if (unit >= u'0' && unit <= u'9') value = unit - u'0';
    else if (unit >= u'a' && unit <= u'z') value = unit - u'a' + 10;
    else if (unit >= u'A' && unit <= u'Z') value = unit - u'A' + 10;
    // Letters count from 10, so with base 10 an 'a' (10) is refused and ends the number.
    return value < base ? value : -1;
  };
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  // The prefix is skipped only when a hex digit follows it, so "0x" alone reads as the 0 before
  // the x.
  if (base == 16 && i + 2 < text.size() && text[i] == u'0' &&
      (text[i + 1] == u'x' || text[i + 1] == u'X') && digit(text[i + 2]) >= 0)
    i += 2;
  const long long limit = static_cast<long long>(INT_MAX) + 1;
  long long value = 0;
  for (; i < text.size() && digit(text[i]) >= 0; ++i) {
    value = value * base + digit(text[i]);
    // Holding the value at INT_MAX + 1 keeps the long long from overflowing on long digit runs and
    // lets "-2147483648" negate to exactly INT_MIN, while "2147483648" clamps to INT_MAX below.
    if (value > limit) value = limit;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int WideToNarrow(const char16_t* text, int /*textCapacity*/, char* destination,
                 int destinationCapacity) {
  return ConvertTerminated(text, destination, destinationCapacity, platform::WideCharToMultiByte);
}

int NarrowToWide(const char* text, int /*textCapacity*/, char16_t* destination,
                 int destinationCapacity) {
  return ConvertTerminated(text, destination, destinationCapacity, platform::MultiByteToWideChar);
}

char* DuplicateString(const char* text) {
  if (text == nullptr) return nullptr;
  size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(size));
  if (copy != nullptr) std::memcpy(copy, text, size);
  return copy;
}

bool ReadDword(FILE* file, uint32_t& value) { return ReadExactly(file, value); }
bool ReadWord(FILE* file, uint16_t& value) { return ReadExactly(file, value); }
bool ReadByte(FILE* file, uint8_t& value) { return ReadExactly(file, value); }

const uint8_t* GetDword(const uint8_t* cursor, uint32_t& value) { return Get(cursor, value); }
const uint8_t* GetWord(const uint8_t* cursor, uint16_t& value) { return Get(cursor, value); }
const uint8_t* GetByte(const uint8_t* cursor, uint8_t& value) { return Get(cursor, value); }

WideString IntToWideString(int value) { return platform::FormatWide(u"%d", value); }

WideString DoubleToWideString(double value) { return platform::FormatWide(u"%f", value); }

char16_t* CopyToThreadBuffer(const char16_t* text, size_t count) {
  // Zero when the thread starts; the unit past the buffer is never written.
  thread_local char16_t buffer[kThreadBufferUnits + 1];
  if (count > kThreadBufferUnits) count = kThreadBufferUnits;
  size_t i = 0;
  // A null text copies nothing, leaving count NUL units.
  for (; text != nullptr && i < count && text[i] != u'\0'; ++i) buffer[i] = text[i];
  for (; i < count; ++i) buffer[i] = u'\0';
  return buffer;
}

size_t ToLowerAscii(const char16_t* text, char16_t* destination) {
  size_t length = 0;
  for (; text[length] != u'\0'; ++length) {
    char16_t unit = text[length];
    // Adding 32 maps 'A' (0x41) to 'a' (0x61); every other unit is copied as it is.
    destination[length] = (unit >= u'A' && unit <= u'Z') ? static_cast<char16_t>(unit + 32) : unit;
  }
  destination[length] = u'\0';
  return length;
}

int BinaryStringToInt(const char16_t* text) {
  size_t length = std::char_traits<char16_t>::length(text);
  uint32_t value = 0;
  uint32_t weight = 1;
  // Walks from the last unit, doubling the weight: "101" gives 1 + 4 = 5. After 32 units the
  // weight has shifted to 0, so units before the last 32 add nothing.
  for (size_t i = length; i > 0; --i) {
    if (text[i - 1] != u'0') value += weight;
    weight <<= 1;
  }
  return static_cast<int>(value);
}

// Sixteen units at a time in sixteen counters, which the compiler keeps in two vector registers;
// the counters are added up before any can overflow.
size_t CountLineFeeds(const char16_t* unit, size_t count) {
  constexpr size_t kLanes = 16;
  // A lane gains at most 1 per row, so 0xFFFF rows cannot pass the 65535 a 16-bit counter holds.
  constexpr size_t kRowsBeforeOverflow = 0xFFFF;
  size_t found = 0;
  while (count >= kLanes) {
    uint16_t lanes[kLanes] = {};
    // With 1,048,592 units there are 65537 rows: 65535 are counted now, and the remaining 32 units
    // take one more pass of 2 rows.
    size_t rows = std::min(count / kLanes, kRowsBeforeOverflow);
    for (size_t row = 0; row < rows; ++row, unit += kLanes)
      for (size_t lane = 0; lane < kLanes; ++lane) lanes[lane] += unit[lane] == u'\n';
    count -= rows * kLanes;
    for (uint16_t lane : lanes) found += lane;
  }
  for (; count > 0; --count, ++unit) found += *unit == u'\n';
  return found;
}
