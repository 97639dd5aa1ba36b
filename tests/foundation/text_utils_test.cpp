/*
 * Checks the text helpers: code-page conversion both ways, string duplication, little-endian reads
 * from files and byte cursors, number formatting, the per-thread copy buffer, ASCII lowercasing,
 * binary-digit parsing, whole-file loading and line-feed counting. Utf8Locale makes UTF-8 the
 * conversion charset for the tests that use it, and one test switches to EUC-KR through LC_ALL.
 * Most tests run tables of cases and compare return values with the exact units or bytes written.
 */
#include "foundation/text_utils.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "foundation/whole_file.h"
#include "tests/support/scratch_dir.h"

namespace {

using test_support::ScopedEnv;
using test_support::ScratchDir;

// The ANSI code page of these tests is UTF-8, unless a test says otherwise.
class Utf8Locale : public testing::Test {
 protected:
  // LC_ALL and LC_CTYPE take precedence over LANG, so both are given no value and LANG alone
  // decides the charset.
  Utf8Locale()
      : all_("LC_ALL", std::nullopt), ctype_("LC_CTYPE", std::nullopt), lang_("LANG", "C.UTF-8") {}
  ScopedEnv all_, ctype_, lang_;
};

using CodePageConversion = Utf8Locale;

TEST_F(CodePageConversion, WideToNarrow) {
  struct Case {
    const char* what;
    WideString text;
    int capacity;
    int answer;
    std::string written;  // the destination up to and with its NUL
  };
  // The answer is the byte count the whole text needs with its NUL, even when the destination is
  // shorter. In that case only whole characters and a NUL are written: "a" plus U+AC00 with 4
  // bytes needs 5 but gets just "a", since the 3-byte character and a NUL do not fit.
  const Case cases[] = {
      {"the empty text", u"", 16, 1, std::string(1, '\0')},
      {"ASCII", u"abc", 16, 4, std::string("abc\0", 4)},
      {"Hangul", u"\uAC00", 16, 4, std::string("\xEA\xB0\x80\0", 4)},
      {"an exact fit", u"ab", 3, 3, std::string("ab\0", 3)},
      {"one byte short keeps whole characters", u"ab", 2, 3, std::string("a\0", 2)},
      {"a character is not cut", u"a\uAC00", 4, 5, std::string("a\0", 2)},
  };
  for (const Case& c : cases) {
    char destination[17];  // one more byte, to see that nothing is written past the capacity
    std::memset(destination, '#', sizeof destination);
    EXPECT_EQ(WideToNarrow(c.text.c_str(), 0, destination, c.capacity), c.answer) << c.what;
    EXPECT_EQ(std::string(destination, c.written.size()), c.written) << c.what;
    EXPECT_EQ(destination[c.capacity], '#') << c.what;  // nothing past the capacity
  }
  // Capacity 0 only asks for the size.
  char untouched = '#';
  // Two 3-byte characters and the NUL make 7.
  EXPECT_EQ(WideToNarrow(u"\uAC00\uAC00", 0, &untouched, 0), 7);
  EXPECT_EQ(untouched, '#');
  EXPECT_EQ(WideToNarrow(u"abc", 0, nullptr, 0), 4);
}

TEST_F(CodePageConversion, NarrowToWide) {
  char16_t destination[8];
  // One ASCII byte and one 3-byte character become 2 units plus the NUL, which makes 3.
  EXPECT_EQ(NarrowToWide("a\xEA\xB0\x80", 0, destination, 8), 3);
  EXPECT_EQ(WideString(destination), u"a\uAC00");
  EXPECT_EQ(NarrowToWide("", 0, destination, 8), 1);
  EXPECT_EQ(destination[0], u'\0');
  // Three units hold "ab" and its NUL, yet the answer still counts all 6 letters and the NUL.
  EXPECT_EQ(NarrowToWide("abcdef", 0, destination, 3), 7);
  EXPECT_EQ(WideString(destination), u"ab");
  EXPECT_EQ(NarrowToWide("abcdef", 0, nullptr, 0), 7);
}

TEST(CodePageConversionCharset, FollowsTheLocale) {
  iconv_t handle = ::iconv_open("EUC-KR", "UTF-16LE");
  // The probe handle only tests that iconv has the converter, and it is closed at once.
  if (handle == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no EUC-KR converter";
  ::iconv_close(handle);
  ScopedEnv all("LC_ALL", "ko_KR.EUC-KR");
  char narrow[8];
  // The syllable takes two bytes, 'a' one and the NUL one, which makes 4.
  EXPECT_EQ(WideToNarrow(u"\uAC00a", 0, narrow, 8), 4);
  EXPECT_EQ(std::string(narrow),
            "\xB0\xA1"
            "a");
  char16_t wide[8];
  EXPECT_EQ(NarrowToWide("\xB0\xA1", 0, wide, 8), 2);
  EXPECT_EQ(WideString(wide), u"\uAC00");
}

TEST(DuplicateString, CopiesIntoItsOwnBlock) {
  const char text[] = "copy me";
  // The copy is a separate block released with std::free; the empty text still gets a block, and a
  // null source gives null.
  char* copy = DuplicateString(text);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, text);
  EXPECT_STREQ(copy, text);
  std::free(copy);
  char* empty = DuplicateString("");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], '\0');
  std::free(empty);
  EXPECT_EQ(DuplicateString(nullptr), nullptr);
}

TEST(FileReaders, ReadExactlyTheirSize) {
  FILE* file = std::tmpfile();
  // Nine bytes: a dword, a word and a byte take seven, read little-endian, which leaves two.
  std::fwrite("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 1, 9, file);
  std::rewind(file);
  uint32_t dword = 0;
  uint16_t word = 0;
  uint8_t byte = 0;
  EXPECT_TRUE(ReadDword(file, dword));
  EXPECT_EQ(dword, 0x04030201u);
  EXPECT_TRUE(ReadWord(file, word));
  EXPECT_EQ(word, 0x0605u);
  EXPECT_TRUE(ReadByte(file, byte));
  EXPECT_EQ(byte, 0x07u);
  EXPECT_FALSE(ReadDword(file, dword));  // two bytes were left
  // The failed dword read still used up the last two bytes, so no byte is left.
  EXPECT_FALSE(ReadByte(file, byte));
  std::fclose(file);
  EXPECT_FALSE(ReadWord(nullptr, word));
}

TEST(CursorReaders, AdvanceByTheirSize) {
  const uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
  uint32_t dword = 0;
  uint16_t word = 0;
  uint8_t byte = 0;
  // Each reader returns the cursor moved past the bytes it read, little-endian like the file
  // readers.
  const uint8_t* cursor = GetDword(bytes, dword);
  EXPECT_EQ(cursor, bytes + 4);
  EXPECT_EQ(dword, 0x04030201u);
  cursor = GetWord(cursor, word);
  EXPECT_EQ(cursor, bytes + 6);
  EXPECT_EQ(word, 0x0605u);
  cursor = GetByte(cursor, byte);
  EXPECT_EQ(cursor, bytes + 7);
  EXPECT_EQ(byte, 0x07u);
}

TEST(NumberText, IntAndDouble) {
  struct IntCase {
    int value;
    WideString text;
  };
  const IntCase ints[] = {
      {0, u"0"}, {-5, u"-5"}, {INT_MAX, u"2147483647"}, {INT_MIN, u"-2147483648"}};
  for (const IntCase& c : ints) EXPECT_EQ(IntToWideString(c.value), c.text);
  struct DoubleCase {
    double value;
    WideString text;
  };
  // Doubles print with six decimals, rounded: 0.0000004 gives 0.000000, 2.0000005 gives 2.000001,
  // and 1e20 prints every integer digit.
  const DoubleCase doubles[] = {{1.5, u"1.500000"},
                                {-0.25, u"-0.250000"},
                                {0.0000004, u"0.000000"},
                                {2.0000005, u"2.000001"},
                                {1e20, u"100000000000000000000.000000"}};
  for (const DoubleCase& c : doubles) EXPECT_EQ(DoubleToWideString(c.value), c.text);
}

TEST(CopyToThreadBuffer, CopiesAsABoundedWideCopy) {
  // Three letters copied with count 6 leave three NUL units padding the rest.
  char16_t* buffer = CopyToThreadBuffer(u"abc", 6);
  EXPECT_EQ(WideString(buffer, 6), WideString(u"abc\0\0\0", 6));
  // A text of count units or more is copied without a terminator; what followed stays.
  CopyToThreadBuffer(u"xyzw", 5);
  // The earlier copy left "xyzw" and a NUL; copying two units replaces only "xy", which gives
  // "abzw".
  buffer = CopyToThreadBuffer(u"ab", 2);
  EXPECT_EQ(WideString(buffer, 5), WideString(u"abzw\0", 5));
  // Past the capacity the copy stops, and the unit after the buffer ends the text.
  WideString huge(kThreadBufferUnits + 100, u'h');
  buffer = CopyToThreadBuffer(huge.c_str(), huge.size() + 1);
  EXPECT_EQ(std::char_traits<char16_t>::length(buffer), kThreadBufferUnits);
}

TEST(CopyToThreadBuffer, EachThreadHasItsOwn) {
  char16_t* mine = CopyToThreadBuffer(u"main", 5);
  char16_t* theirs = nullptr;
  WideString seen;
  std::thread other([&] {
    char16_t* fresh = CopyToThreadBuffer(u"", 0);
    seen = WideString(fresh);  // zero at thread start
    theirs = CopyToThreadBuffer(u"other", 6);
  });
  other.join();
  // The buffers differ, and the other thread's copy leaves "main" in place in the main thread's
  // buffer.
  EXPECT_NE(mine, theirs);
  EXPECT_EQ(seen, u"");
  EXPECT_EQ(WideString(mine), u"main");
}

TEST(ToLowerAscii, ChangesOnlyAsciiCapitals) {
  struct Case {
    WideString text;
    WideString lower;
  };
  const Case cases[] = {
      {u"", u""},
      {u"ABCxyzZ09", u"abcxyzz09"},
      {u"@[\\]^_`{", u"@[\\]^_`{"},  // around the letters
      {u"\u00C0\u00C9\uAC00\uFF21", u"\u00C0\u00C9\uAC00\uFF21"},
  };
  for (const Case& c : cases) {
    char16_t destination[32];
    // The return value is the length in units; characters outside A to Z, such as U+00C0 or the
    // fullwidth U+FF21, are left as they are.
    EXPECT_EQ(ToLowerAscii(c.text.c_str(), destination), c.text.size());
    EXPECT_EQ(WideString(destination), c.lower);
  }
  char16_t inPlace[] = u"MiXeD";
  EXPECT_EQ(ToLowerAscii(inPlace, inPlace), 5u);
  EXPECT_EQ(WideString(inPlace), u"mixed");
}

TEST(BinaryStringToInt, EveryUnitButZeroIsAOne) {
  struct Case {
    WideString text;
    int value;
  };
  // Each unit shifts the value left one bit and adds 1 unless it is '0': "1x1" is 7, 31 ones give
  // INT_MAX, 32 ones give -1, and a 1 followed by 32 zeros shifts out to 0.
  const Case cases[] = {
      {u"", 0},
      {u"0", 0},
      {u"1", 1},
      {u"110", 6},
      {u"1x1", 7},
      {u"0011", 3},
      {WideString(31, u'1'), INT_MAX},
      {WideString(32, u'1'), -1},
      {u"1" + WideString(31, u'0'), INT_MIN},
      {u"1" + WideString(32, u'0'), 0},  // wraps as 32-bit integers do
  };
  for (const Case& c : cases) EXPECT_EQ(BinaryStringToInt(c.text.c_str()), c.value);
}

TEST(LoadWholeFile, ReadsTheFileUntranslated) {
  ScratchDir dir;
  // The FF FE pair, CR LF, NUL and 0x1A all come back exactly as written.
  std::string bytes("\xFF\xFE\r\n\0\x1A", 6);
  dir.Write("Script.txt", bytes);
  dir.Write("empty.txt", "");
  size_t size = 99;
  // The file was written as Script.txt, yet it is found as SCRIPT.TXT after a backslash.
  auto block =
      LoadWholeFile(WideString(dir.Path().begin(), dir.Path().end()) + u"\\SCRIPT.TXT", size);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(size, bytes.size());
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block.get()), size), bytes);
  block = LoadWholeFile(WideString(dir.Path().begin(), dir.Path().end()) + u"/empty.txt", size);
  EXPECT_NE(block, nullptr);
  EXPECT_EQ(size, 0u);
  // A missing file gives null, and so does the folder itself.
  EXPECT_EQ(LoadWholeFile(WideString(dir.Path().begin(), dir.Path().end()) + u"/none.txt", size),
            nullptr);
  EXPECT_EQ(LoadWholeFile(WideString(dir.Path().begin(), dir.Path().end()), size), nullptr);
}

// Counting line ends many units at a time: every length, and counts past what a lane holds.
TEST(CountLineFeeds, EveryLengthAroundTheLanes) {
  for (size_t length : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{33}}) {
    std::u16string text(length, u'\n');
    EXPECT_EQ(CountLineFeeds(text.data(), text.size()), length) << length;
    // Only "\n" counts: "\r", and units whose low byte is 0x0A, do not.
    std::u16string mixed;
    // The pattern repeats newline, CR and U+010A, so the line feeds number length/3 rounded up: 16
    // units hold 6.
    for (size_t i = 0; i < length; ++i) mixed += i % 3 == 0 ? u'\n' : i % 3 == 1 ? u'\r' : u'\u010A';
    EXPECT_EQ(CountLineFeeds(mixed.data(), mixed.size()), (length + 2) / 3) << length;
  }
}

TEST(CountLineFeeds, MoreThanALaneCanHold) {
  // Every unit a line end, for more rows of sixteen than a 16-bit counter takes.
  std::u16string text(16 * 70000 + 7, u'\n');
  EXPECT_EQ(CountLineFeeds(text.data(), text.size()), text.size());
}

}  // namespace
