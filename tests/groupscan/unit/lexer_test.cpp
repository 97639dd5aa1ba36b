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

// The line counter is 32 bits wide and wraps around as such a counter does, without undefined
// behaviour: a message past 2^31 newlines names a negative line, one past 2^32 line 1 again.
TEST(GroupscanLexer, LineCounterWrapsAround) {
  std::unique_ptr<CScript> script = CScript::FromText(u"\n\n#");
  CLexerForCategory lexer(*script);
  lexer.lineNumber = 0x7FFFFFFEu;
  EXPECT_EQ(0x7FFFFFFF, lexer.MessageLine());
  lexer.lineNumber = 0xFFFFFFFFu;
  EXPECT_EQ(0, lexer.MessageLine());
  TokenValue value{};
  EXPECT_EQ(Token::YYEOF, lexer.Lex(&value)) << "the stray character is reported and skipped";
  EXPECT_EQ(1, lexer.GetLineNumber());
  EXPECT_EQ(2, lexer.MessageLine());
}

}  // namespace
