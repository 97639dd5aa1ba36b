#pragma once
// The value a token carries from the lexer to the grammar. It is trivially copyable, so the
// parser's stacks move plain bytes; a grammar names the member a token uses (%token <number>).
#include <string_view>

struct TokenValue {
  int number;              // integers, keyword codes, resolved "@" references
  double decimal;          // decimals
  std::u16string_view text;  // bracketed strings; valid as long as the lexer says
};
