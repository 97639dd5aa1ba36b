// Word lookup by field: case rules, the first row of a repeated word, unknown fields and words.
#include <gtest/gtest.h>

#include <vector>

#include "frame/word_table.h"

namespace {

const WordRow kRows[] = {
    {1, u"fighter", 0}, {1, u"Mage", 1}, {1, u"fighter", 9}, {2, u"fighter", 5}, {5000, u"far", 7},
};

TEST(WordTable, Lookups) {
  CWordTable ignored(kRows);
  CWordTable exact(kRows, CWordTable::LetterCase::kExact);
  struct Case {
    int field;
    std::u16string_view word;
    int ignoringCase;
    int exactCase;
  };
  const std::vector<Case> cases = {
      {1, u"fighter", 0, 0},        // the first of two rows counts
      {1, u"FIGHTER", 0, -1},       {1, u"mage", 1, -1},       {1, u"Mage", 1, 1},
      {2, u"fighter", 5, 5},        {3, u"fighter", -1, -1},   {1, u"figh", -1, -1},
      {5000, u"FAR", 7, -1},        {-1, u"far", -1, -1},      {1, u"", -1, -1},
      {1, u"fighter\u00C0", -1, -1},  // only ASCII letters fold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " " << c.word.size());
    EXPECT_EQ(c.ignoringCase, ignored.Find(c.field, c.word));
    EXPECT_EQ(c.exactCase, exact.Find(c.field, c.word));
  }
  EXPECT_EQ(-1, ignored.Find(1, std::u16string(300, u'a'))) << "a word longer than any";
}

}  // namespace
