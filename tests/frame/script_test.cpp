// The script a lexer reads: both ways of reading it deliver the same units, the byte-order-mark
// rule, the Script-folder rule; the text store that keeps token texts of a streamed script.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/copy_loader.h"
#include "frame/script.h"
#include "frame/text_store.h"
#include "foundation/table_writer.h"
#include "tests/support/pipe_feed.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/stale_view.h"

namespace {

class ScriptTest : public testing::Test {
 protected:
  static std::string WorkFolder(const test_support::ScratchDir& dir) {
    dir.MakeFolder("work");
    dir.MakeFolder("Script");
    return dir.Join("work");
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  test_support::ScratchDir dir_;
  test_support::WorkingDirectory cwd_{WorkFolder(dir_)};
};

// A stream read ahead, taken a block at a time where the blocks lie, as the lexer scans it: each
// block's head room and the unit after it may be written.
std::u16string BlockUnits(CScript& script) {
  EXPECT_TRUE(script.HasBlocks());
  std::u16string units;
  size_t count = 0;
  for (char16_t* block; (block = script.TakeBlock(&count)) != nullptr;) {
    units.append(block, count);
    block[-static_cast<ptrdiff_t>(CScript::kBlockHeadUnits)] = 0;
    block[count] = 0;
    script.ReleaseBlock();
  }
  EXPECT_EQ(nullptr, script.TakeBlock(&count)) << "after the end";
  return units;
}

std::u16string AllUnits(CScript& script) {
  if (script.IsWholeCopy()) {
    const char16_t* units = script.Units();
    do {
      EXPECT_EQ(0, script.Units()[script.UnitCount()]) << "the sentinel after the units read";
    } while (script.ReadMore() > 0);
    EXPECT_EQ(units, script.Units()) << "the copy never moves";
    EXPECT_EQ(0u, script.ReadMore()) << "after the end";
    EXPECT_FALSE(script.ReadFailed());
    return std::u16string(script.Units(), script.UnitCount());
  }
  if (script.HasBlocks()) return BlockUnits(script);
  std::u16string units;
  char16_t block[3];  // small blocks: units and marks across block ends
  for (size_t got; (got = script.Pull(block, 3)) > 0;) units.append(block, got);
  EXPECT_EQ(0u, script.Pull(block, 3)) << "after the end";
  return units;
}

struct UnitsCase {
  const char* name;
  std::string bytes;
  std::u16string units;
};

const std::vector<UnitsCase> kUnitsCases = {
    {"Empty", "", u""},
    {"OneByte", "\xFF", u""},
    {"OnlyTheByteOrderMark", "\xFF\xFE", u""},
    {"ByteOrderMarkAndOddByte", std::string("\xFF\xFE\x41", 3), u""},
    {"ByteOrderMarkSkipped", std::string("\xFF\xFE\x41\x00\x42\x00", 6), u"AB"},
    {"FiveBytes", std::string("\xFF\xFE\x41\x00\x42", 5), u"A"},
    {"FirstUnitKeptWithoutMark", std::string("\x41\x00\x42\x00", 4), u"AB"},
    {"OtherFirstBytesKept", std::string("\xFE\xFF\x42\x00", 4), u"\xFFFE" u"B"},
    {"MarkLaterIsAnOrdinaryUnit", std::string("\x41\x00\xFF\xFE", 4), u"A\xFEFF"},
    {"ZeroAndHighUnits", std::string("\xFF\xFE\x00\x00\xFF\xFF\x00\xD8", 8),
     std::u16string{0, 0xFFFF, 0xD800}},
};

TEST_F(ScriptTest, EveryWayOfReadingDeliversTheSameUnits) {
  for (const UnitsCase& c : kUnitsCases) {
    SCOPED_TRACE(c.name);
    WriteBytes("script.txt", c.bytes);
    std::unique_ptr<CScript> copy = CScript::Load(u"script.txt");
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(c.units, AllUnits(*copy));
    EXPECT_EQ(c.units, AllUnits(*CScript::FromBytes(c.bytes)));
    std::unique_ptr<CScript> stream = CScript::Stream(std::fopen("script.txt", "rb"));
    EXPECT_EQ(c.units, AllUnits(*stream));
    test_support::CPipeFeed pipe(c.bytes);
    std::unique_ptr<CScript> piped = CScript::Stream(pipe.Reading());
    EXPECT_FALSE(piped->HasBlocks());
    EXPECT_EQ(c.units, AllUnits(*piped));
  }
  // Bytes or units with no storage at all (an empty view) are an empty script.
  EXPECT_EQ(u"", AllUnits(*CScript::FromBytes(std::string_view())));
  EXPECT_EQ(u"", AllUnits(*CScript::FromText(std::u16string_view())));
}

TEST_F(ScriptTest, EveryUnitValueSurvives) {
  std::string bytes = "\xFF\xFE";
  std::u16string all;
  for (int unit = 0; unit <= 0xFFFF; ++unit) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
    all.push_back(static_cast<char16_t>(unit));
  }
  WriteBytes("script.txt", bytes);
  EXPECT_EQ(all, AllUnits(*CScript::Load(u"script.txt")));
  EXPECT_EQ(all, AllUnits(*CScript::Stream(std::fopen("script.txt", "rb"))));
}

// A copy is read a block at a time as the scan reaches it, and a stream ahead of it: a script of
// several blocks, ending in an odd byte, arrives whole and in order either way.
TEST_F(ScriptTest, AScriptReadInBlocksArrivesWhole) {
  std::string bytes = "\xFF\xFE";
  std::u16string all;
  for (int i = 0; i < 1500000; ++i) {
    char16_t unit = static_cast<char16_t>(i * 7919);
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
    all.push_back(unit);
  }
  bytes.push_back('\x41');
  WriteBytes("script.txt", bytes);
  std::unique_ptr<CScript> copy = CScript::Load(u"script.txt");
  ASSERT_NE(nullptr, copy);
  EXPECT_LT(copy->UnitCount(), all.size()) << "the rest is read as the scan reaches it";
  EXPECT_EQ(all, AllUnits(*copy));
  // A stream of the same file is read ahead of the scan in blocks, and one over a pipe as it
  // comes: the same units.
  EXPECT_EQ(all, AllUnits(*CScript::Stream(std::fopen("script.txt", "rb"))));
  {
    test_support::CPipeFeed pipe(bytes);
    EXPECT_EQ(all, AllUnits(*CScript::Stream(pipe.Reading())));
  }
  // One dropped after its first block stops its reading at once.
  std::unique_ptr<CScript> dropped = CScript::Stream(std::fopen("script.txt", "rb"));
  size_t count = 0;
  char16_t* first = dropped->TakeBlock(&count);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(all.substr(0, count), std::u16string(first, count)) << "the mark left out";
  dropped.reset();
}

// A file that changes after it was opened: one that grows at its end is read up to the size it had when
// opened; one that is rewritten shorter ends no later than it was, what was read before staying
// as it was (how much of the old text the reading thread had taken by then is a matter of timing).
TEST_F(ScriptTest, ACopyOfAFileThatChangesWhileItIsRead) {
  std::string bytes(6 << 20, 'a');
  WriteBytes("script.txt", bytes);
  std::unique_ptr<CScript> grown = CScript::Load(u"script.txt");
  ASSERT_NE(nullptr, grown);
  std::ofstream("script.txt", std::ios::binary | std::ios::app)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_EQ(std::u16string(3 << 20, u'\x6161'), AllUnits(*grown));

  std::unique_ptr<CScript> shrunk = CScript::Load(u"script.txt");
  ASSERT_NE(nullptr, shrunk);
  size_t first = shrunk->UnitCount();
  WriteBytes("script.txt", std::string(3 << 20, 'b'));
  std::u16string units = AllUnits(*shrunk);
  ASSERT_GE(units.size(), first);
  EXPECT_LE(units.size(), size_t{6} << 20);
  EXPECT_EQ(std::u16string(first, u'\x6161'), units.substr(0, first));
  EXPECT_EQ(std::u16string::npos, units.find_first_not_of(u"\x6161\x6262"));
}

TEST_F(ScriptTest, ScriptPlaces) {
  WriteBytes("../Script/npcdata.txt", "S\0");
  WriteBytes("npcdata.txt", "W\0");
  EXPECT_EQ(u"..\\Script\\npcdata.txt", ChooseScriptPath(u"npcdata.txt", ScriptPlace::kScriptFolderFirst));
  EXPECT_EQ(u"npcdata.txt", ChooseScriptPath(u"npcdata.txt", ScriptPlace::kWorkingDirectory));
  std::remove("../Script/npcdata.txt");
  EXPECT_EQ(u"npcdata.txt", ChooseScriptPath(u"npcdata.txt", ScriptPlace::kScriptFolderFirst));
  // A copy there that cannot be opened (a folder, a link to itself) is chosen all the same: it
  // is reported when it is opened, not passed over for the working directory's.
  ::mkdir("../Script/npcdata.txt", 0755);
  EXPECT_EQ(u"..\\Script\\npcdata.txt", ChooseScriptPath(u"npcdata.txt", ScriptPlace::kScriptFolderFirst));
  ::symlink("itemdata.txt", "../Script/itemdata.txt");
  EXPECT_EQ(u"..\\Script\\itemdata.txt", ChooseScriptPath(u"itemdata.txt", ScriptPlace::kScriptFolderFirst));
  // A FIFO there is chosen without being opened for reading, which would release a writer
  // waiting for the reader, or take what it wrote.
  ::mkfifo("../Script/skilldata.txt", 0644);
  EXPECT_EQ(u"..\\Script\\skilldata.txt",
            ChooseScriptPath(u"skilldata.txt", ScriptPlace::kScriptFolderFirst));
  // No Script folder at all: nothing is there.
  ::rename("../Script", "../Elsewhere");
  EXPECT_EQ(u"skilldata.txt", ChooseScriptPath(u"skilldata.txt", ScriptPlace::kScriptFolderFirst));
}

TEST_F(ScriptTest, MissingOrFolderScriptDoesNotLoad) {
  EXPECT_EQ(nullptr, CScript::Load(u"absent.txt"));
  EXPECT_EQ(nullptr, CScript::Open(u"absent.txt"));
  ::mkdir("folder.txt", 0755);
  EXPECT_EQ(nullptr, CScript::Load(u"folder.txt"));
  EXPECT_EQ(nullptr, CScript::Open(u"folder.txt"));
}

// A file that opens but fails to read ends there, and says so, in every reading mode: a stream
// read as it comes (a folder, which fopen itself opens), a stream read ahead and a whole copy
// (a link to /proc/self/mem, whose reads fail with EIO), and the copy loader a whole copy of a
// known size is read by. A whole copy that cannot read its first block is no script, and tells
// why.
TEST_F(ScriptTest, AFileThatCannotBeReadToItsEndSaysSo) {
  WriteBytes("npcdata.txt", std::string("\xFF\xFE\x41\x00", 4));
  std::unique_ptr<CScript> readable = CScript::Open(u"npcdata.txt");
  ASSERT_NE(nullptr, readable);
  EXPECT_EQ(u"A", AllUnits(*readable));
  EXPECT_FALSE(readable->ReadFailed());

  ::mkdir("folder.txt", 0755);
  std::unique_ptr<CScript> folder = CScript::Stream(std::fopen("folder.txt", "rb"));
  ASSERT_FALSE(folder->HasBlocks()) << "pulled";
  EXPECT_EQ(u"", AllUnits(*folder));
  EXPECT_TRUE(folder->ReadFailed());

  std::unique_ptr<CScript> failing = CScript::Stream(std::fopen("/proc/self/mem", "rb"));
  ASSERT_TRUE(failing->HasBlocks());
  EXPECT_EQ(u"", AllUnits(*failing));
  EXPECT_TRUE(failing->ReadFailed());

  ::symlink("/proc/self/mem", "mem.txt");
  CScript::Failure failure = CScript::Failure::kNone;
  EXPECT_EQ(nullptr, CScript::Load(u"mem.txt", &failure));
  EXPECT_EQ(CScript::Failure::kCannotRead, failure);
  EXPECT_EQ(nullptr, CScript::Load(u"absent.txt", &failure));
  EXPECT_EQ(CScript::Failure::kCannotOpen, failure);
  EXPECT_NE(nullptr, CScript::Load(u"npcdata.txt", &failure));
  EXPECT_EQ(CScript::Failure::kNone, failure);

  std::vector<char16_t> units(CCopyLoader::BlockUnits() * 2 + 1);
  FILE* file = std::fopen("/proc/self/mem", "rb");
  {
    std::unique_ptr<CCopyLoader> loader = CCopyLoader::Start(file, units.data(), 0, units.size() - 1);
    ASSERT_NE(nullptr, loader);
    EXPECT_EQ(0u, loader->TakeBlock());
    EXPECT_TRUE(loader->Failed());
  }
  std::fclose(file);
}

TEST(TextStore, TextsLiveUntilTheRecordAfterTheirs) {
  CTextStore store;
  TextView first = store.Keep(u"first");
  std::u16string big(200000, u'x');
  TextView large = store.Keep(big);
  // Enough texts to fill several blocks.
  std::vector<TextView> many;
  for (int i = 0; i < 50000; ++i) many.push_back(store.Keep(u"name_" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26))));
  store.EndRecord();
  TextView lookAhead = store.Keep(u"look-ahead");
  EXPECT_EQ(u"first", first.View());
  EXPECT_EQ(big, large.View());
  for (int i = 0; i < 50000; ++i)
    ASSERT_EQ(u"name_" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)), many[static_cast<size_t>(i)].View());
  store.EndRecord();
  EXPECT_EQ(u"look-ahead", lookAhead.View());
}

// A text read after the record after its own has ended: a grammar that calls EndRecord one rule
// too early. In sanitizer builds the read stops the run, even after later records have filled
// blocks of their own (a released block is not reused at once there).
TEST(TextStore, ATextReadAfterItsReleaseIsCaught) {
  SKIP_UNLESS_STALE_MEMORY_IS_POISONED();
  EXPECT_DEATH(
      {
        CTextStore store;
        TextView name = store.Keep(u"north_keep");
        store.EndRecord();
        store.EndRecord();
        for (int record = 0; record < 8; ++record) {
          for (int i = 0; i < 10000; ++i) store.Keep(u"later_text");
          store.EndRecord();
        }
        std::printf("%zu\n", name.Str().size());
      },
      test_support::kStaleRead);
}

TEST_F(ScriptTest, TableLines) {
  CUtf16LineWriter table("table.txt");
  ASSERT_TRUE(table.Open());
  table.WriteNameLine(u"sword", 7);
  table.WriteNameLine(std::u16string_view(u"cut\0off", 7), -2147483647 - 1);
  table.WriteNameLine(u"quest", 12, u"\t");
  table.WritePairLine(-1, 2147483647);
  table.Write(u"plain\r\n");
  ASSERT_TRUE(table.Close());
  std::u16string expected =
      u"\xFEFF[sword]\t=\t7\r\n[cut]\t=\t-2147483648\r\n[quest]\t12\r\n-1\t=\t2147483647\r\nplain\r\n";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(expected.data()), expected.size() * 2),
            ReadBytes("table.txt"));
}

}  // namespace
