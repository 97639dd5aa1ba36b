// The checker frame: the scan buffer and the recent input of a lexer, the recent-input ring,
// printers and line writers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/lexer_frame.h"
#include "frame/log_printer.h"
#include "frame/read_ahead.h"
#include "frame/recent_input.h"
#include "frame/script.h"
#include "frame/token_values.h"
#include "foundation/table_writer.h"
#include "tests/support/pipe_feed.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/stale_view.h"

namespace {
namespace fs = std::filesystem;

// A temporary working directory with a sibling Script folder; the test runs inside it.
class InTempDir : public testing::Test {
 protected:
  static std::string WorkFolder(const test_support::ScratchDir& dir) {
    dir.MakeFolder("work");
    dir.MakeFolder("Script");
    return dir.Join("work");
  }
  // Paths are relative to the working directory.
  static void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  static std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  test_support::ScratchDir dir_;
  test_support::WorkingDirectory cwd_{WorkFolder(dir_)};
};

TEST(RecentInputRing, PrintsOldestFirst) {
  struct Case {
    const char* name;
    std::u16string read;
    bool skipZero;
    std::string printed;
  };
  const std::u16string hundredAndTwo = u"abcdefghij" + std::u16string(90, u'x') + u"YZ";
  const Case cases[] = {
      {"AllSlotsShowUnwrittenOnes", u"hello", false, std::string(95, '\0') + "hello"},
      {"ZeroSlotsSkipped", u"hello", true, "hello"},
      {"ZeroFromTheScriptSkippedToo", std::u16string(u"a\0b", 3), true, "ab"},
      {"WrapsAround", hundredAndTwo, false, "cdefghij" + std::string(90, 'x') + "YZ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRecentInputRing ring;
    for (char16_t unit : c.read) ring.Record(unit);
    testing::internal::CaptureStdout();
    ring.Print(c.skipZero);
    EXPECT_EQ(c.printed, testing::internal::GetCapturedStdout());
  }
}

// A bare lexer that hands out whole lines, to exercise the scan buffer: every unit goes through
// the read mark, as in the lexers that report their recent input. It scans either with the
// lexer's own registers and a CReadMark, or with a CLocalScan.
enum class Registers { kLexers, kLocal };

template <Registers kRegisters>
class CLineLexer : public CLexerFrame {
 public:
  explicit CLineLexer(CScript& script) : CLexerFrame(script) {}
  // The last line read, with its newline, as a view of the scan buffer.
  std::u16string_view LineView() const { return TokenView(); }
  // The next line without its newline; false at the end.
  bool NextLine(std::u16string& line) {
    if constexpr (kRegisters == Registers::kLocal) {
      CLocalScan read(*this);
      read.StartToken();
      while (true) {
        if (read.cursor == scan.limit && read.Fill() != 0) {
          read.Sync();
          line = TokenText();
          return !line.empty();
        }
        if (read.Peek() == u'\n') {
          ++read.cursor;
          ++lineNumber;
          read.Sync();
          line = TokenText(0, 1);
          return true;
        }
        ++read.cursor;
      }
    } else {
      CReadMark read(*this);
      scan.token = scan.cursor;
      while (true) {
        if (scan.cursor == scan.limit && read.Fill() != 0) {
          line = TokenText();
          return !line.empty();
        }
        if (read.Read(scan.cursor) == u'\n') {
          ++scan.cursor;
          ++lineNumber;
          line = TokenText(0, 1);
          return true;
        }
        ++scan.cursor;
      }
    }
  }
};

std::string Utf16Bytes(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// A check of a line lexer: the lexer, and a call that reads its next line.
using LineCheck = std::function<void(CLexerFrame&, const std::function<bool(std::u16string&)>&)>;

// Runs the check on a line lexer of one kind over script.txt read as a stream, then as a whole
// copy.
template <Registers kRegisters>
void ForEachSourceWith(const LineCheck& check) {
  for (bool stream : {true, false}) {
    SCOPED_TRACE(stream ? "stream" : "whole copy");
    std::unique_ptr<CScript> script =
        stream ? CScript::Stream(std::fopen("script.txt", "rb")) : CScript::Load(u"script.txt");
    ASSERT_NE(nullptr, script);
    CLineLexer<kRegisters> lexer(*script);
    check(lexer, [&](std::u16string& line) { return lexer.NextLine(line); });
  }
}

// The same with a line lexer of each kind.
void ForEachSource(const LineCheck& check) {
  {
    SCOPED_TRACE("the lexer's registers");
    ForEachSourceWith<Registers::kLexers>(check);
  }
  {
    SCOPED_TRACE("local registers");
    ForEachSourceWith<Registers::kLocal>(check);
  }
}

// The lexer's recent input as a failed parse prints it, every slot.
std::string PrintedRecentInput(const CLexerFrame& lexer) {
  CRecentInputRing ring = lexer.RecentInput();
  testing::internal::CaptureStdout();
  ring.Print(false);
  return testing::internal::GetCapturedStdout();
}

// Lines longer than the scan buffer's block, read from a stream and from a whole copy: the same
// lines, the same count, and the same recent input after a stop in the middle of a long line.
TEST_F(InTempDir, ScanBufferKeepsTokensOfAnyLength) {
  std::u16string text;
  std::u16string longLine = std::u16string(300000, u'L') + u"0123456789";
  std::vector<std::u16string> lines = {u"short", longLine, u"", u"tail"};
  for (size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i + 1 < lines.size() ? u"\n" : u"");
  WriteBytes("script.txt", Utf16Bytes(text));
  ForEachSource([&](CLexerFrame& lexer, const auto& nextLine) {
    std::vector<std::u16string> read;
    for (std::u16string line; nextLine(line);) {
      read.push_back(line);
      if (read.size() == 2) {
        // The last units read: the end of the long line and its newline.
        EXPECT_EQ(std::string(89, 'L') + "0123456789\n", PrintedRecentInput(lexer));
      }
    }
    EXPECT_EQ(lines, read);
    EXPECT_EQ(3, lexer.GetLineNumber());
  });
}

// Short tokens over many read-ahead blocks: the scan moves on from block to block with the token
// it is in, and at every line's end the recent input is the script's last 100 units.
TEST_F(InTempDir, ScanMovesFromBlockToBlock) {
  std::u16string text;
  std::vector<size_t> ends;  // one past each line's newline
  for (size_t i = 0; text.size() < 600000; ++i) {
    size_t length = 1 + (i * 37) % 150;
    for (size_t k = 0; k < length; ++k) text.push_back(static_cast<char16_t>(u'a' + (i + k) % 26));
    text.push_back(u'\n');
    ends.push_back(text.size());
  }
  WriteBytes("script.txt", Utf16Bytes(text));
  ForEachSource([&](CLexerFrame& lexer, const auto& nextLine) {
    size_t line = 0;
    for (std::u16string read; nextLine(read); ++line) {
      ASSERT_LT(line, ends.size());
      size_t begin = line == 0 ? 0 : ends[line - 1];
      ASSERT_EQ(text.substr(begin, ends[line] - 1 - begin), read) << "line " << line;
      if (ends[line] < CRecentInputRing::kSlots) continue;
      std::u16string last = text.substr(ends[line] - CRecentInputRing::kSlots, CRecentInputRing::kSlots);
      ASSERT_EQ(std::string(last.begin(), last.end()), PrintedRecentInput(lexer)) << "line " << line;
    }
    EXPECT_EQ(ends.size(), line);
  });
}

// A file whose last read-ahead block holds only its odd last byte, no unit: the scan takes that
// block while its token is still in the block before, which stays the scan's until the token has
// moved out (given back any earlier, it is poisoned in sanitizer builds and the run stops).
TEST_F(InTempDir, AnOddLastByteInABlockOfItsOwn) {
  const size_t units = CReadAhead::BlockBytes() - 1;  // with the mark, two whole blocks
  std::u16string text;
  std::vector<std::u16string> lines;
  while (text.size() + 22 <= units) {  // the last line keeps a unit at least
    lines.push_back(u"a line of the script");
    text += lines.back() + u"\n";
  }
  lines.push_back(std::u16string(units - text.size(), u'x'));
  text += lines.back();
  WriteBytes("script.txt", Utf16Bytes(text) + "z");
  ForEachSource([&](CLexerFrame&, const auto& nextLine) {
    std::vector<std::u16string> read;
    for (std::u16string line; nextLine(line);) read.push_back(line);
    EXPECT_EQ(lines, read);
  });
}

// A view of a token's text in the scan buffer lasts until the scan reads past the buffer's end.
// Kept longer, it is caught in sanitizer builds: in a stream read ahead, the block the scan left
// is poisoned; in a stream pulled from a pipe, the buffer the token moved out of is freed.
TEST_F(InTempDir, AViewOfTheScanBufferKeptPastARefillIsCaught) {
  SKIP_UNLESS_STALE_MEMORY_IS_POISONED();
  std::u16string text;
  while (text.size() < 400000) text += std::u16string(99, u'w') + u"\n";
  const std::string bytes = Utf16Bytes(text);
  WriteBytes("script.txt", bytes);
  // The first line's view, read after the lines that fill several blocks and buffers.
  auto readStale = [](FILE* file) {
    std::unique_ptr<CScript> script = CScript::Stream(file);
    CLineLexer<Registers::kLexers> lexer(*script);
    std::u16string line;
    lexer.NextLine(line);
    std::u16string_view first = lexer.LineView();
    for (int i = 0; i < 3000; ++i) lexer.NextLine(line);
    std::printf("%zu\n", std::u16string(first).size());
  };
  EXPECT_DEATH(readStale(std::fopen("script.txt", "rb")), "use-after-poison");
  EXPECT_DEATH(
      {
        test_support::CPipeFeed pipe(bytes);
        readStale(pipe.Reading());
      },
      "heap-use-after-free");
}

// Integer tokens: clamped as wcstol reads them, or wrapped digit by digit in 32 bits.
TEST(TokenValues, Integers) {
  struct Case {
    std::u16string text;
    int clamped;
    int wrapped;
  };
  const Case cases[] = {
      {u"0", 0, 0},
      {u"-0", 0, 0},
      {u"2147483647", 2147483647, 2147483647},
      {u"2147483648", 2147483647, -2147483647 - 1},
      {u"-2147483648", -2147483647 - 1, -2147483647 - 1},
      {u"-2147483649", -2147483647 - 1, 2147483647},
      {u"99999999999999999999", 2147483647, 1661992959},
      {u"-99999999999999999999", -2147483647 - 1, -1661992959},
      {u"4294967297", 2147483647, 1},
      // Every length of a digit run up to nine: the digits are read four at a time.
      {u"7", 7, 7},
      {u"-12", -12, -12},
      {u"305", 305, 305},
      {u"9090", 9090, 9090},
      {u"-98267", -98267, -98267},
      {u"000120", 120, 120},
      {u"1203405", 1203405, 1203405},
      {u"-99999999", -99999999, -99999999},
      {u"908070605", 908070605, 908070605},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(c.clamped, TextToLong(c.text.data(), c.text.size()));
    EXPECT_EQ(c.wrapped, TextToWrappedInt(c.text.data(), c.text.size()));
  }
}

// The setters write whole halves: each leaves the fields its token kind reads, and clears or
// keeps the others as it says.
TEST(TokenValues, Setters) {
  const char16_t units[] = u"abc";
  TokenValue value;
  EXPECT_EQ(0, value.number);
  EXPECT_EQ(0.0, value.decimal);
  EXPECT_EQ(nullptr, value.text.data);
  EXPECT_EQ(0u, value.text.size);

  value.SetText({units, 3});
  value.SetNumber(-7);
  EXPECT_EQ(-7, value.number);
  EXPECT_EQ(0.0, value.decimal);
  EXPECT_EQ(units, value.text.data);  // a text and a code may go together
  EXPECT_EQ(3u, value.text.size);

  value.SetDecimal(-2.5);
  EXPECT_EQ(0, value.number);
  EXPECT_EQ(-2.5, value.decimal);

  value.SetInteger(-2147483647 - 1);
  EXPECT_EQ(-2147483647 - 1, value.number);
  EXPECT_EQ(-2147483648.0, value.decimal);
  EXPECT_EQ(units, value.text.data);
}

TEST(LogPrinter, Variants) {
  uint64_t line = 41;
  struct Case {
    const char* name;
    CLogPrinter::Style style;
    std::string printed;
  };
  const Case cases[] = {
      {"Plain", CLogPrinter::Style::kPlain, "Undefined word[\xC3\xA9t\xC3\xA9] in line [7]\n"},
      {"LineTagged", CLogPrinter::Style::kLineTagged,
       "[42] Undefined word[\xC3\xA9t\xC3\xA9] in line [7]\n"},
      {"Narrow", CLogPrinter::Style::kNarrow, "Undefined word[\xC3\xA9t\xC3\xA9] in line [7]\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLogPrinter printer(c.style);
    printer.SetLineCounter(&line);
    testing::internal::CaptureStdout();
    printer.PrintLog(u"Undefined word[%s] in line [%d]", u"\u00e9t\u00e9", 7);
    printer.PrintLog(u"%s", u"");  // an empty message prints nothing
    EXPECT_EQ(c.printed, testing::internal::GetCapturedStdout());
  }
}

// A lexer's counter has 64 bits; the tag names the true line past 2^31 and 2^32 newlines.
TEST(LogPrinter, LineTaggedByALexerCounter) {
  uint64_t lineNumber = 0x7FFFFFFFu;
  CLogPrinter printer(CLogPrinter::Style::kLineTagged);
  printer.SetLineCounter(&lineNumber);
  testing::internal::CaptureStdout();
  printer.PrintLog(u"a");
  lineNumber = 0xFFFFFFFFu;
  printer.PrintLog(u"b");
  lineNumber = 6;
  printer.PrintLog(u"c");
  EXPECT_EQ("[2147483648] a\n[4294967296] b\n[7] c\n", testing::internal::GetCapturedStdout());
}

TEST(LogPrinter, LongMessagesArePrintedWhole) {
  std::u16string word(5000, u'w');
  CLogPrinter printer;
  testing::internal::CaptureStdout();
  printer.PrintLog(u"Undefined word[%s]", word.c_str());
  EXPECT_EQ("Undefined word[" + std::string(5000, 'w') + "]\n", testing::internal::GetCapturedStdout());
}

TEST_F(InTempDir, LineWriterWritesUnitsUpToTheFirstNul) {
  CUtf16LineWriter writer("table.txt");
  ASSERT_TRUE(writer.Open());
  writer.WriteFormatted(u"[%s]\t=\t%d\r\n", u"\u00e9", -5);
  writer.Write(u"ab\0cd");
  EXPECT_TRUE(writer.Close());
  EXPECT_EQ(std::string("\xFF\xFE[\0\xE9\0]\0\t\0=\0\t\0-\0005\0\r\0\n\0a\0b\0", 26), ReadBytes("table.txt"));

  CUtf16LineWriter blocked("folder");
  fs::create_directory("folder");
  EXPECT_FALSE(blocked.Open());
  blocked.Write(u"ignored");  // nothing is written through a file that did not open
  EXPECT_FALSE(blocked.Close());
}

// A large output written on a thread of its own holds exactly what the same writes give inline,
// and a failed write is still reported when it closes.
TEST_F(InTempDir, LineWriterOnAThreadWritesTheSameFile) {
  for (CUtf16LineWriter::Writing writing :
       {CUtf16LineWriter::Writing::kInline, CUtf16LineWriter::Writing::kOnThread}) {
    CUtf16LineWriter writer(writing == CUtf16LineWriter::Writing::kInline ? "inline.txt" : "thread.txt",
                            writing);
    ASSERT_TRUE(writer.Open());
    std::u16string large(3 << 20, u'x');  // several blocks in one piece
    for (int i = 0; i < 200000; ++i) writer.WriteNameLine(u"name", i);
    writer.WriteUnits(large);
    writer.WritePairLine(1, 2);
    EXPECT_TRUE(writer.Close());
  }
  std::string written = ReadBytes("thread.txt");
  EXPECT_GT(written.size(), size_t{8} << 20);
  EXPECT_TRUE(written == ReadBytes("inline.txt"));

  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  CUtf16LineWriter full("/dev/full", CUtf16LineWriter::Writing::kOnThread);
  ASSERT_TRUE(full.Open());
  full.WriteUnits(std::u16string(3 << 20, u'x'));
  EXPECT_FALSE(full.Close());
}

// A table still open when an exception unwinds the stack past it (a run that cannot go on) is
// not moved into place: the earlier table stays, and no temporary is left; one closed by its
// destructor at an ordinary end of its scope keeps what was written.
TEST_F(InTempDir, LineWriterLeftByAnExceptionKeepsTheEarlierTable) {
  for (CUtf16LineWriter::Writing writing :
       {CUtf16LineWriter::Writing::kInline, CUtf16LineWriter::Writing::kOnThread}) {
    for (bool thrown : {true, false}) {
      SCOPED_TRACE(std::string(writing == CUtf16LineWriter::Writing::kInline ? "inline" : "on a thread") +
                   (thrown ? ", unwound" : ", destroyed"));
      WriteBytes("table.txt", "earlier");
      try {
        CUtf16LineWriter writer("table.txt", writing);
        ASSERT_TRUE(writer.Open());
        for (int i = 0; i < 100000; ++i) writer.WriteNameLine(u"name", i);
        if (thrown) throw std::runtime_error("no memory left");
      } catch (const std::runtime_error&) {
      }
      EXPECT_EQ(ReadBytes("table.txt") == "earlier", thrown);
      EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
    }
  }
}

}  // namespace
