#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ConsoleEncoding, Utf8OfUnits) {
  struct Case {
    const char* what;
    WideString units;
    std::string bytes;
  };
  const Case cases[] = {
      {"ASCII", u"abc", "abc"},
      {"two bytes", u"\u00E9", "\xC3\xA9"},
      {"three bytes", u"\uAC00", "\xEA\xB0\x80"},
      {"the last unit", u"\uFFFF", "\xEF\xBF\xBF"},
      {"a surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"a lone high surrogate at the end", WideString(1, char16_t(0xD800)), "\xEF\xBF\xBD"},
      {"a lone low surrogate", WideString{u'a', char16_t(0xDC00), u'b'},
       "a\xEF\xBF\xBD"
       "b"},
      {"a high surrogate before a non-surrogate", WideString{char16_t(0xDBFF), u'A'},
       "\xEF\xBF\xBD"
       "A"},
      {"two high surrogates", WideString{char16_t(0xD800), char16_t(0xD800)},
       "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a NUL unit", WideString(u"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    std::string out = "x";
    platform::AppendUtf8(out, c.units.data(), c.units.size());
    EXPECT_EQ(out, "x" + c.bytes) << c.what;
  }
}

TEST(ConsoleOutput, WideAndNarrowPrintingReachStandardOutput) {
  const char16_t lone[] = {u'[', 0xDC00, u']', 0};
  testing::internal::CaptureStdout();
  platform::PrintWide(platform::Stream::kOut, u"%s|%d|%c\n", lone, 7, 0xAC00);
  std::string longText(1000, 'n');
  platform::PrintNarrow(platform::Stream::kOut, "%s-%d\n", longText.c_str(), 3);
  platform::FlushConsole();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[\xEF\xBF\xBD]|7|\xEA\xB0\x80\n" + longText + "-3\n");
}

TEST(ConsoleOutput, StandardErrorGetsItsOwnText) {
  testing::internal::CaptureStderr();
  platform::WriteNarrow(platform::Stream::kErr, "syntax error\n", 13);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "syntax error\n");
}

}  // namespace
