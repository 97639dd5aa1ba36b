// The formatted-string table: its texts are formats filled in with numbers, and a text of the
// table is not trusted: whatever it holds, formatting reads no more than the numbers passed and
// writes no more than the result holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "fstring_table.h"

namespace {

WideString Format(const char16_t* format, std::initializer_list<int> numbers, size_t limit = 999) {
  WideString out;
  FormatWithNumbers(out, format, numbers, limit);
  return out;
}

TEST(FStringFormat, ConversionsTakeTheNumbersInOrder) {
  struct Case {
    const char16_t* format;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"Step %d of %d", u"Step 3 of 4"},
      {u"%5d|%-5d|%05d", u"    3|4    |00005"},
      {u"%x %X %o %u", u"3 4 5 6"},
      {u"%%d", u"%d"},
      {u"%c", u"\u0003"},
      {u"%s and %S", u"(null) and (null)"},  // numbers, seen as strings, are null strings
      {u"%*d", u"  4"},                      // the width is a number too
      {u"%d %d %d %d %d %d %d", u"3 4 5 6 7 0 0"},  // past the numbers passed: 0
      {u"%q %n", u"%q %n"},                  // no conversion: copied, taking no number
      {u"ends with %", u"ends with "},
      {u"%I64d %lld %ld %hd", u"3 4 5 6"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WideString(c.expected), Format(c.format, {3, 4, 5, 6, 7}))
        << std::string(c.format, c.format + std::u16string_view(c.format).size());
}

TEST(FStringFormat, ALongResultIsCutAtTheLimit) {
  EXPECT_EQ(WideString(999, u' '), Format(u"%99999999999999999999d", {0}));
  EXPECT_EQ(u"0" + WideString(998, u' '), Format(u"%-2147483648d", {0}));
  EXPECT_EQ(WideString(999, u'0'), Format(u"%.5000d", {0}));
  WideString longText(5000, u'x');
  EXPECT_EQ(WideString(999, u'x'), Format(longText.c_str(), {}));
  EXPECT_EQ(u"     (null", Format(u"%*s", {2000000000}, 10));
}

TEST(FStringTable, ResultsAreBoundedByTheBuffer) {
  CFStringTable table;
  // No file: an empty table, and only entry 0 passes the range check, silently.
  EXPECT_TRUE(table.Load(u"no such fstring file.txt"));
  EXPECT_EQ(u"", std::u16string_view(table.Format(0, {})));
  EXPECT_FALSE(table.Failed());
}

// A file that opens but cannot be read (/proc/self/mem fails with EIO) is said and noted, not
// taken for an empty table.
TEST(FStringTable, AFileThatCannotBeReadIsReported) {
  CFStringTable table;
  testing::internal::CaptureStdout();
  table.Load(u"/proc/self/mem");
  EXPECT_EQ("Reading /proc/self/mem failed\n", testing::internal::GetCapturedStdout());
  EXPECT_TRUE(table.Failed());
}

// A table of many texts, as fstring.txt holds it: the number, then the text in brackets.
std::string TableBytes(int count) {
  std::u16string units = u"\xFEFF";
  for (int i = 0; i < count; ++i) {
    std::string line = std::to_string(i) + "\t[text number " + std::to_string(i) + "]\r\n";
    units.append(line.begin(), line.end());
  }
  return std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2);
}

void ExpectAllTexts(const CFStringTable& table, int count) {
  ASSERT_EQ(count - 1, table.MaxIndex());
  for (int i = 0; i < count; ++i) {
    std::string expected = "text number " + std::to_string(i);
    ASSERT_EQ(WideString(expected.begin(), expected.end()), table.Find(i)) << i;
  }
}

// Every text keeps its place however the buffer holding them grows: read from a file, whose
// size tells the room at once, and from a pipe, whose texts grow the buffer step by step.
TEST(FStringTable, ManyTextsFromAFileAndFromAPipe) {
  const int count = 1000;
  std::string bytes = TableBytes(count);
  CFStringTable table;

  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("fstring_test_" + std::to_string(::getpid()) + ".txt");
  FILE* out = std::fopen(file.c_str(), "wb");
  ASSERT_NE(nullptr, out);
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
  std::string path = file.string();
  EXPECT_TRUE(table.Load(WideString(path.begin(), path.end())));
  std::filesystem::remove(file);
  ExpectAllTexts(table, count);

  int ends[2];
  ASSERT_EQ(0, ::pipe(ends));
  ASSERT_LT(bytes.size(), 65536u);  // the pipe holds it all: no writer thread needed
  ASSERT_EQ(static_cast<ssize_t>(bytes.size()), ::write(ends[1], bytes.data(), bytes.size()));
  ::close(ends[1]);
  std::string pipePath = "/proc/self/fd/" + std::to_string(ends[0]);
  CFStringTable fromPipe;
  EXPECT_TRUE(fromPipe.Load(WideString(pipePath.begin(), pipePath.end())));
  ::close(ends[0]);
  ExpectAllTexts(fromPipe, count);
}

}  // namespace
