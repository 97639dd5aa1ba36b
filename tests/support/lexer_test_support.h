#pragma once
// Helpers of the lexer unit tests: a script read as a stream over a text, every token of a lexer
// gathered as records, and the check that a whole copy and a stream give the same tokens.
//
// A program's test says how a token becomes a record of the values it checks; the tests that
// check texts, integers and line numbers share one record.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "frame/script.h"
#include "frame/token_value.h"

namespace test_support {

// A script read in blocks from a temporary file that holds the units (and no byte-order mark
// unless the text starts with one), as a program streams a script it opened.
inline std::unique_ptr<CScript> StreamOf(std::u16string_view units) {
  FILE* file = std::tmpfile();
  if (file == nullptr) throw std::runtime_error("tmpfile failed");
  std::fwrite(units.data(), sizeof(char16_t), units.size(), file);
  std::rewind(file);
  return CScript::Stream(file);
}

// Every token the lexer gives until the end of its script, each made a record by
// record(kind, value); Token is its grammar's token kinds.
template <class Token, class Lexer, class MakeRecord>
auto LexTokens(Lexer& lexer, MakeRecord record) {
  using Record = std::invoke_result_t<MakeRecord&, int, const TokenValue&>;
  std::vector<Record> tokens;
  for (;;) {
    TokenValue value{};
    int kind = lexer.Lex(&value);
    if (kind == Token::YYEOF) break;
    tokens.push_back(record(kind, value));
  }
  return tokens;
}

// A token with the text (STRING) or the integer (INT) it carries, and the line a message would
// name after the token.
struct TokenWithLine {
  int kind;
  std::u16string text;  // STRING only
  int number;           // INT only
  long long line;
  bool operator==(const TokenWithLine&) const = default;
};

// How a failure shows such a token.
inline void PrintTo(const TokenWithLine& token, std::ostream* os) {
  *os << "{kind " << token.kind << ", text " << testing::PrintToString(token.text) << ", number "
      << token.number << ", line " << token.line << "}";
}

// Every token of the lexer as a TokenWithLine; Token is its grammar's token kinds.
template <class Token, class Lexer>
std::vector<TokenWithLine> LexTokensWithLines(Lexer& lexer) {
  return LexTokens<Token>(lexer, [&lexer](int kind, const TokenValue& value) {
    TokenWithLine token{kind, u"", 0, lexer.MessageLine()};
    if (kind == Token::STRING) token.text = value.text.Str();
    if (kind == Token::INT) token.number = value.number;
    return token;
  });
}

// Lexes the text read as a whole copy and as a stream with lexAll(script); both must give the
// expected tokens.
template <class LexAll>
void ExpectSameTokensBothWays(LexAll lexAll, std::u16string_view text,
                              const std::invoke_result_t<LexAll&, CScript&>& expected) {
  {
    SCOPED_TRACE("the script as a whole copy");
    EXPECT_EQ(expected, lexAll(*CScript::FromText(text)));
  }
  {
    SCOPED_TRACE("the script as a stream");
    EXPECT_EQ(expected, lexAll(*StreamOf(text)));
  }
}

}  // namespace test_support
