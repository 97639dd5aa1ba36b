#pragma once
// The value a lexer hands the parser with a token. It is trivially copyable, so the parser's
// stacks move values as plain bytes: an int (integers, resolved "@" references, keyword and field
// codes), a double (decimals), or a view of a text (bracketed strings, words).
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "platform/wide_string.h"

// A text a token carries: units of the script's whole copy, or of the lexer's text store for a
// streamed script (see CTextStore for how long those live). Not NUL-terminated.
struct TextView {
  const char16_t* data;
  size_t size;

  std::u16string_view View() const { return {data, size}; }
  operator std::u16string_view() const { return View(); }
  // A string of its own, for keeping the text or printing it with "%s".
  WideString Str() const { return WideString(data, size); }
};

struct TokenValue {
  int number;
  double decimal;
  TextView text;
};

static_assert(std::is_trivially_copyable_v<TokenValue>);
