// learnscan's lexer built on a text: the class ids and flags its words carry, which no message
// shows, the same whether the script is a whole copy or a stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer_skillacquire.h"
#include "tests/support/lexer_test_support.h"

namespace {

using Token = learnscan::CSkillAcquireGrammar::token;

struct Lexed {
  int kind;
  int number;
  std::u16string text;
  bool operator==(const Lexed&) const = default;
};

std::vector<Lexed> LexAll(CScript& script) {
  CLexerForSkillAcquire lexer(script);
  return test_support::LexTokens<Token>(lexer, [](int kind, const TokenValue& value) {
    Lexed lexed{kind, 0, u""};
    if (kind == Token::class_begin || kind == Token::class_end || kind == Token::skillacquire_include ||
        kind == Token::boolean || kind == Token::INT)
      lexed.number = value.number;
    if (kind == Token::STRING) lexed.text = value.text.Str();
    return lexed;
  });
}

TEST(LearnscanLexer, ClassWordsFlagsAndNumbers) {
  std::u16string text =
      u"fighter_begin warsmith_end include_assasin assasin_begin include_artisan true false "
      u"/* skipped */ $12 -7 5.5 & include_gladiator Skill_Name [a]";
  std::vector<Lexed> expected = {
      {Token::class_begin, 0, u""}, {Token::class_end, 57, u""}, {Token::skillacquire_include, 35, u""},
      {Token::class_begin, 35, u""}, {Token::skillacquire_include, 56, u""}, {Token::boolean, 1, u""},
      {Token::boolean, 0, u""}, {Token::INT, 12, u""}, {Token::INT, -7, u""}, {Token::DECIMAL, 0, u""},
      {Token::YYUNDEF, 0, u""}, {Token::IDENTIFIER, 0, u""}, {Token::IDENTIFIER, 0, u""}, {Token::STRING, 0, u"a"},
  };
  test_support::ExpectSameTokensBothWays(LexAll, text, expected);
}

}  // namespace
