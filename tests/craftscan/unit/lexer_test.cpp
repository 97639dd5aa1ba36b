// craftscan's lexer built on a text: tokens, integer values and line numbers, the same whether
// the script is a whole copy or a stream read in blocks.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "lexer_recipe.h"
#include "tests/support/lexer_test_support.h"

namespace {

using Token = craftscan::CRecipeGrammar::token;

// kind, text (STRING), number (INT), and the line a message would name after the token
using Lexed = test_support::TokenWithLine;

std::vector<Lexed> LexAll(CScript& script) {
  CLexerForrecipe lexer(script);
  lexer.BeginScript();
  return test_support::LexTokensWithLines<Token>(lexer);
}

void ExpectBothWays(const std::u16string& text, const std::vector<Lexed>& expected) {
  test_support::ExpectSameTokensBothWays(LexAll, text, expected);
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
          {Token::YYUNDEF, u"", 0, 4},
          {Token::YYUNDEF, u"", 0, 4},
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
  std::vector<Lexed> tokens = LexAll(*test_support::StreamOf(text));
  ASSERT_EQ(30001u, tokens.size());
  EXPECT_EQ((Lexed{Token::level, u"", 0, 1}), tokens.front());
  EXPECT_EQ((Lexed{Token::SEMICOLON, u"", 0, 30001}), tokens.back());
}

}  // namespace
