// groupscan's lexer built on a text: tokens, values and line numbers, and the same tokens
// whether the script is a whole copy or a stream read in blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer_category.h"
#include "tests/support/lexer_test_support.h"

namespace {

using Token = groupscan::CCategoryGrammar::token;

// kind, text (STRING), number (INT), and the line a message would name after the token
using Lexed = test_support::TokenWithLine;

std::vector<Lexed> LexAll(CScript& script) {
  CLexerForCategory lexer(script);
  return test_support::LexTokensWithLines<Token>(lexer);
}

TEST(GroupscanLexer, TokensValuesAndLines) {
  std::u16string text =
      u"category_define_begin // note\r\n name = [two\nlines] category = { -12 ; 7 }\n"
      u"category_define_end";
  std::vector<Lexed> expected = {
      {Token::CATEGORY_DEFINE_BEGIN, u"", 0, 1},
      {Token::CATEGORY_NAME, u"", 0, 2},
      {Token::EQUALS, u"", 0, 2},
      {Token::STRING, u"two\nlines", 0, 3},
      {Token::CATEGORY, u"", 0, 3},
      {Token::EQUALS, u"", 0, 3},
      {Token::LBRACE, u"", 0, 3},
      {Token::INT, u"", -12, 3},
      {Token::SEMICOLON, u"", 0, 3},
      {Token::INT, u"", 7, 3},
      {Token::RBRACE, u"", 0, 3},
      {Token::CATEGORY_DEFINE_END, u"", 0, 4},
  };
  test_support::ExpectSameTokensBothWays(LexAll, text, expected);
}

TEST(GroupscanLexer, LongTextAcrossBlocksOfAStream) {
  // A string far longer than the scan buffer's blocks, between other tokens.
  std::u16string name(300001, u'n');
  std::u16string text = u"name [" + name + u"] name";
  std::vector<Lexed> tokens = LexAll(*test_support::StreamOf(text));
  ASSERT_EQ(3u, tokens.size());
  EXPECT_EQ(name, tokens[1].text);
}

// The line counter has 64 bits: past 2^31 and 2^32 newlines a message names the true line,
// never a negative or a wrapped one (a stream of that many lines is read, it is not held).
TEST(GroupscanLexer, LineCounterCountsPast32Bits) {
  std::unique_ptr<CScript> script = CScript::FromText(u"\n\n#\n#");
  CLexerForCategory lexer(*script);
  lexer.lineNumber = 0x7FFFFFFFu;
  EXPECT_EQ(0x80000000LL, lexer.MessageLine());
  lexer.lineNumber = 0xFFFFFFFEu;
  testing::internal::CaptureStdout();
  TokenValue value{};
  EXPECT_EQ(Token::YYEOF, lexer.Lex(&value)) << "the stray characters are reported and skipped";
  EXPECT_EQ(0x100000001u, lexer.GetLineNumber());
  EXPECT_EQ(0x100000002LL, lexer.MessageLine());
  EXPECT_EQ("invalid char [#] at line [4294967297]\ninvalid char [#] at line [4294967298]\n",
            testing::internal::GetCapturedStdout());
}

}  // namespace
