// The character class table both class-aware lexers take their words from, and the keyword
// table they look words up in.
#include <gtest/gtest.h>

#include <string>

#include "frame/character_classes.h"
#include "frame/keyword_table.h"

namespace {

// The table holds 58 classes, 27 of them flagged hasInclude. The id that FindCharacterClass
// returns is also the class's index in that table: the loop below relies on this when it reads
// classes[id].
TEST(CharacterClasses, IdsAndIncludeWords) {
  std::span<const CCharacterClass> classes = CharacterClasses();
  ASSERT_EQ(58u, classes.size());
  int includable = 0;
  for (const CCharacterClass& c : classes) includable += c.hasInclude ? 1 : 0;
  EXPECT_EQ(27, includable);
  struct Expected {
    std::u16string_view name;
    int id;
    bool hasInclude;
  };
  for (const Expected& e : {Expected{u"fighter", 0, true}, Expected{u"warlord", 3, false},
                            Expected{u"bishop", 16, false}, Expected{u"oracle", 29, true},
                            Expected{u"assasin", 35, true}, Expected{u"shillien_oracle", 42, true},
                            Expected{u"dwarven_fighter", 53, true}, Expected{u"warsmith", 57, false}}) {
    EXPECT_EQ(e.id, FindCharacterClass(e.name));
    EXPECT_EQ(e.hasInclude, classes[static_cast<size_t>(e.id)].hasInclude);
  }
  EXPECT_EQ(-1, FindCharacterClass(u"assassin"));
}

// Words lvl_1 to lvl_500 are added with token 7 and value n. Adding lvl_3 again with token 9 does
// not replace the first entry: Find still returns token 7, value 3.
TEST(KeywordTable, ExactWordsOnlyAndTheFirstEntryWins) {
  CKeywordTable words;
  for (int n = 1; n <= 500; ++n) {
    std::u16string word = u"lvl_";
    // std::to_string gives ASCII digits, and each is widened to a char16_t; for example 42 becomes
    // u"lvl_42".
    for (char c : std::to_string(n)) word.push_back(static_cast<char16_t>(c));
    words.Add(word, 7, n);
  }
  words.Add(u"lvl_3", 9, 0);
  ASSERT_NE(nullptr, words.Find(u"lvl_3"));
  EXPECT_EQ(7, words.Find(u"lvl_3")->token);
  EXPECT_EQ(3, words.Find(u"lvl_3")->value);
  EXPECT_EQ(500, words.Find(u"lvl_500")->value);
  // Only whole, exact words match. Numbers never added, a different case, a trailing character,
  // the bare prefix and the empty word all give nullptr.
  for (std::u16string_view other : {u"lvl_0", u"lvl_501", u"LVL_3", u"lvl_3x", u"lvl_", u""})
    EXPECT_EQ(nullptr, words.Find(other)) << std::string(other.begin(), other.end());
}

}  // namespace
