/*
 * Tests the platform's Windows-style conversions between UTF-16 and the narrow character set,
 * which AnsiCharset picks from the locale variables. Each test sets LC_ALL, LC_CTYPE and LANG
 * through Locale for the scope of a case. ToNarrow and ToWide use the usual two calls: one with no
 * buffer to learn the size, then one to fill a buffer of exactly that size. The tests cover the
 * choice of character set, UTF-8 conversion with its replacement characters, NUL-terminated
 * sources and too-small buffers, the arguments that are refused, and conversion through iconv for
 * other sets, skipped when iconv cannot open them.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

#include "platform/wide_string.h"
#include "tests/support/scratch_dir.h"

namespace {

using test_support::ScopedEnv;

// Sets the three locale variables for the life of the object.
class Locale {
 public:
  Locale(std::optional<std::string> all, std::optional<std::string> ctype,
         std::optional<std::string> lang)
      : all_("LC_ALL", all), ctype_("LC_CTYPE", ctype), lang_("LANG", lang) {}

 private:
  ScopedEnv all_, ctype_, lang_;
};

// By POSIX, iconv_open returns (iconv_t)-1 when it cannot convert between the two sets. The handle
// is closed at once, since only that answer is needed.
bool CanConvert(const char* charset) {
  iconv_t handle = ::iconv_open(charset, "UTF-16LE");
  if (handle == reinterpret_cast<iconv_t>(-1)) return false;
  ::iconv_close(handle);
  return true;
}

std::string ToNarrow(const WideString& text) {
  int size = platform::WideCharToMultiByte(text.data(), static_cast<int>(text.size()), nullptr, 0);
  // The buffer is prefilled with '#', so a size that is too large shows up as leftover '#' bytes.
  // The source length is explicit, so no NUL is added or counted.
  std::string out(static_cast<size_t>(size), '#');
  EXPECT_EQ(
      platform::WideCharToMultiByte(text.data(), static_cast<int>(text.size()), out.data(), size),
      size);
  return out;
}

WideString ToWide(const std::string& text) {
  int size = platform::MultiByteToWideChar(text.data(), static_cast<int>(text.size()), nullptr, 0);
  WideString out(static_cast<size_t>(size), u'#');
  EXPECT_EQ(
      platform::MultiByteToWideChar(text.data(), static_cast<int>(text.size()), out.data(), size),
      size);
  return out;
}

// The cases show the precedence: LC_ALL, then LC_CTYPE, then LANG, with empty values skipped. The
// set is the part after '.' up to any '@', so de_DE.ISO-8859-1@euro gives ISO-8859-1. A value with
// no set, C, or POSIX gives UTF-8, and utf8 is reported as UTF-8.
TEST(AnsiCharset, ComesFromTheLocaleVariables) {
  struct Case {
    std::optional<std::string> all, ctype, lang;
    const char* charset;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, "UTF-8"},
      {std::nullopt, std::nullopt, "C", "UTF-8"},
      {std::nullopt, std::nullopt, "POSIX", "UTF-8"},
      {std::nullopt, std::nullopt, "C.UTF-8", "UTF-8"},
      {std::nullopt, std::nullopt, "en_US.utf8", "UTF-8"},
      {std::nullopt, std::nullopt, "ko_KR", "UTF-8"},
      {std::nullopt, std::nullopt, "ko_KR.EUC-KR", "EUC-KR"},
      {std::nullopt, std::nullopt, "de_DE.ISO-8859-1@euro", "ISO-8859-1"},
      {std::nullopt, "ko_KR.EUC-KR", "en_US.UTF-8", "EUC-KR"},
      {"C", "ko_KR.EUC-KR", "ko_KR.EUC-KR", "UTF-8"},
      {"", "", "ko_KR.CP949", "CP949"},  // empty variables count as unset
  };
  for (const Case& c : cases) {
    Locale locale(c.all, c.ctype, c.lang);
    // The LANG value, or "-", names the failing case in the message.
    EXPECT_EQ(platform::AnsiCharset(), c.charset) << c.lang.value_or("-");
  }
}

TEST(CodePageUtf8, WideToNarrow) {
  Locale locale(std::nullopt, std::nullopt, "C.UTF-8");
  struct Case {
    const char* what;
    WideString wide;
    std::string narrow;
  };
  // A lone surrogate becomes U+FFFD, i.e. EF BF BD. A NUL is converted like any unit, because the
  // length is given.
  const Case cases[] = {
      {"ASCII", u"abc", "abc"},
      {"Hangul", u"\uAC00\uD7A3", "\xEA\xB0\x80\xED\x9E\xA3"},
      {"a surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"a lone surrogate", WideString{u'a', char16_t(0xD800)}, "a\xEF\xBF\xBD"},
      {"a NUL inside a counted text", WideString(u"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(ToNarrow(c.wide), c.narrow) << c.what;
}

TEST(CodePageUtf8, NarrowToWide) {
  // With no variable set, the UTF-8 conversion is used, as the first AnsiCharset case shows.
  Locale locale(std::nullopt, std::nullopt, std::nullopt);
  const WideString bad(1, char16_t(0xFFFD));
  struct Case {
    const char* what;
    std::string narrow;
    WideString wide;
  };
  // The number of U+FFFD units differs by case. A valid but cut prefix such as EA B0 gives one for
  // the whole prefix. Overlong forms, encoded surrogates and values above U+10FFFF give one per
  // byte: two for C0 80, three for ED A0 80, four for F4 90 80 80.
  const Case cases[] = {
      {"ASCII", "abc", u"abc"},
      {"Hangul", "\xEA\xB0\x80", u"\uAC00"},
      {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"a byte that starts nothing",
       "a\xFF"
       "b",
       u"a" + bad + u"b"},
      {"a cut sequence", "\xEA\xB0", bad},
      {"a cut sequence before ASCII",
       "\xEA\xB0"
       "a",
       bad + u"a"},
      {"an overlong form", "\xC0\x80", bad + bad},
      {"an encoded surrogate", "\xED\xA0\x80", bad + bad + bad},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", bad + bad + bad + bad},
  };
  for (const Case& c : cases) EXPECT_EQ(ToWide(c.narrow), c.wide) << c.what;
}

TEST(CodePageUtf8, TerminatedSourceAndBoundedDestination) {
  Locale locale(std::nullopt, std::nullopt, std::nullopt);
  // -1: the source ends at its NUL, which is converted and counted.
  EXPECT_EQ(platform::WideCharToMultiByte(u"\uAC00a", -1, nullptr, 0), 5);
  EXPECT_EQ(platform::MultiByteToWideChar("\xEA\xB0\x80"
                                          "a",
                                          -1, nullptr, 0),
            3);

  char narrow[8];
  std::fill(std::begin(narrow), std::end(narrow), '#');
  // The 7 bytes needed fit in 8, so the call returns 7 and byte 7 keeps its '#'.
  EXPECT_EQ(platform::WideCharToMultiByte(u"\uAC00\uAC00", -1, narrow, 8), 7);
  EXPECT_EQ(std::string(narrow, 7), "\xEA\xB0\x80\xEA\xB0\x80" + std::string(1, '\0'));
  EXPECT_EQ(narrow[7], '#');

  // Too small: 0, the whole characters that fit, then NUL to the end.
  std::fill(std::begin(narrow), std::end(narrow), '#');
  // Only 5 bytes are allowed. The first character takes 3, the second needs 3 but only 2 remain,
  // so those 2 become NUL. The call returns 0, and byte 5 keeps its '#'.
  EXPECT_EQ(platform::WideCharToMultiByte(u"\uAC00\uAC00", -1, narrow, 5), 0);
  EXPECT_EQ(std::string(narrow, 6), "\xEA\xB0\x80" + std::string(2, '\0') + "#");

  char16_t wide[4] = {u'#', u'#', u'#', u'#'};
  // 'a' takes the first unit. The emoji needs a pair of units but only one remains, so that unit
  // becomes NUL, the call returns 0, and units 2 and 3 keep their '#'.
  EXPECT_EQ(platform::MultiByteToWideChar("a\xF0\x9F\x98\x80", -1, wide, 2), 0);
  EXPECT_EQ(WideString(wide, 4), WideString(u"a\0##", 4));  // the pair does not fit whole
}

// Each of these calls returns 0: a null source, a length of 0 or below -1, a null destination with
// a nonzero size, and a negative destination size.
TEST(CodePageUtf8, RefusesWhatWindowsRefuses) {
  char narrow[4];
  char16_t wide[4];
  EXPECT_EQ(platform::WideCharToMultiByte(nullptr, -1, narrow, 4), 0);
  EXPECT_EQ(platform::WideCharToMultiByte(u"a", 0, narrow, 4), 0);
  EXPECT_EQ(platform::WideCharToMultiByte(u"a", -2, narrow, 4), 0);
  EXPECT_EQ(platform::WideCharToMultiByte(u"a", -1, nullptr, 4), 0);
  EXPECT_EQ(platform::MultiByteToWideChar(nullptr, -1, wide, 4), 0);
  EXPECT_EQ(platform::MultiByteToWideChar("a", 1, wide, -1), 0);
}

TEST(CodePageCharset, ConvertsThroughTheLocaleCharacterSet) {
  if (!CanConvert("EUC-KR") || !CanConvert("ISO-8859-1")) GTEST_SKIP() << "no iconv modules";
  {
    Locale locale(std::nullopt, std::nullopt, "ko_KR.EUC-KR");
    EXPECT_EQ(ToNarrow(u"a\uAC00"), "a\xB0\xA1");
    EXPECT_EQ(ToWide("a\xB0\xA1"), u"a\uAC00");
    // U+1F600 is not in EUC-KR, so the whole pair becomes one '?', as does the lone low surrogate
    // below.
    EXPECT_EQ(ToNarrow(u"\U0001F600"), "?");  // what the code page lacks
    EXPECT_EQ(ToNarrow(WideString(1, char16_t(0xDC00))), "?");
    EXPECT_EQ(ToWide("\xB0"), WideString(1, char16_t(0xFFFD)));  // cut at the end
    // The size counts 2 bytes per Hangul character plus the NUL: 2 + 2 + 1 = 5.
    EXPECT_EQ(platform::WideCharToMultiByte(u"\uAC00\uAC00", -1, nullptr, 0), 5);
    char narrow[4] = {'#', '#', '#', '#'};
    // Only 3 bytes are allowed. The first character's 2 bytes fit, the second's do not, so the
    // third byte becomes NUL, the call returns 0, and byte 3 keeps its '#'.
    EXPECT_EQ(platform::WideCharToMultiByte(u"\uAC00\uAC00", -1, narrow, 3), 0);
    EXPECT_EQ(std::string(narrow, 4), "\xB0\xA1" + std::string(1, '\0') + "#");
  }
  {
    Locale locale(std::nullopt, std::nullopt, "de_DE.ISO-8859-1");
    // é is E9 in ISO-8859-1, while U+AC00 has no byte there and becomes '?'. Going the other way,
    // every byte maps to the code point of the same value.
    EXPECT_EQ(ToNarrow(u"\u00E9\uAC00"), "\xE9?");
    EXPECT_EQ(ToWide("\xE9\xFF"), u"\u00E9\u00FF");
  }
  {
    Locale locale(std::nullopt, std::nullopt, "xx_XX.NO-SUCH-SET");  // taken as UTF-8
    EXPECT_EQ(ToNarrow(u"\uAC00"), "\xEA\xB0\x80");
  }
}

}  // namespace
