/*
 * Checks FormatWide, which formats a char16_t format string with printf-style conversions into a
 * WideString, and AppendFormat, which adds the same output to the end of an existing string. Each
 * test builds a list of FormatCase records, each pairing a result formatted when the list is built
 * with the text it must equal, and CheckAll compares them one by one. Text conversions follow the
 * Windows wide meaning: %s and %c take wide arguments, while %S, %C, %hs and %hc take narrow ones.
 * Numbers follow C.
 */
#include "platform/wide_format.h"

#include <gtest/gtest.h>

#include <string>

using platform::FormatWide;

namespace {

// One check: what labels a failure, got is the result already formatted, and expected is the text
// it must equal.
struct FormatCase {
  const char* what;
  WideString got;
  WideString expected;
};

// EXPECT_EQ rather than ASSERT keeps going after a mismatch, so every failing case in a list is
// reported under its own label.
void CheckAll(const std::initializer_list<FormatCase>& cases) {
  for (const FormatCase& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

// %hc keeps only the low byte of its argument: 0x141 becomes 0x41, which is A.
TEST(WideFormat, TextConversionsHaveTheWindowsMeaning) {
  // 0xD800 is a high surrogate with no low one after it, and the case expects FormatWide to copy
  // it unchanged.
  const char16_t lone[] = {0xD800, u'x', 0};
  CheckAll({
      {"%s takes a wide string", FormatWide(u"[%s]", u"abc"), u"[abc]"},
      {"%s keeps any unit", FormatWide(u"%s", lone), WideString(lone)},
      {"%5s pads on the left", FormatWide(u"[%5s]", u"ab"), u"[   ab]"},
      {"%-5s pads on the right", FormatWide(u"[%-5s]", u"ab"), u"[ab   ]"},
      {"%.2s cuts", FormatWide(u"[%.2s]", u"abcd"), u"[ab]"},
      {"%s shorter than nothing", FormatWide(u"[%1s]", u"abc"), u"[abc]"},
      {"%s of null", FormatWide(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)"},
      {"%ls and %ws are wide too", FormatWide(u"%ls%ws", u"a", u"b"), u"ab"},
      {"%S takes a narrow string", FormatWide(u"[%S]", "nar"), u"[nar]"},
      {"%hs takes a narrow string", FormatWide(u"[%4hs]", "ab"), u"[  ab]"},
      {"%c takes a unit", FormatWide(u"[%c]", 0xAC00), u"[\uAC00]"},
      {"%3c pads", FormatWide(u"[%3c]", u'x'), u"[  x]"},
      {"%-3c pads right", FormatWide(u"[%-3c]", u'x'), u"[x  ]"},
      {"%C takes a narrow char", FormatWide(u"[%C]", 'n'), u"[n]"},
      {"%hc takes a narrow char", FormatWide(u"[%hc]", 0x141), u"[A]"},
  });
}

// The short forms wrap as C's casts do: 70000 - 65536 = 4464 for %hd, and 300 - 256 = 44 for %hhd.
// 2.675 has no exact double and the nearest one lies just below it, so %.2f gives 2.67.
TEST(WideFormat, NumbersAsInC) {
  CheckAll({
      {"%d", FormatWide(u"%d", -42), u"-42"},
      {"%5d", FormatWide(u"[%5d]", 42), u"[   42]"},
      {"%-5d", FormatWide(u"[%-5d]", 42), u"[42   ]"},
      {"%05d", FormatWide(u"%05d", -42), u"-0042"},
      {"%+d", FormatWide(u"%+d", 42), u"+42"},
      {"%*d takes the width", FormatWide(u"[%*d]", 4, 7), u"[   7]"},
      {"%*d with a negative width aligns left", FormatWide(u"[%*d]", -4, 7), u"[7   ]"},
      {"%.3d", FormatWide(u"%.3d", 7), u"007"},
      {"%u of -1", FormatWide(u"%u", -1), u"4294967295"},
      {"%x %X", FormatWide(u"%x %X", 255, 255), u"ff FF"},
      {"%#x", FormatWide(u"%#x", 255), u"0xff"},
      {"%hd wraps", FormatWide(u"%hd", 70000), u"4464"},
      {"%hhd wraps", FormatWide(u"%hhd", 300), u"44"},
      {"%lld", FormatWide(u"%lld", -9000000000LL), u"-9000000000"},
      {"%I64d", FormatWide(u"%I64d", 9000000000LL), u"9000000000"},
      {"%I32d", FormatWide(u"%I32d", -3), u"-3"},
      {"%zu", FormatWide(u"%zu", size_t{12}), u"12"},
      {"%f", FormatWide(u"%f", 1.5), u"1.500000"},
      {"%.2f rounds", FormatWide(u"%.2f", 2.675), u"2.67"},
      {"%8.3f", FormatWide(u"[%8.3f]", -3.14159), u"[  -3.142]"},
      {"%e", FormatWide(u"%e", 12345.678), u"1.234568e+04"},
      {"%g", FormatWide(u"%g", 0.0001), u"0.0001"},
  });
}

// A conversion letter FormatWide does not know is written out together with its percent sign, and
// a percent sign with nothing after it yields nothing.
TEST(WideFormat, LiteralTextAndOddSpecs) {
  CheckAll({
      {"%% is a percent sign", FormatWide(u"100%%"), u"100%"},
      {"units beyond ASCII are copied", FormatWide(u"\uAC00[%d]\uD7A3", 1), u"\uAC00[1]\uD7A3"},
      {"an unknown conversion is copied", FormatWide(u"%k%d", 5), u"%k5"},
      {"a lone % at the end is dropped", FormatWide(u"abc%"), u"abc"},
      {"a line of a name table", FormatWide(u"[%s]\t=\t%d\r\n", u"sword", 1001),
       u"[sword]\t=\t1001\r\n"},
  });
}

// Output far longer than any fixed buffer must come out whole.
TEST(WideFormat, LongOutputHasNoLimit) {
  WideString longText(10000, u'a');
  EXPECT_EQ(FormatWide(u"<%s>", longText.c_str()), u"<" + longText + u">");
  WideString padded = FormatWide(u"%0300d", 5);
  EXPECT_EQ(padded.size(), 300u);
  EXPECT_EQ(padded.back(), u'5');
  EXPECT_EQ(padded.front(), u'0');
  // 1e300 printed with %f has 301 integer digits, then a point and six decimals, so 301 + 7 units.
  EXPECT_EQ(FormatWide(u"%f", 1e300).size(), 301u + 7u);
}

// AppendFormat keeps the existing a and writes 1 and b after it.
TEST(WideFormat, AppendFormatAddsToWhatIsThere) {
  WideString out = u"a";
  platform::AppendFormat(out, u"%d%s", 1, u"b");
  EXPECT_EQ(out, u"a1b");
}

}  // namespace
