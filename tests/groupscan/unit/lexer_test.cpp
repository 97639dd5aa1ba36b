// groupscan's lexer built on a text: tokens, values and line numbers, and the same tokens
// whether the script is a whole copy or a stream read in blocks.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "lexer_category.h"

namespace {

using Token = groupscan::CCategoryGrammar::token;

struct Lexed {
  int kind;
  std::u16string text;  // texts only
  int number;           // numbers only
  int line;             // the line a message would name after the token
  bool operator==(const Lexed&) const = default;
};

std::vector<Lexed> LexAll(CScript& script) {
  CLexerForCategory lexer(script);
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

TEST(GroupscanLexer, TokensValuesAndLines) {
  std::u16string text =
      u"category_define_begin // note\r\n name = [two\nlines] category = { -12 ; 7 }\n"
      u"category_define_end";
  std::vector<Lexed> expected = {
      {Token::CATEGORY_DEFINE_BEGIN, u"", 0, 1},
      {Token::CATEGORY_NAME, u"", 0, 2},
      {'=', u"", 0, 2},
      {Token::STRING, u"two\nlines", 0, 3},
      {Token::CATEGORY, u"", 0, 3},
      {'=', u"", 0, 3},
      {'{', u"", 0, 3},
      {Token::INT, u"", -12, 3},
      {';', u"", 0, 3},
      {Token::INT, u"", 7, 3},
      {'}', u"", 0, 3},
      {Token::CATEGORY_DEFINE_END, u"", 0, 4},
  };
  EXPECT_EQ(expected, LexAll(*CScript::FromText(text)));
  EXPECT_EQ(expected, LexAll(*StreamOf(text)));
}

TEST(GroupscanLexer, LongTextAcrossBlocksOfAStream) {
  // A string far longer than the scan buffer's blocks, between other tokens.
  std::u16string name(300001, u'n');
  std::u16string text = u"name [" + name + u"] name";
  std::vector<Lexed> tokens = LexAll(*StreamOf(text));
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
