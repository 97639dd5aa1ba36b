#pragma once
// The value a lexer hands the parser with a token. It is trivially copyable, so the parser's
// stacks move values as plain bytes: an int (integers, resolved "@" references, keyword and field
// codes), a double (decimals), or a view of a text (bracketed strings, words).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "platform/wide_string.h"

// Sixteen bytes written in one store: a half of a token value (see TokenValue).
using TokenValueHalf = uint64_t __attribute__((vector_size(16)));

// A text a token carries: units of the script's whole copy, or of the lexer's text store for a
// streamed script (see CTextStore for how long those live). Not NUL-terminated.
struct TextView {
  const char16_t* data;
  size_t size;

  std::u16string_view View() const { return {data, size}; }
  operator std::u16string_view() const { return View(); }
  // A string of its own, for keeping the text or printing it with "%s".
  WideString Str() const { return WideString(data, size); }

  // Replaces the view in one store, as TokenValue's setters do (see there): for the text of a
  // symbol that an action sets.
  void Set(TextView other) {
    TokenValueHalf half = {reinterpret_cast<uintptr_t>(other.data), other.size};
    std::memcpy(this, &half, sizeof half);
  }
};

// A lexer sets a value through SetNumber, SetDecimal and SetText, never field by field. The
// parser copies each value as two 16-byte halves (number and decimal; text), a moment after the
// lexer set it. A half written in smaller pieces just before such a copy holds the copy up until
// those writes have reached the cache, since the processor cannot hand several small stores on
// to one wide load; in the parse loop that wait came to a large part of the time. Each setter
// writes its half in one store, and a value starts out with both halves cleared the same way.
struct TokenValue {
  int number;
  double decimal;
  TextView text;

  TokenValue() {
    SetLow(0, 0.0);
    SetText({nullptr, 0});
  }
  // An integer token (or a code): the decimal is cleared.
  void SetNumber(int value) { SetLow(value, 0.0); }
  // An integer token that a grammar may also take where a decimal stands: the integer and its
  // decimal reading.
  void SetInteger(int value) { SetLow(value, static_cast<double>(value)); }
  // A decimal token: the number is cleared.
  void SetDecimal(double value) { SetLow(0, value); }
  // A text token; the number and decimal stay as they are.
  void SetText(TextView value) { text.Set(value); }

 private:
  void SetLow(int value, double decimalValue) {
    // number's 4 bytes and the 4 of padding after it make the first 8-byte lane.
    uint64_t bits = static_cast<uint32_t>(value);
    if constexpr (std::endian::native == std::endian::big) bits <<= 32;
    TokenValueHalf half = {bits, std::bit_cast<uint64_t>(decimalValue)};
    std::memcpy(this, &half, sizeof half);
  }
};

static_assert(std::is_trivially_copyable_v<TokenValue>);
static_assert(sizeof(TokenValue) == 32 && offsetof(TokenValue, decimal) == 8 &&
              offsetof(TokenValue, text) == 16 && sizeof(TextView) == 16);
