/*
 * Tests the name tables of CPrecompiledHeader, files of "[name] number" records in UTF-16, and the
 * readers those tables are built on. Each table is written to a scratch folder and loaded with the
 * working directory set there. Find and Size then check what was stored, with Find answering -1
 * for a name it does not hold. The single-record readers over CByteStream (ReadBracketedName,
 * ReadNumber, ReadDecimalInt) serve as the reference. Large generated tables must load exactly as
 * those readers read them, wherever the loader's blocks end. Other tests check the messages a load
 * prints for tables that are missing, cannot be opened or cannot be read, and check CNameMap's
 * hashing, which cuts a name at its first NUL unit.
 */
#include "foundation/name_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/no_descriptors_left.h"
#include "tests/support/scratch_dir.h"

namespace {

using test_support::ScratchDir;
using test_support::Utf16;
using test_support::WorkingDirectory;

// A byte stream over the given bytes, through a temporary file.
class Bytes {
 public:
  // tmpfile gives an unnamed file. The bytes are written and the file rewound before the
  // CByteStream is made over it, so the stream reads from the first byte.
  explicit Bytes(const std::string& bytes) : file_(std::tmpfile()) {
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::rewind(file_);
    stream_ = std::make_unique<CByteStream>(file_);
  }
  // The destructor body runs before the members are destroyed, so the file is closed while stream_
  // still exists.
  ~Bytes() { std::fclose(file_); }
  CByteStream& Stream() { return *stream_; }

 private:
  FILE* file_;
  std::unique_ptr<CByteStream> stream_;
};

// A table written as item_pch.txt into a scratch folder and loaded from there, as the
// programs load theirs.
CPrecompiledHeader LoadItemTable(const std::string& bytes,
                                 TableNumbers numbers = TableNumbers::kFull) {
  ScratchDir dir;
  dir.Write("item_pch.txt", bytes);
  // `here` stays alive until Load returns, so the relative prefix given to Load is taken in the
  // scratch folder.
  WorkingDirectory here(dir.Path());
  CPrecompiledHeader table;
  // Passing std::nullopt as the report stream keeps the load silent: the quiet load in
  // LoadsSixTables prints nothing although tables are missing.
  table.Load(u".\\", std::nullopt, numbers);
  return table;
}

using Names = std::map<WideString, int>;

// The decimal digits are widened one char at a time, so -5 gives u"-5".
WideString IntToText(int value) {
  std::string digits = std::to_string(value);
  return WideString(digits.begin(), digits.end());
}

// Comparing Size with present.size() shows that no names were loaded beyond the ones listed.
void ExpectNames(const CPrecompiledHeader& table, const Names& present,
                 const std::vector<WideString>& absent, const char* what) {
  for (const auto& [name, number] : present) EXPECT_EQ(table.Find(name), number) << what;
  for (const WideString& name : absent) EXPECT_EQ(table.Find(name), -1) << what;
  EXPECT_EQ(table.Size(), present.size()) << what;
}

struct TableCase {
  const char* what;
  std::string bytes;
  Names present;
  std::vector<WideString> absent;
};

// Worked cases: in "[a]=1[b]=2 [c] 3" anything between a name and its number is skipped, so all
// three records load. Only ']' closes a name, so "a b[\r\nc" keeps its blank, inner bracket and
// line end. "ab\0c" is stored as "ab". Utf16 adds a byte-order mark unless passed false, so "only
// the mark" is a two-byte file.
TEST(NameTableLoad, ReadsTheRecordsOfATable) {
  const TableCase cases[] = {
      {"the lines the writers write",
       Utf16(u"[sword]\t=\t1\r\n[quest one]\t7\r\n[\uAC00]\t=\t-5\r\n"),
       {{u"sword", 1}, {u"quest one", 7}, {u"\uAC00", -5}},
       {}},
      {"no line end after the last record", Utf16(u"[a]\t=\t12"), {{u"a", 12}}, {}},
      {"records sharing a line", Utf16(u"[a]=1[b]=2 [c] 3"), {{u"a", 1}, {u"b", 2}, {u"c", 3}}, {}},
      {"a name with blanks, line ends and an opening bracket",
       Utf16(u"[a b[\r\nc] = 3\r\n"),
       {{u"a b[\r\nc", 3}},
       {}},
      {"a name that is cut at a NUL unit", Utf16(WideString(u"[ab\0c]=4", 8)), {{u"ab", 4}}, {}},
      {"a later record of the same name wins", Utf16(u"[a]=1\r\n[a]=2\r\n"), {{u"a", 2}}, {}},
      {"names are matched by case", Utf16(u"[Sword]=1\r\n"), {{u"Sword", 1}}, {u"sword"}},
      {"a table with only the mark", Utf16(u""), {}, {}},
      {"an empty file", "", {}, {}},
  };
  // Every case goes through its own scratch folder and a full Load.
  for (const TableCase& c : cases) ExpectNames(LoadItemTable(c.bytes), c.present, c.absent, c.what);
}

// Traced: after "[a]" with no number, the number reader skips "\r\n[b]\t=\t" and takes 5,
// swallowing b's name, so a gets 5 and b is absent. "[]" stops the load, so later records are
// never read. A lone trailing byte is no unit, so "3" never joins 12. A '-' with no digits gives
// 0.
TEST(NameTableLoad, MalformedTablesEndQuietly) {
  const TableCase cases[] = {
      // The first unit is skipped only when it is the byte-order mark.
      {"no byte-order mark keeps the first record",
       Utf16(u"[a]=1\r\n[b]=2\r\n", false),
       {{u"a", 1}, {u"b", 2}},
       {}},
      {"another first unit is just text", Utf16(u"x[a]=1", false), {{u"a", 1}}, {}},
      {"an empty name ends the file", Utf16(u"[a]=1\r\n[]=2\r\n[b]=3\r\n"), {{u"a", 1}}, {u"b"}},
      {"a name closed at the very end gets 0", Utf16(u"[a]=1\r\n[c]"), {{u"a", 1}, {u"c", 0}}, {}},
      {"a name without its closing bracket is dropped", Utf16(u"[a]=1\r\n[c"), {{u"a", 1}}, {u"c"}},
      {"a record without a number takes the next one",
       Utf16(u"[a]\r\n[b]\t=\t5\r\n"),
       {{u"a", 5}},
       {u"b"}},
      {"text without brackets adds nothing", Utf16(u"no names here 12\r\n"), {}, {}},
      {"a lone last byte is lost", Utf16(u"[a]=12") + "3", {{u"a", 12}}, {}},
      {"a lone minus is 0", Utf16(u"[a]=-\r\n[b]=1"), {{u"a", 0}, {u"b", 1}}, {}},
      {"a minus inside a number ends it", Utf16(u"[a]=12-3\r\n"), {{u"a", 12}}, {}},
  };
  for (const TableCase& c : cases) ExpectNames(LoadItemTable(c.bytes), c.present, c.absent, c.what);
}

// In full mode "0x" with lower-case digits is hexadecimal, and "0x-1f" gives -31. An upper-case F
// ends the digits, so "0x1F" reads 1. Decimal-only mode reads "0x..." as 0. Values past the int
// range are clamped to INT_MAX or INT_MIN.
TEST(NameTableLoad, NumberReaders) {
  struct Case {
    const char* what;
    std::u16string_view number;
    int full;
    int decimalOnly;
  };
  const Case cases[] = {
      {"decimal", u"1234", 1234, 1234},
      {"negative", u"-77", -77, -77},
      {"hexadecimal", u"0x1f", 31, 0},
      {"negative hexadecimal", u"0x-1f", -31, 0},
      {"upper-case hexadecimal stops at the letter", u"0x1F", 1, 0},
      {"upper-case X is no hexadecimal", u"0X1f", 0, 0},
      {"letters after a decimal", u"12ab", 12, 12},
      {"the largest int", u"2147483647", INT_MAX, INT_MAX},
      {"the smallest int", u"-2147483648", INT_MIN, INT_MIN},
      {"beyond the largest int is clamped", u"99999999999999999999", INT_MAX, INT_MAX},
      {"beyond the smallest int is clamped", u"-2147483649", INT_MIN, INT_MIN},
      {"hexadecimal beyond the range is clamped", u"0x1ffffffff", INT_MAX, 0},
  };
  for (const Case& c : cases) {
    // The "[next]" record after each number checks that whatever the number reader leaves unread
    // does not spoil the record after it.
    WideString text = u"[n]\t=\t" + WideString(c.number) + u"\r\n[next]\t=\t9\r\n";
    CPrecompiledHeader full = LoadItemTable(Utf16(text), TableNumbers::kFull);
    EXPECT_EQ(full.Find(u"n"), c.full) << c.what;
    EXPECT_EQ(full.Find(u"next"), 9) << c.what;
    CPrecompiledHeader decimal = LoadItemTable(Utf16(text), TableNumbers::kDecimalOnly);
    EXPECT_EQ(decimal.Find(u"n"), c.decimalOnly) << c.what;
    EXPECT_EQ(decimal.Find(u"next"), 9) << c.what;
  }
}

// In both modes a number stops at the '[' that follows it without taking it, so each record on the
// single line still loads.
TEST(NameTableLoad, AnOpeningBracketEndingANumberStartsTheNextRecord) {
  for (TableNumbers numbers : {TableNumbers::kFull, TableNumbers::kDecimalOnly}) {
    CPrecompiledHeader table = LoadItemTable(Utf16(u"[a]=1[b]=2[c]=-3[d]=4"), numbers);
    ExpectNames(table, {{u"a", 1}, {u"b", 2}, {u"c", -3}, {u"d", 4}}, {}, "one line");
  }
}

// The tables are looked for as item, npc, skill, quest, manual, category. NPC_PCH.TXT is not
// reported as missing, so the upper-case file name is found. "shared" is 1 in item, 1000002 in npc
// and 4 in category; the last table, category, wins.
TEST(NameTableLoad, LoadsSixTablesInOrderAndReportsMissingOnes) {
  ScratchDir dir;
  dir.Write("item_pch.txt", Utf16(u"[shared]\t=\t1\r\n[item]\t=\t10\r\n"));
  dir.Write("NPC_PCH.TXT", Utf16(u"[shared]\t=\t1000002\r\n"));
  dir.Write("quest_pch.txt", Utf16(u"[quest]\t3\r\n"));
  dir.Write("category_pch.txt", Utf16(u"[shared]\t=\t4\r\n"));
  WorkingDirectory here(dir.Path());

  CPrecompiledHeader table;
  // AddName before Load stores "defined" as 1, and the load keeps it.
  table.AddName(u"defined");
  testing::internal::CaptureStdout();
  // The two messages come in the load order of the six tables, with "\r\n" line ends.
  table.Load(u".\\", platform::Stream::kOut);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Can't find precompiled file[skill_pch.txt]\r\n"
            "Can't find precompiled file[manual_pch.txt]\r\n");
  // Later tables win; loading adds to what was there.
  ExpectNames(table, {{u"shared", 4}, {u"item", 10}, {u"quest", 3}, {u"defined", 1}}, {}, "six");

  // The same two tables are missing here, but a load given std::nullopt prints nothing.
  CPrecompiledHeader quiet;
  testing::internal::CaptureStdout();
  quiet.Load(u".\\", std::nullopt);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(quiet.Find(u"item"), 10);
}

// What a load from the working directory says on standard output; loaded takes its answer. The
// load may be made with no descriptor left.
std::string LoadReport(CPrecompiledHeader& table, bool& loaded, bool noDescriptorsLeft = false) {
  testing::internal::CaptureStdout();
  {
    // The optional lets NoDescriptorsLeft exist only inside this block, so descriptors are free
    // again before the captured output is read.
    std::optional<test_support::NoDescriptorsLeft> none;
    if (noDescriptorsLeft) none.emplace();
    loaded = table.Load(u".\\", platform::Stream::kOut);
    // The console is flushed before the capture ends so that everything the load printed is in it.
    platform::FlushConsole();
  }
  return testing::internal::GetCapturedStdout();
}

// A table that opens but cannot be read (a link to /proc/self/mem, whose reads fail with EIO)
// is no table that ends there: it is named after the tables that cannot be found, the others
// still load, and the load answers false; byte streams say the same of their file.
TEST(NameTableLoad, ATableThatCannotBeReadIsReported) {
  ScratchDir dir;
  dir.Write("npc_pch.txt", Utf16(u"[guard]\t=\t1000002\r\n"));
  ::symlink("/proc/self/mem", (dir.Path() + "/item_pch.txt").c_str());
  ::symlink("/proc/self/mem", (dir.Path() + "/category_pch.txt").c_str());
  WorkingDirectory here(dir.Path());

  CPrecompiledHeader table;
  bool loaded = true;
  // The tables that cannot be found are listed first, in load order, and the read failures follow,
  // with "\n" line ends. npc still loads and the result is false.
  EXPECT_EQ(LoadReport(table, loaded),
            "Can't find precompiled file[skill_pch.txt]\r\n"
            "Can't find precompiled file[quest_pch.txt]\r\n"
            "Can't find precompiled file[manual_pch.txt]\r\n"
            "Reading item_pch.txt failed\n"
            "Reading category_pch.txt failed\n");
  EXPECT_FALSE(loaded);
  EXPECT_EQ(table.Find(u"guard"), 1000002);

  FILE* readable = std::fopen("npc_pch.txt", "rb");
  // LoadTableFile answers true for a file that reads through to its end.
  EXPECT_TRUE(CPrecompiledHeader().LoadTableFile(readable));
  std::fclose(readable);

  FILE* failing = std::fopen("item_pch.txt", "rb");
  CByteStream stream(failing);
  // A failed read yields 0 and leaves the stream both AtEnd and Failed, so a read error ends a
  // table as end of file does but can still be told apart.
  EXPECT_EQ(ReadUtf16Char(stream), 0);
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_TRUE(stream.Failed());
  std::fclose(failing);
}

// A table that is there but cannot be opened (a folder in its place, a link to itself) is named
// with the reason, in the order of the tables among those not found; none of the tables is read
// then, and the load answers false. With no descriptor left, every table is such a one.
TEST(NameTableLoad, ATableThatCannotBeOpenedIsNamedAndNoneIsRead) {
  // Traced: npc_pch.txt is a folder and skill_pch.txt a link to itself, so both open errors are
  // named with the system's reason, in load order, before the tables not found. item and quest
  // exist, yet Size stays 0, since an open failure stops every table from being read.
  ScratchDir dir;
  dir.Write("item_pch.txt", Utf16(u"[item]\t=\t10\r\n"));
  dir.MakeFolder("npc_pch.txt");
  ::symlink("Skill_Pch.txt", (dir.Path() + "/Skill_Pch.txt").c_str());
  dir.Write("quest_pch.txt", Utf16(u"[quest]\t3\r\n"));
  WorkingDirectory here(dir.Path());

  CPrecompiledHeader table;
  bool loaded = true;
  EXPECT_EQ(LoadReport(table, loaded),
            "Opening npc_pch.txt failed: Is a directory\n"
            "Opening skill_pch.txt failed: Too many levels of symbolic links\n"
            "Can't find precompiled file[manual_pch.txt]\r\n"
            "Can't find precompiled file[category_pch.txt]\r\n");
  EXPECT_FALSE(loaded);
  EXPECT_EQ(table.Size(), 0u);

  // With no descriptor left, each of the six tables, whether present or not, is reported as
  // failing to open with "Too many open files".
  std::string out = LoadReport(table, loaded, /*noDescriptorsLeft=*/true);
  EXPECT_FALSE(loaded);
  for (const char* name : {"item", "npc", "skill", "quest", "manual", "category"})
    EXPECT_NE(out.find("Opening " + std::string(name) + "_pch.txt failed: Too many open files\n"),
              std::string::npos)
        << out;
}

// The folder is given as an absolute path ending in "/" instead of the working directory. npc is
// loaded after item, so its number for "twin" replaces item's.
TEST(NameTableLoad, ItemAndNpcTablesShareOneNamespace) {
  ScratchDir dir;
  dir.Write("item_pch.txt", Utf16(u"[twin]\t=\t5\r\n"));
  dir.Write("npc_pch.txt", Utf16(u"[twin]\t=\t1000005\r\n"));
  CPrecompiledHeader table;
  table.Load(WideString(dir.Path().begin(), dir.Path().end()) + u"/", std::nullopt);
  EXPECT_EQ(table.Find(u"twin"), 1000005);
}

// AddName stores 1, even over the 7 that "a" was loaded with.
TEST(NameTable, AddNameStoresOne) {
  CPrecompiledHeader table = LoadItemTable(Utf16(u"[a]=7\r\n[minus]=-1\r\n"));
  table.AddName(u"a");
  table.AddName(u"new");
  EXPECT_EQ(table.Find(u"a"), 1);
  EXPECT_EQ(table.Find(u"new"), 1);
  // A name stored as -1 reads as absent, as the lookup cannot tell them apart.
  EXPECT_EQ(table.Find(u"minus"), -1);
  EXPECT_EQ(table.Find(u"missing"), -1);
  // The array carries a NUL after "new", yet the lookup still finds "new".
  const char16_t withNul[] = {u'n', u'e', u'w', 0};
  EXPECT_EQ(table.Find(withNul), 1);
}

// 20000 distinct generated names plus two long ones give Size 20002; for i = 27 the name is "nb27"
// and its number 27.
TEST(NameTable, HoldsManyNamesAndLongOnes) {
  WideString text;
  for (int i = 0; i < 20000; ++i)
    text += u"[n" + WideString(1, char16_t(u'a' + i % 26)) + IntToText(i) + u"]\t=\t" +
            IntToText(i) + u"\r\n";
  // 70000 units is more than 65535, the most a 16-bit count holds. The name and its 65535-unit
  // prefix must stay distinct records, and the 69999-unit prefix must be absent.
  WideString longName(70000, u'L');  // longer than one unit can count
  longName[69999] = u'x';
  text += u"[" + longName + u"]\t=\t77\r\n[" + longName.substr(0, 65535) + u"]\t=\t78\r\n";
  CPrecompiledHeader table = LoadItemTable(Utf16(text));
  EXPECT_EQ(table.Size(), 20002u);
  for (int i = 0; i < 20000; ++i)
    ASSERT_EQ(table.Find(u"n" + WideString(1, char16_t(u'a' + i % 26)) + IntToText(i)), i);
  EXPECT_EQ(table.Find(longName), 77);
  EXPECT_EQ(table.Find(longName.substr(0, 65535)), 78);
  EXPECT_EQ(table.Find(longName.substr(0, 69999)), -1);
  EXPECT_EQ(table.Find(u"n"), -1);
}

// The table as the stream readers read it, record by record: what the loader must agree with
// wherever the ends of its blocks fall.
Names ReadWithStreamReaders(const std::string& bytes, TableNumbers numbers) {
  Bytes file(bytes);
  CByteStream& stream = file.Stream();
  // ReadByte answers a negative value at end, which is why each byte is checked before it is
  // pushed back.
  int low = stream.ReadByte();
  int high = stream.ReadByte();
  // Only the bytes FF FE are skipped as the mark. Otherwise the bytes are pushed back high first,
  // so that low is read again first.
  if (!(low == 0xFF && high == 0xFE)) {
    if (high >= 0) stream.Unread(static_cast<uint8_t>(high));
    if (low >= 0) stream.Unread(static_cast<uint8_t>(low));
  }
  Names names;
  while (!stream.AtEnd()) {
    WideString name = ReadBracketedName(stream);
    // The loop stops at the end or at an empty name, as the loader does.
    if (stream.AtEnd() || name.empty()) break;
    int number = numbers == TableNumbers::kFull ? ReadNumber(stream) : ReadDecimalInt(stream);
    // Like the loader, the key is cut at its first NUL unit, and a later record of the same name
    // overwrites an earlier one.
    names[name.substr(0, name.find(u'\0'))] = number;
  }
  return names;
}

// A table of a few hundred thousand units of records in every shape the loader meets, from a
// fixed seed, so that the ends of its blocks fall inside names, separators and numbers.
std::string MixedTable(unsigned seed, size_t units, size_t longName) {
  static const std::u16string_view kSeparators[] = {u"\t=\t", u"\t", u"", u" x ", u"\r\n", u"[b"};
  static const std::u16string_view kNumbers[] = {u"12",   u"-5",   u"0x1f",       u"-",
                                                 u"12-3", u"0X1F", u"9999999999", u"7"};
  static const std::u16string_view kLineEnds[] = {u"\r\n", u"", u"[", u"\r\n\r\n", u" "};
  uint32_t state = seed;
  // A linear congruential step whose low 8 bits are dropped before the value is reduced by the
  // bound; the fixed seed makes every table repeatable.
  auto next = [&state](uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  };
  WideString text;
  while (text.size() < units) {
    WideString name;
    size_t length = 1 + next(24);
    for (size_t i = 0; i < length; ++i) {
      // About one unit in 40 each is a NUL, a '[' or a Hangul syllable; the rest are the letters a
      // to f, so names repeat often.
      uint32_t kind = next(40);
      name.push_back(kind == 0 ? u'\0' : kind == 1 ? u'[' : kind == 2 ? u'\uAC00' : char16_t(u'a' + next(6)));
    }
    text += u"[" + name + u"]";
    text += kSeparators[next(std::size(kSeparators))];
    text += kNumbers[next(std::size(kNumbers))];
    text += kLineEnds[next(std::size(kLineEnds))];
    // The long name goes in once, past the middle of the text; setting longName to 0 keeps it from
    // being added again.
    if (longName > 0 && text.size() > units / 2) {
      text += u"[" + WideString(longName, u'L') + u"]\t=\t3\r\n";
      longName = 0;
    }
  }
  // The table ends in a record with no line end after its number.
  text += u"[last]\t=\t42";
  return Utf16(text);
}

TEST(NameTableLoad, AgreesWithTheStreamReadersWhereverABlockEnds) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // A 20000-unit name fills the start, then 100000 short records without marks follow, so later
  // blocks hold far more records than the first.
  std::string sparseStart = Utf16(u"[" + WideString(20000, u's') + u"]=1\r\n");
  for (int i = 0; i < 100000; ++i) sparseStart += Utf16(u"[" + IntToText(i) + u"]" + IntToText(i), false);
  const Case cases[] = {
      {"mixed records", MixedTable(1, 400000, 0)},
      {"mixed records, another seed", MixedTable(7, 300001, 0)},
      {"a name longer than the buffer", MixedTable(3, 200000, 600000)},
      {"names far denser after the first block", sparseStart},
      {"no byte-order mark", MixedTable(5, 300000, 0).substr(2)},
  };
  for (const Case& c : cases) {
    for (TableNumbers numbers : {TableNumbers::kFull, TableNumbers::kDecimalOnly}) {
      Names expected = ReadWithStreamReaders(c.bytes, numbers);
      CPrecompiledHeader table = LoadItemTable(c.bytes, numbers);
      // The size check keeps a table that reads as almost empty from making the comparisons below
      // pass with nothing in them.
      ASSERT_GT(expected.size(), 100u) << c.what;
      EXPECT_EQ(table.Size(), expected.size()) << c.what;
      for (const auto& [name, number] : expected) {
        if (number == -1) continue;  // reads as absent
        ASSERT_EQ(table.Find(name), number) << c.what;
      }
    }
  }
}

// For every length from 0 to 13 and every NUL position, CutAndHash must shorten the view to the
// text before the first NUL and give the same hash as Hash of that cut text. nul == length puts no
// NUL in.
TEST(NameMap, CutAndHashStopsAtTheFirstNulUnit) {
  for (size_t length = 0; length <= 13; ++length) {
    WideString name;
    for (size_t i = 0; i < length; ++i) name.push_back(char16_t(u'a' + i));
    for (size_t nul = 0; nul <= length; ++nul) {
      WideString text = name;
      if (nul < length) text[nul] = u'\0';
      std::u16string_view view = text;
      uint64_t hash = CNameMap::CutAndHash(view);
      std::u16string_view cut = std::u16string_view(name).substr(0, nul);
      EXPECT_EQ(view, cut) << length << " " << nul;
      EXPECT_EQ(hash, CNameMap::Hash(cut)) << length << " " << nul;
    }
  }
  // Units whose bytes hold zeros are no NUL units.
  const WideString units = {0x0100, 0x0001, 0xFF00, 0x00FF, 0x8000};
  std::u16string_view view = units;
  CNameMap::CutAndHash(view);
  EXPECT_EQ(view.size(), units.size());
}

TEST(NameTableReaders, ReadUtf16Char) {
  // The bytes are little-endian: "A\0" is u'A' and "\0\xAC" is U+AC00. The 'z' after them is a
  // lone byte.
  Bytes bytes(std::string("A\0\x00\xAC", 4) + "z");
  EXPECT_EQ(ReadUtf16Char(bytes.Stream()), u'A');
  EXPECT_EQ(ReadUtf16Char(bytes.Stream()), u'\uAC00');
  EXPECT_FALSE(bytes.Stream().AtEnd());
  // A single remaining byte makes no unit: the read gives 0 and the stream is at its end. AtEnd
  // was still false before this read.
  EXPECT_EQ(ReadUtf16Char(bytes.Stream()), 0);  // a lone last byte
  EXPECT_TRUE(bytes.Stream().AtEnd());
  EXPECT_EQ(ReadUtf16Char(bytes.Stream()), 0);
}

// The reader skips to the first '[' and reads to the next ']'. In "]x[y]" the stray ']' is
// skipped, so y is read. "[cut" gives the partial name with the stream at its end.
TEST(NameTableReaders, ReadBracketedName) {
  struct Case {
    const char* what;
    std::u16string_view text;
    WideString name;
    bool atEnd;
  };
  const Case cases[] = {
      {"text before the name", u"ab[name]rest", u"name", false},
      {"an empty name", u"[]", u"", false},
      {"no opening bracket", u"plain", u"", true},
      {"no closing bracket", u"[cut", u"cut", true},
      {"a closing bracket first", u"]x[y]", u"y", false},
  };
  for (const Case& c : cases) {
    Bytes bytes(Utf16(c.text, false));
    EXPECT_EQ(ReadBracketedName(bytes.Stream()), c.name) << c.what;
    EXPECT_EQ(bytes.Stream().AtEnd(), c.atEnd) << c.what;
  }
}

// A name is read in runs within the stream's blocks: the runs must give what reading unit by unit
// gives, wherever the name lies against the blocks' ends and whatever the stream's position.
TEST(NameTableReaders, BracketedNamesAcrossBlocksAndOddPositions) {
  WideString text;
  std::vector<WideString> names;
  for (size_t i = 0; text.size() < 200000; ++i) {
    // Names are 1 to 5000 units long (1 + i * 37 % 5000) and end in a Hangul syllable, so they
    // land at many places against the block ends.
    names.push_back(WideString(1 + i * 37 % 5000, static_cast<char16_t>(u'a' + i % 26)) + u"\uAC00");
    text += u" [" + names.back() + u"]\r\n";
  }
  for (size_t skipped : {0, 1}) {
    // One byte read ahead of the text puts every unit at an odd place in the blocks.
    std::string bytes = std::string(skipped, 'x') + Utf16(text, false) + "\x41";  // a lone last byte
    Bytes file(bytes);
    // With skipped = 1 the leading 'x' is read as a single byte, so every unit after it starts at
    // an odd byte offset.
    for (size_t i = 0; i < skipped; ++i) file.Stream().ReadByte();
    for (const WideString& name : names) ASSERT_EQ(ReadBracketedName(file.Stream()), name) << skipped;
    WideString rest;
    EXPECT_FALSE(AppendBracketedName(file.Stream(), rest));
    EXPECT_TRUE(file.Stream().AtEnd());
  }
  // 0x5D is the low byte of ']' with no high byte, so the name is never closed.
  // AppendBracketedName answers false but keeps the 40000 units it appended.
  Bytes cut(Utf16(u"[" + WideString(40000, u'c'), false) + "\x5D");  // "]" without its high byte
  WideString name;
  EXPECT_FALSE(AppendBracketedName(cut.Stream(), name));
  EXPECT_EQ(name, WideString(40000, u'c'));
}

// Both readers stop before "[x]", so the next name read is "x". "0x10" is 16 to ReadNumber but 0
// to ReadDecimalInt. Empty text gives 0 and an empty name.
TEST(NameTableReaders, ReadDecimalIntAndReadNumber) {
  struct Case {
    std::u16string_view text;
    int decimal;
    int full;
    std::u16string_view rest;  // what the next name read finds
  };
  const Case cases[] = {
      {u"\t=\t42\r\n[x]", 42, 42, u"x"},
      {u" -8[x]", -8, -8, u"x"},
      {u"0x10[x]", 0, 16, u"x"},
      {u"", 0, 0, u""},
  };
  for (const Case& c : cases) {
    Bytes decimal(Utf16(c.text, false));
    EXPECT_EQ(ReadDecimalInt(decimal.Stream()), c.decimal);
    EXPECT_EQ(ReadBracketedName(decimal.Stream()), c.rest);
    Bytes full(Utf16(c.text, false));
    EXPECT_EQ(ReadNumber(full.Stream()), c.full);
    EXPECT_EQ(ReadBracketedName(full.Stream()), c.rest);
  }
}

// Every unit below 0x100 is checked: only the ASCII digits and '-' pass.
TEST(NameTableReaders, IsDigitOrMinus) {
  for (char16_t unit = 0; unit < 0x100; ++unit)
    EXPECT_EQ(IsDigitOrMinus(unit), (unit >= u'0' && unit <= u'9') || unit == u'-') << int(unit);
  EXPECT_FALSE(IsDigitOrMinus(0xFF10));  // a full-width digit
}

}  // namespace
