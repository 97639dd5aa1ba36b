// craftscan's lexer built on a text: tokens, integer values and line numbers, the same whether
// the script is a whole copy or a stream read in blocks.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "lexer_recipe.h"

namespace {

using Token = craftscan::CRecipeGrammar::token;

struct Lexed {
  int kind;
  std::u16string text;  // texts only
  int number;           // numbers only
  int line;             // the line a message would name after the token
  bool operator==(const Lexed&) const = default;
};

std::vector<Lexed> LexAll(CScript& script) {
  CLexerForrecipe lexer(script);
  lexer.BeginScript();
  std::vector<Lexed> tokens;
  for (;;) {
    TokenValue value{};
    int kind = lexer.Lex(&value);
    if (kind == Token::YYEOF) break;
    Lexed lexed{kind, u"", 0, lexer.MessageLine()};
    if (kind == Token::STRING) lexed.text = value.text.Str();
    if (kind == Token::INT) lexed.number = value.number;
    tokens.push_back(lexed);
  }
  return tokens;
}

std::unique_ptr<CScript> StreamOf(const std::u16string& units) {
  FILE* file = std::tmpfile();
  std::fwrite(units.data(), sizeof(char16_t), units.size(), file);
  std::rewind(file);
  return CScript::Stream(file);
}

void ExpectBothWays(const std::u16string& text, const std::vector<Lexed>& expected) {
  EXPECT_EQ(expected, LexAll(*CScript::FromText(text)));
  EXPECT_EQ(expected, LexAll(*StreamOf(text)));
}

TEST(CraftscanLexer, TokensValuesAndLines) {
  ExpectBothWays(
      u"recipe_begin /* a /* nested\n */ comment */ [two\nlines] 007 // note\n"
      u"level = -007 $05 $0 recipe_ends none 1.5 --2. & / recipe_end",
      {
          {Token::recipe_begin, u"", 0, 1},
          {Token::STRING, u"two\nlines", 0, 3},
          {Token::INT, u"", 7, 3},
          {Token::level, u"", 0, 4},
          {Token::OP_EQ, u"", 0, 4},
          {Token::INT, u"", -7, 4},
          {Token::INT, u"", 0, 4},  // "$0" stands alone: "$05" is 0 and then 5
          {Token::INT, u"", 5, 4},
          {Token::INT, u"", 0, 4},
          {Token::IDENTIFIER, u"", 0, 4},
          {Token::NONE_WORD, u"", 0, 4},
          {Token::DECIMAL, u"", 0, 4},
          {Token::DECIMAL, u"", 0, 4},
          {'&', u"", 0, 4},
          {'/', u"", 0, 4},
          {Token::recipe_end, u"", 0, 4},
      });
}

TEST(CraftscanLexer, IntegersBeyondNineDigitsAreClamped) {
  ExpectBothWays(u"123456789 -123456789 2147483647 -2147483648 99999999999 -99999999999 $2147483648",
                 {
                     {Token::INT, u"", 123456789, 1},
                     {Token::INT, u"", -123456789, 1},
                     {Token::INT, u"", INT_MAX, 1},
                     {Token::INT, u"", INT_MIN, 1},
                     {Token::INT, u"", INT_MAX, 1},
                     {Token::INT, u"", INT_MIN, 1},
                     {Token::INT, u"", INT_MAX, 1},
                 });
}

TEST(CraftscanLexer, UnclosedBracketsAcrossBlocksOfAStream) {
  // The first "[" searches to the end of the script; every later one is skipped at once, and
  // the tokens between them still come through.
  std::u16string text = u"[ level";
  for (int i = 0; i < 30000; ++i) text += u"\n[ ;";
  std::vector<Lexed> tokens = LexAll(*StreamOf(text));
  ASSERT_EQ(30001u, tokens.size());
  EXPECT_EQ((Lexed{Token::level, u"", 0, 1}), tokens.front());
  EXPECT_EQ((Lexed{';', u"", 0, 30001}), tokens.back());
}

}  // namespace
