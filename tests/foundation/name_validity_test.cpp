/*
 * Tests the two name checks. IsValidNameA takes bytes where each Hangul syllable is two bytes of
 * KS X 1001, B0 A1 to C8 FE, and accepts ASCII letters, digits and those syllables over 2 to 24
 * bytes. IsValidNameW takes UTF-16 and accepts ASCII letters, digits and U+AC00 to U+D7A3 at any
 * length, including none. Both reject a null pointer, and the cases sit just inside and just
 * outside each range.
 */
#include "foundation/name_validity.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/wide_string.h"

namespace {

// Hangul syllables of KS X 1001: B0 A1 is the first, C8 FE the last.
const std::string kGa = "\xB0\xA1";
const std::string kLast = "\xC8\xFE";

// The limit counts bytes, not characters: twelve syllables are 24 bytes and pass, and one more
// letter makes 25 and fails. "ab\xB0" ends in a first byte with no second, so it fails.
TEST(IsValidNameA, LettersDigitsAndHangulOfTwoToTwentyFourBytes) {
  std::string twelveSyllables;
  for (int i = 0; i < 12; ++i) twelveSyllables += kGa;
  struct Case {
    std::string name;
    bool valid;
    const char* what;
  };
  // Each two-byte case adds "a" so the name passes the length rule and only the pair itself
  // decides. A1 A1 and CA A1 are the symbol and Hanja cases.
  const Case cases[] = {
      {"ab", true, "two letters"},
      {"Az09", true, "letters and digits"},
      {"a", false, "a single letter"},
      {"", false, "the empty name"},
      {std::string(24, 'a'), true, "24 bytes"},
      {std::string(25, 'a'), false, "25 bytes"},
      {twelveSyllables, true, "12 syllables"},
      {twelveSyllables + "a", false, "25 bytes with syllables"},
      {kGa, true, "the first syllable"},
      {kLast, true, "the last syllable"},
      {"a" + kGa + "9", true, "mixed"},
      {"ab\xB0", false, "ends in the first byte of a character"},
      {"\xB0\xA0"
       "a",
       false, "second byte below A1"},
      {"\xC8\xFF"
       "a",
       false, "second byte above FE"},
      {"\xA1\xA1"
       "a",
       false, "a symbol of the code page"},
      {"\xCA\xA1"
       "a",
       false, "a Hanja"},
      {"\xAF\xFE"
       "a",
       false, "just before the syllables"},
      {"\xC9\xA1"
       "a",
       false, "just after the syllables"},
      {"a b", false, "a blank"},
      {"a_b", false, "an underscore"},
      {"a.b", false, "a full stop"},
      {"a-b", false, "a hyphen"},
      {"ab\x7F", false, "a control byte"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidNameA(c.name.c_str()), c.valid) << c.what;
  // A null pointer is refused rather than read.
  EXPECT_FALSE(IsValidNameA(nullptr));
}

// Unlike IsValidNameA, the empty name and a single letter pass here, and 200 letters have no
// length limit to fail.
TEST(IsValidNameW, LettersDigitsAndHangulSyllables) {
  struct Case {
    WideString name;
    bool valid;
    const char* what;
  };
  const Case cases[] = {
      {u"", true, "the empty name"},
      {u"a", true, "one letter"},
      {u"Az09", true, "letters and digits"},
      {u"\uAC00\uD7A3", true, "the first and last syllables"},
      {WideString(200, u'a'), true, "no length limit"},
      {u"\uABFF", false, "just before the syllables"},
      {u"\uD7A4", false, "just after the syllables"},
      {u"\u3131", false, "a Hangul letter, no syllable"},
      {u"\u00E9", false, "a letter beyond ASCII"},
      {u"a b", false, "a blank"},
      {u"a_b", false, "an underscore"},
      {u"a!", false, "punctuation"},
      {u"\uFF21", false, "a full-width letter"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidNameW(c.name.c_str()), c.valid) << c.what;
  // Null is refused here too.
  EXPECT_FALSE(IsValidNameW(nullptr));
}

}  // namespace
