// The checker frame: character sources, the recent-input ring, the scan buffer, printers and
// line writers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "checkers/frame/char_source.h"
#include "checkers/frame/legacy_lexer_frame.h"
#include "foundation/table_writer.h"
#include "checkers/frame/log_printer.h"
#include "checkers/frame/recent_input.h"
#include "tests/support/scratch_dir.h"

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

template <class Source>
std::vector<int> Drain(Source& source, size_t extraCalls = 2) {
  std::vector<int> units;
  for (int unit; (unit = source.NextChar()) >= 0;) units.push_back(unit);
  for (size_t i = 0; i < extraCalls; ++i) EXPECT_EQ(-1, source.NextChar()) << "after the end";
  return units;
}

struct SourceCase {
  const char* name;
  std::string bytes;
  std::vector<int> units;
};

const std::vector<SourceCase> kSourceCases = {
    {"Empty", "", {}},
    {"OneByte", "\xFF", {}},
    {"OnlyTheByteOrderMark", "\xFF\xFE", {}},
    {"ByteOrderMarkAndOddByte", std::string("\xFF\xFE\x41", 3), {}},
    {"ByteOrderMarkSkipped", std::string("\xFF\xFE\x41\x00\x42\x00", 6), {0x41, 0x42}},
    {"FiveBytes", std::string("\xFF\xFE\x41\x00\x42", 5), {0x41}},
    {"FirstUnitKeptWithoutMark", std::string("\x41\x00\x42\x00", 4), {0x41, 0x42}},
    {"MarkLaterIsAnOrdinaryUnit", std::string("\x41\x00\xFF\xFE", 4), {0x41, 0xFEFF}},
    {"ZeroAndHighUnits", std::string("\xFF\xFE\x00\x00\xFF\xFF\x00\xD8", 8), {0, 0xFFFF, 0xD800}},
};

TEST_F(InTempDir, StreamSourceDeliversUnitsUnchanged) {
  for (const SourceCase& c : kSourceCases) {
    SCOPED_TRACE(c.name);
    WriteBytes("script.txt", c.bytes);
    FILE* file = std::fopen("script.txt", "rb");
    int skipBom = 1;
    CStreamSource source(skipBom);
    source.SetInput(file);
    EXPECT_EQ(c.units, Drain(source));
    std::fclose(file);
  }
}

TEST_F(InTempDir, MemorySourceDeliversUnitsUnchanged) {
  for (const SourceCase& c : kSourceCases) {
    SCOPED_TRACE(c.name);
    WriteBytes("script.txt", c.bytes);
    int skipBom = 1;
    CMemorySource source(skipBom);
    ASSERT_TRUE(source.LoadScript(u"script.txt"));
    EXPECT_EQ(c.units, Drain(source));
  }
}

TEST_F(InTempDir, EveryUnitValueSurvivesBothSources) {
  std::string bytes = "\xFF\xFE";
  for (int unit = 0; unit <= 0xFFFF; ++unit) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  WriteBytes("script.txt", bytes);
  std::vector<int> all(0x10000);
  for (int unit = 0; unit <= 0xFFFF; ++unit) all[static_cast<size_t>(unit)] = unit;

  int streamSkip = 1;
  CStreamSource stream(streamSkip);
  FILE* file = std::fopen("script.txt", "rb");
  stream.SetInput(file);
  EXPECT_EQ(all, Drain(stream));
  std::fclose(file);

  int memorySkip = 1;
  CMemorySource memory(memorySkip);
  ASSERT_TRUE(memory.LoadScript(u"script.txt"));
  EXPECT_EQ(all, Drain(memory));
}

TEST_F(InTempDir, ByteOrderMarkIsSkippedOncePerLexerClass) {
  WriteBytes("script.txt", std::string("\xFF\xFE\x41\x00", 4));
  int skipBom = 1;
  CMemorySource first(skipBom);
  ASSERT_TRUE(first.LoadScript(u"script.txt"));
  EXPECT_EQ(std::vector<int>{0x41}, Drain(first));
  EXPECT_EQ(0, skipBom);
  CMemorySource second(skipBom);
  ASSERT_TRUE(second.LoadScript(u"script.txt"));
  EXPECT_EQ((std::vector<int>{0xFEFF, 0x41}), Drain(second));
}

TEST_F(InTempDir, MemorySourcePrefersTheScriptFolder) {
  WriteBytes("../Script/npcdata.txt", std::string("\xFF\xFE\x53\x00", 4));
  WriteBytes("npcdata.txt", std::string("\xFF\xFE\x57\x00", 4));
  int skipBom = 1;
  CMemorySource source(skipBom);
  ASSERT_TRUE(source.LoadScript(u"npcdata.txt"));
  EXPECT_EQ(std::vector<int>{'S'}, Drain(source));

  fs::remove("../Script/npcdata.txt");
  int again = 1;
  CMemorySource local(again);
  ASSERT_TRUE(local.LoadScript(u"npcdata.txt"));
  EXPECT_EQ(std::vector<int>{'W'}, Drain(local));

  // A folder of the script's name in Script is no script: the working directory's is read.
  fs::create_directory("../Script/npcdata.txt");
  int folder = 1;
  CMemorySource besideFolder(folder);
  ASSERT_TRUE(besideFolder.LoadScript(u"npcdata.txt"));
  EXPECT_EQ(std::vector<int>{'W'}, Drain(besideFolder));

  int none = 1;
  CMemorySource missing(none);
  EXPECT_FALSE(missing.LoadScript(u"itemdata.txt"));
}

TEST_F(InTempDir, StreamSourceWithoutInputHasNoUnits) {
  int skipBom = 1;
  CStreamSource source(skipBom);
  EXPECT_EQ(-1, source.NextChar());
}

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

// A bare lexer over a stream source that hands out whole lines, to exercise the scan buffer.
class CLineLexer : public CLegacyLexerFrame<CStreamSource> {
 public:
  explicit CLineLexer(int& skipBom) : CLegacyLexerFrame(skipBom) {}
  // The next line without its newline; false at the end.
  bool NextLine(std::u16string& line) {
    scan.token = scan.cursor;
    while (true) {
      if (scan.cursor == scan.limit && Fill() != 0) {
        line = TokenText();
        return !line.empty();
      }
      if (*scan.cursor++ == u'\n') {
        ++lineNumber;
        line = TokenText(0, 1);
        return true;
      }
    }
  }
};

TEST_F(InTempDir, ScanBufferKeepsTokensOfAnyLength) {
  std::u16string text;
  std::vector<std::u16string> lines = {u"short", std::u16string(300000, u'L'), u"", u"tail"};
  for (size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i + 1 < lines.size() ? u"\n" : u"");
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  WriteBytes("script.txt", bytes);
  FILE* file = std::fopen("script.txt", "rb");
  int skipBom = 1;
  CLineLexer lexer(skipBom);
  lexer.source.SetInput(file);
  std::vector<std::u16string> read;
  for (std::u16string line; lexer.NextLine(line);) read.push_back(line);
  std::fclose(file);
  EXPECT_EQ(lines.size(), read.size());
  for (size_t i = 0; i < std::min(lines.size(), read.size()); ++i) EXPECT_EQ(lines[i], read[i]) << i;
  EXPECT_EQ(3, lexer.lineNumber);
}

TEST(LogPrinter, Variants) {
  int line = 41;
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
    printer.PrintLog(0, u"Undefined word[%s] in line [%d]", u"\u00e9t\u00e9", 7);
    printer.PrintLog(0, u"%s", u"");  // an empty message prints nothing
    EXPECT_EQ(c.printed, testing::internal::GetCapturedStdout());
  }
}

TEST(LogPrinter, LongMessagesArePrintedWhole) {
  std::u16string word(5000, u'w');
  CLogPrinter printer;
  testing::internal::CaptureStdout();
  printer.PrintLog(0, u"Undefined word[%s]", word.c_str());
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

}  // namespace
