#include "platform/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/utf8_writer.h"
#include "platform/wide_format.h"
#include "tests/support/scratch_dir.h"

namespace {

using test_support::ScratchDir;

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
      // ASCII is taken four units at a time: other units at each place of a four, and a run
      // whose length is no multiple of four.
      {"ASCII runs", u"abcdefghijklm", "abcdefghijklm"},
      {"U+0080 first of four", u"\u0080bcdefgh", "\xC2\x80"
                                                  "bcdefgh"},
      {"two bytes second of four", u"a\u00E9cdefgh", "a\xC3\xA9"
                                                     "cdefgh"},
      {"three bytes last of four", u"abc\uAC00efgh", "abc\xEA\xB0\x80"
                                                     "efgh"},
      {"a pair across two fours", u"abc\U0001F600fgh", "abc\xF0\x9F\x98\x80"
                                                       "fgh"},
      {"a NUL unit in a four", WideString(u"abcd\0fghij", 10), std::string("abcd\0fghij", 10)},
  };
  for (const Case& c : cases) {
    std::string out = "x";
    platform::AppendUtf8(out, c.units.data(), c.units.size());
    EXPECT_EQ(out, "x" + c.bytes) << c.what;
  }
}

// Texts far longer than the encoder's buffer, given whole and in pieces of every small length
// (pairs split between pieces among them): each kind of character and runs of ASCII of every
// length meet the buffer's edge.
TEST(ConsoleEncoding, LongTextsWholeAndInPieces) {
  struct Kind {
    WideString units;
    std::string bytes;
  };
  const Kind others[] = {{u"\u00E9", "\xC3\xA9"}, {u"\uAC00", "\xEA\xB0\x80"},
                         {u"\U0001F600", "\xF0\x9F\x98\x80"}};
  WideString text;
  std::string expected;
  for (int i = 0; i < 2000; ++i) {
    text.append(static_cast<size_t>(i % 11), u'a');
    expected.append(static_cast<size_t>(i % 11), 'a');
    text += others[i % 3].units;
    expected += others[i % 3].bytes;
  }
  for (size_t piece = 1; piece < 10; ++piece) {
    std::string out = "x";
    platform::CUtf8Writer utf8(out);
    for (size_t at = 0; at < text.size(); at += piece)
      utf8.Append(text.data() + at, std::min(piece, text.size() - at));
    utf8.Finish();
    EXPECT_EQ("x" + expected, out) << "pieces of " << piece;
  }
  std::string whole;
  platform::AppendUtf8(whole, text.data(), text.size());
  EXPECT_EQ(expected, whole);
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

// The printers' line formatted straight to UTF-8 must print what formatting to wide text,
// printing that with "%s" and encoding it would have printed.
std::string Utf8Line(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::string line = "<";
  size_t units;
  {
    platform::CUtf8Writer utf8(line, platform::CUtf8Writer::Nul::kEndsText);
    platform::FormatUtf8V(utf8, format, args);
    utf8.Finish();
    units = utf8.UnitCount();
  }
  va_end(args);
  return units == 0 ? "(nothing)" : line + ">";
}

std::string WideThenUtf8(const WideString& text) {
  if (text.empty()) return "(nothing)";
  WideString cut = text.substr(0, text.find(u'\0'));
  std::string line = "<";
  platform::AppendUtf8(line, cut.data(), cut.size());
  return line + ">";
}

// Where a NUL unit ends the text, it ends it wherever it stands in a run of ASCII.
TEST(ConsoleEncoding, ANulUnitEndsTheTextInARun) {
  for (size_t at = 0; at < 9; ++at) {
    WideString units(u"abcdefghi");
    units[at] = u'\0';
    std::string out;
    platform::CUtf8Writer utf8(out, platform::CUtf8Writer::Nul::kEndsText);
    utf8.Append(units.data(), units.size());
    utf8.Append(u"jk", 2);
    utf8.Finish();
    EXPECT_EQ(std::string("abcdefghi").substr(0, at), out) << "NUL at " << at;
    EXPECT_EQ(11u, utf8.UnitCount());
  }
}

TEST(ConsoleEncoding, FormattedStraightToUtf8AsThroughWideText) {
  const char16_t high[] = {0xD83D, 0};
  const char16_t low[] = {0xDE00, 0};
  const char16_t withNul[] = {u'a', 0xD800, 0, u'b', 0};
  // The text of a format is copied as it is scanned: units beyond ASCII in it, a pair whose
  // high half an argument ended with, and a text longer than the encoder's buffer.
  const char16_t pairedByTheFormat[] = {u'%', u's', 0xDE00, u'!', 0};
  const WideString longFormat = WideString(700, u'a') + u"\u00E9" + WideString(300, u'b') + u"%d";
  struct Case {
    const char* what;
    std::string got;
    WideString wide;
  };
  const Case cases[] = {
      {"plain text", Utf8Line(u"Undefined word[%s] in line [%d]", u"sword", 12),
       platform::FormatWide(u"Undefined word[%s] in line [%d]", u"sword", 12)},
      {"an empty message", Utf8Line(u"%s", u""), platform::FormatWide(u"%s", u"")},
      {"a message of one NUL unit", Utf8Line(u"%c", 0), platform::FormatWide(u"%c", 0)},
      {"a pair split between two arguments", Utf8Line(u"%s%s", high, low),
       platform::FormatWide(u"%s%s", high, low)},
      {"a pair split by padding", Utf8Line(u"%s%3s", high, low),
       platform::FormatWide(u"%s%3s", high, low)},
      {"a high surrogate at the end", Utf8Line(u"x%c", 0xD800), platform::FormatWide(u"x%c", 0xD800)},
      {"a NUL unit ends the message", Utf8Line(u"%s|%d", withNul, 5),
       platform::FormatWide(u"%s|%d", withNul, 5)},
      {"narrow text and numbers", Utf8Line(u"[%hs][%5.1f][%x][%-4d]", "n\xE9", 2.25, 255, 7),
       platform::FormatWide(u"[%hs][%5.1f][%x][%-4d]", "n\xE9", 2.25, 255, 7)},
      {"a long message", Utf8Line(u"%s", WideString(5000, u'\uAC00').c_str()),
       WideString(5000, u'\uAC00')},
      {"a format beyond ASCII", Utf8Line(u"\u00E9t\u00E9 \U0001F600 %d\uAC00", 3),
       platform::FormatWide(u"\u00E9t\u00E9 \U0001F600 %d\uAC00", 3)},
      {"a pair completed by the format", Utf8Line(pairedByTheFormat, high),
       platform::FormatWide(pairedByTheFormat, high)},
      {"a format longer than the buffer", Utf8Line(longFormat.c_str(), 5),
       platform::FormatWide(longFormat.c_str(), 5)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, WideThenUtf8(c.wide)) << c.what;
}

void PrintLine(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  platform::PrintWideLine(platform::Stream::kOut, "[3] ", format, args, "\n");
  va_end(args);
}

// A printer's line is its prefix, the message up to its first NUL unit, and its suffix, however
// long the message and wherever it ends.
TEST(ConsoleOutput, PrinterLinesOfEveryLength) {
  const char16_t high[] = {0xD83D, 0};
  const WideString longText = WideString(600, u'x') + u"\uAC00" + WideString(600, u'y');
  testing::internal::CaptureStdout();
  PrintLine(u"short %d", 1);
  PrintLine(u"ends in half a pair %s", high);
  PrintLine(u"a%c|%d", 0, 2);  // a NUL unit ends the message, not the line
  PrintLine(u"long %s", longText.c_str());
  platform::FlushConsole();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[3] short 1\n[3] ends in half a pair \xEF\xBF\xBD\n[3] a\n[3] long " +
                std::string(600, 'x') + "\xEA\xB0\x80" + std::string(600, 'y') + "\n");
}

TEST(ConsoleOutput, PrinterLinesKeepTheirOrderWithStandardError) {
  ScratchDir dir;
  std::string path = dir.Join("console.txt");
  // In a child process, with standard output and error on one file.
  EXPECT_EXIT(
      {
        std::fflush(stdout);
        int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(file, 1);
        ::dup2(file, 2);
        ::close(file);
        platform::OpenStandardStreams();
        PrintLine(u"first %s", u"line");
        PrintLine(u"%s", u"");  // prints nothing, not even its prefix
        platform::WriteNarrow(platform::Stream::kErr, "syntax error\n", 13);
        PrintLine(u"%d", 2);
        std::_Exit(platform::CloseConsole() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(dir.Read("console.txt"), "[3] first line\nsyntax error\n[3] 2\n");
}

TEST(ConsoleOutput, AClosedStandardStreamIsNotTakenByAFile) {
  ScratchDir dir;
  std::string path = dir.Join("npc_pch.txt");
  for (int closed : {1, 2}) {
    EXPECT_EXIT(
        {
          std::fflush(stdout);
          if (closed == 2) ::dup2(::open("/dev/null", O_WRONLY), 1);  // the report goes nowhere
          ::close(closed);
          bool opened = platform::OpenStandardStreams();
          FILE* table = std::fopen(path.c_str(), "wb");
          if (!opened || table == nullptr || ::fileno(table) <= 2) std::_Exit(3);
          std::fputs("table line", table);
          std::fclose(table);
          platform::PrintWide(platform::Stream::kOut, u"report\n");
          platform::WriteNarrow(platform::Stream::kErr, "syntax error\n", 13);
          std::_Exit(platform::CloseConsole() ? 0 : 1);
        },
        // What went to the closed stream is lost: the run ends with status 1.
        testing::ExitedWithCode(1), closed == 1 ? "Writing standard output failed: Bad file descriptor\n" : "");
    EXPECT_EQ(dir.Read("npc_pch.txt"), "table line") << closed;
  }
}

TEST(ConsoleOutput, AReportThatCannotBeWrittenFailsTheRun) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  EXPECT_EXIT(
      {
        int full = ::open("/dev/full", O_WRONLY);
        std::fflush(stdout);
        ::dup2(full, 1);
        platform::OpenStandardStreams();
        for (int i = 0; i < 10000; ++i) platform::PrintWide(platform::Stream::kOut, u"line %d\n", i);
        std::_Exit(platform::CloseConsole() ? 0 : 1);
      },
      testing::ExitedWithCode(1), "Writing standard output failed: No space left on device\n");
  // A report that fits in the buffer fails as well, when it is flushed at the end.
  EXPECT_EXIT(
      {
        int full = ::open("/dev/full", O_WRONLY);
        std::fflush(stdout);
        ::dup2(full, 1);
        platform::OpenStandardStreams();
        platform::PrintWide(platform::Stream::kOut, u"one line\n");
        std::_Exit(platform::CloseConsole() ? 0 : 1);
      },
      testing::ExitedWithCode(1), "Writing standard output failed: No space left on device\n");
  // Nothing written: nothing lost.
  EXPECT_EXIT(
      {
        int full = ::open("/dev/full", O_WRONLY);
        std::fflush(stdout);
        ::dup2(full, 1);
        platform::OpenStandardStreams();
        std::_Exit(platform::CloseConsole() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
