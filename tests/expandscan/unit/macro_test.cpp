// The macro expansion on its own: where parameters are put in, with letters of every script.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "letters.h"
#include "macro.h"

namespace {

// Each letter here is a single UTF-16 unit from a different script: Latin, accented Latin,
// Cyrillic, Greek, Hebrew, CJK, a Hangul jamo, a Hangul syllable and a half-width katakana.
// IsLetterUnit judges one unit at a time.
TEST(ExpandscanLetters, LettersOfEveryScriptAndNothingElse) {
  for (char16_t letter : std::u16string_view(u"aZéжΩא中ㄱ가ｶ"))
    EXPECT_TRUE(IsLetterUnit(letter)) << int(letter);
  // The length 10 is given outright because the literal ends in a NUL unit, which a view built
  // from the bare literal would stop before. The others are a digit, underscore, blank, hyphen,
  // middle dot, full-width digit, Arabic-Indic digit, ideographic space and U+FFFF.
  for (char16_t other : std::u16string_view(u"0_ -·１٣\u3000\uFFFF\u0000", 10))
    EXPECT_FALSE(IsLetterUnit(other)) << int(other);
  // Half a character is no letter.
  EXPECT_FALSE(IsLetterUnit(0xD800));
  // 0xD800 and 0xDC00 are the lowest high and low surrogates.
  EXPECT_FALSE(IsLetterUnit(0xDC00));
}

// One row of the parameterised suite: params and body build the CMacro, args go to Expand by
// position, and expected is what Expand must append.
struct Expansion {
  const char* name;
  std::vector<WideString> params;
  WideString body;
  std::vector<std::u16string_view> args;
  WideString expected;
};

// gtest calls PrintTo to name a failing parameter, so only the case name is printed, not the wide
// strings.
void PrintTo(const Expansion& e, std::ostream* os) { *os << e.name; }

class ExpandscanExpansion : public testing::TestWithParam<Expansion> {};

TEST_P(ExpandscanExpansion, PutsArgumentsIn) {
  const Expansion& e = GetParam();
  // The macro's own name plays no part in the expansion tested here.
  CMacro macro(u"m", e.params, e.body);
  WideString result = u"<";  // appended to, never replaced
  // Argument i stands in for parameter i.
  macro.Expand(e.args, result);
  EXPECT_EQ(u"<" + e.expected, result);
}

// Traced, "ManyParameters" body "p10 p1 p pp": in "p10", p1 comes before p10 in the list and
// matches, and the digit 0 after it is no letter, so the result is A0. In "p1", p1 is found and
// replaced with A. In "p", the name at index 9 matches, giving J. In "pp", p is followed by the
// letter p, so it stays. A name at a letter boundary is left as text, which is why "abab" keeps
// both halves.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ExpandscanExpansion,
    testing::Values(
        Expansion{"EmptyBody", {u"a"}, u"", {u"X"}, u""},
        Expansion{"NoParameters", {}, u"a b", {}, u"a b"},
        Expansion{"LetterOnEitherSide", {u"a"}, u"ax xa a1 x_a a", {u"X"}, u"ax xa X1 x_X X"},
        Expansion{"LettersOutsideAscii", {u"a"}, u"éa aé 中a aж a", {u"X"}, u"éa aé 中a aж X"},
        Expansion{"FirstInListWinsATie", {u"a", u"ab"}, u"ab ab", {u"X", u"Y"}, u"ab ab"},
        Expansion{"LongerNameFirstInList", {u"ab", u"a"}, u"ab a", {u"X", u"Y"}, u"X Y"},
        Expansion{"AfterAnArgumentNoLetterStandsBefore", {u"a", u"_b"}, u"a_b", {u"X", u"Y"}, u"XY"},
        Expansion{"NameLeftAsItStandsCountsAsText", {u"ab"}, u"abab", {u"X"}, u"abab"},
        Expansion{"RepeatedNameTakesTheFirstArgument", {u"a", u"a"}, u"a", {u"X", u"Y"}, u"X"},
        Expansion{"ArgumentsNotScannedAgain", {u"a", u"b"}, u"a+b", {u"b", u"a"}, u"b+a"},
        Expansion{"EmptyArgument", {u"a"}, u"<a>", {u""}, u"<>"},
        // More names than are compared one by one: the first in the list still wins a tie.
        Expansion{"ManyParameters",
                  {u"p1", u"p2", u"p3", u"p4", u"p5", u"p6", u"p7", u"p8", u"p9", u"p", u"p10"},
                  u"p10 p1 p pp",
                  {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I", u"J", u"K"},
                  u"A0 A J pp"}));

// A second AddMacro under the same name replaces the entry rather than adding one, so Size stays
// 1. The second entry brings its own body and its one parameter.
TEST(ExpandscanMacroTable, LaterDefinitionReplacesEarlierAndCaseCounts) {
  CMacroTable table;
  table.AddMacro(u"M", std::vector<WideString>{}, u"first");
  table.AddMacro(u"M", std::vector<WideString>{u"a"}, u"second");
  // ASSERT ends the test here if the lookup failed, before the dereferences below.
  ASSERT_NE(table.FindMacro(u"M"), nullptr);
  EXPECT_EQ(table.FindMacro(u"M")->body, u"second");
  EXPECT_EQ(table.FindMacro(u"M")->GetParamCount(), 1);
  EXPECT_EQ(table.FindMacro(u"m"), nullptr);
  EXPECT_EQ(table.Size(), 1u);
}

}  // namespace
