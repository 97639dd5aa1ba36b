// spawnscan's lexer built on a text: keywords matched wherever they start, the time units, the
// integers and the decimal token the grammar never takes.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "lexer_spawn.h"
#include "spawn_words.h"
#include "tests/support/lexer_test_support.h"

namespace {

using Token = spawnscan::CSpawnGrammar::token;

struct Lexed {
  int kind;
  int number;      // integers and time units only
  double decimal;  // decimals only
  bool operator==(const Lexed&) const = default;
};

std::vector<Lexed> LexAll(CScript& script) {
  CLexerForNPCSpawn lexer(script);
  return test_support::LexTokens<Token>(lexer, [](int kind, const TokenValue& value) {
    Lexed lexed{kind, 0, 0.0};
    if (kind == Token::INT || kind == Token::RESPAWNUNIT) lexed.number = value.number;
    if (kind == Token::DECIMAL) lexed.decimal = value.decimal;
    return lexed;
  });
}

struct LexCase {
  const char* name;
  std::u16string text;
  std::vector<Lexed> tokens;
};

void PrintTo(const LexCase& c, std::ostream* os) { *os << c.name; }

class SpawnLexer : public testing::TestWithParam<LexCase> {};

TEST_P(SpawnLexer, TokensFromACopyAndFromAStream) {
  const LexCase& c = GetParam();
  testing::internal::CaptureStdout();  // invalid characters are reported there
  test_support::ExpectSameTokensBothWays(LexAll, c.text, c.tokens);
  testing::internal::GetCapturedStdout();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpawnLexer,
    testing::Values(
        LexCase{"TimeUnits",
                u"respawn = 5 min respawn_rand = 1 sec 2 hour 3 day",
                {{Token::RESPAWN, 0, 0},
                 {Token::EQUALS, 0, 0},
                 {Token::INT, 5, 0},
                 {Token::RESPAWNUNIT, kUnitMin, 0},
                 {Token::RESPAWN_RAND, 0, 0},
                 {Token::EQUALS, 0, 0},
                 {Token::INT, 1, 0},
                 {Token::RESPAWNUNIT, kUnitSec, 0},
                 {Token::INT, 2, 0},
                 {Token::RESPAWNUNIT, kUnitHour, 0},
                 {Token::INT, 3, 0},
                 {Token::RESPAWNUNIT, kUnitDay, 0}}},
        // A keyword is matched even where letters follow it; the rest are invalid characters.
        LexCase{"KeywordsWithinWords",
                u"posx minutes ai_parametersai anytimes",
                {{Token::POS, 0, 0},
                 {Token::RESPAWNUNIT, kUnitMin, 0},
                 {Token::ai_parameters, 0, 0},
                 {Token::ai, 0, 0},
                 {Token::anytime, 0, 0}}},
        LexCase{"CaseMatters",
                u"WayPoints waypoints Privates",
                {{Token::way_points, 0, 0}, {Token::privates, 0, 0}}},
        LexCase{"IntegersClampedAndWithLeadingZeros",
                u"007 -0 2147483648 -99999999999",
                {{Token::INT, 7, 0},
                 {Token::INT, 0, 0},
                 {Token::INT, INT_MAX, 0},
                 {Token::INT, INT_MIN, 0}}},
        LexCase{
            "Decimals", u"1.5 -2.e3 ", {{Token::DECIMAL, 0, 1.5}, {Token::DECIMAL, 0, -2000.0}}},
        // The decimal needs one more unit after it: at the very end, 12.5 is 12. and then 5.
        LexCase{"DecimalAtTheEnd", u"12.5", {{Token::DECIMAL, 0, 12.0}, {Token::INT, 5, 0}}},
        LexCase{"BlockKeywords",
                u"territory_define_begin territory_begin npcmaker_end",
                {{Token::TERRITORY_DEFINE_BEGIN, 0, 0},
                 {Token::TERRITORY_BEGIN, 0, 0},
                 {Token::NPC_MAKER_END, 0, 0}}},
        LexCase{
            "BracketWithoutItsClose", u"[a ; 1", {{Token::YYUNDEF, 0, 0}, {Token::SEMICOLON, 0, 0}, {Token::INT, 1, 0}}}));

}  // namespace
