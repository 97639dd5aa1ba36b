// herostatscan's lexer built on a text: the values its word families carry, which no message
// shows, and its numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer_pc_param.h"
#include "tests/support/lexer_test_support.h"

namespace {

using Token = herostatscan::CPCParamGrammar::token;

// The defaulted == compares all three fields. Tokens that carry no value must therefore keep
// number 0 and decimal 0.0, which is what the lambda leaves them.
struct Lexed {
  int kind;
  int number;     // tokens that carry an int
  double decimal;  // DOUBLE
  bool operator==(const Lexed&) const = default;
};

std::vector<Lexed> LexAll(std::u16string_view text) {
  std::unique_ptr<CScript> script = CScript::FromText(text);
  CLexerForPCParam lexer(*script);
  // Only the kinds listed copy value.number, and DOUBLE copies value.decimal. For every other kind
  // the value is ignored, so stale contents in it cannot affect the comparison.
  return test_support::LexTokens<Token>(lexer, [](int kind, const TokenValue& value) {
    Lexed lexed{kind, 0, 0.0};
    switch (kind) {
      case Token::SRC: case Token::INT: case Token::INT_PERCENT: case Token::lvl: case Token::attr:
      case Token::hp_table_begin: case Token::hp_table_end: case Token::mp_table_begin:
      case Token::mp_table_end:
        lexed.number = value.number;
        break;
      case Token::DOUBLE:
        lexed.decimal = value.decimal;
        break;
    }
    return lexed;
  });
}

struct Case {
  const char16_t* text;
  std::vector<Lexed> tokens;
};

TEST(HerostatscanLexer, WordFamiliesAndNumbers) {
  // The table begin and end words carry the class ids from the character class table: fighter 0,
  // warlord 3, bishop 16, assasin 35. lvl_ is accepted only for 1 to 71 and attribute_ only for 1
  // to 100. Anything else becomes an IDENTIFIER: out-of-range numbers, a leading zero, trailing
  // characters, a different case. "007" lexes as three INTs 0, 0, 7. 4294967297 is 2^32 + 1 and
  // yields 1. "1.5e3" gives 1.5 followed by e3 as an IDENTIFIER.
  const Case cases[] = {
      {u"FFighter MDwarfFighter FDarkelfMagic", {{Token::SRC, 0, 0}, {Token::SRC, 17, 0}, {Token::SRC, 10, 0}}},
      {u"fighter_hp_table_begin warlord_mp_table_end bishop_hp_table_end assasin_mp_table_begin",
       {{Token::hp_table_begin, 0, 0}, {Token::mp_table_end, 3, 0}, {Token::hp_table_end, 16, 0},
        {Token::mp_table_begin, 35, 0}}},
      {u"lvl_1 lvl_71 attribute_1 attribute_100",
       {{Token::lvl, 1, 0}, {Token::lvl, 71, 0}, {Token::attr, 1, 0}, {Token::attr, 100, 0}}},
      {u"lvl_0 lvl_72 lvl_01 attribute_101 FFIGHTER nonex _a lvl_99999999999 attribute_1000 lvl_7x FFighterx",
       std::vector<Lexed>(11, {Token::IDENTIFIER, 0, 0})},
      {u"none sword etc", {{Token::INT, 0, 0}, {Token::INT, 1, 0}, {Token::INT, 7, 0}}},
      {u"007 -0 $15 4294967297", {{Token::INT, 0, 0}, {Token::INT, 0, 0}, {Token::INT, 7, 0}, {Token::INT, 0, 0},
                                  {Token::INT, 15, 0}, {Token::INT, 1, 0}}},
      {u"25% -5%", {{Token::INT_PERCENT, 25, 0}, {Token::INT_PERCENT, -5, 0}}},
      {u"1.5 1. --1.5 1.5e3", {{Token::DOUBLE, 0, 1.5}, {Token::DOUBLE, 0, 1.0}, {Token::DOUBLE, 0, 0.0},
                               {Token::DOUBLE, 0, 1.5}, {Token::IDENTIFIER, 0, 0}}},
      {u"_ & { } ; = [a\nb]",
       {{Token::YYUNDEF, 0, 0}, {Token::YYUNDEF, 0, 0}, {Token::LBRACE, 0, 0}, {Token::RBRACE, 0, 0},
        {Token::SEMICOLON, 0, 0}, {Token::EQUALS, 0, 0}, {Token::STRING, 0, 0}}},
      {u"sit rain penalty_start_karma level_attribute_bonus2_end",
       {{Token::sit, 0, 0}, {Token::rain, 0, 0}, {Token::penalty_start_karma, 0, 0},
        {Token::level_attribute_bonus2_end, 0, 0}}},
  };
  // The char16_t text is narrowed unit by unit to name the failing case in the message.
  for (const Case& c : cases) EXPECT_EQ(c.tokens, LexAll(c.text)) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
}

}  // namespace
