#include "platform/file_open.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/no_descriptors_left.h"
#include "tests/support/scratch_dir.h"

namespace {

using test_support::NoDescriptorsLeft;
using test_support::ScratchDir;
using test_support::WorkingDirectory;

// A world folder with a sibling script folder, as the programs find them.
class FileOpenTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_.MakeFolder("World");
    dir_.MakeFolder("Script");
    dir_.Write("World/item_pch.txt", "items");
    dir_.Write("World/pc_parameter.txt", "params");
    dir_.Write("World/a.txt", "lower");
    dir_.Write("World/A.txt", "upper");
    dir_.Write("Script/NpcData.txt", "npcs");
  }

  ScratchDir dir_;
};

std::string ReadAll(FILE* file) {
  std::string bytes;
  char block[256];
  size_t count;
  while ((count = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, count);
  std::fclose(file);
  return bytes;
}

TEST_F(FileOpenTest, ResolvesWindowsNames) {
  WorkingDirectory here(dir_.Join("World"));
  struct Case {
    const char* name;
    const char* resolved;
  };
  const Case cases[] = {
      {"item_pch.txt", "item_pch.txt"},
      {".\\item_pch.txt", "./item_pch.txt"},
      {"PC_Parameter.txt", "pc_parameter.txt"},
      {".\\PC_PARAMETER.TXT", "./pc_parameter.txt"},
      {"..\\Script\\npcdata.txt", "../Script/NpcData.txt"},
      {"..\\script\\NPCDATA.txt", "../Script/NpcData.txt"},
      {"a.txt", "a.txt"},  // the exact name wins over another case
      {"A.txt", "A.txt"},
      {"New_File.txt", "New_File.txt"},  // a new file keeps its name as written
      {"..\\Nowhere\\x.txt", "../Nowhere/x.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ResolvePath(c.name), c.resolved) << c.name;
}

TEST_F(FileOpenTest, OpensWithoutRegardToCase) {
  WorkingDirectory here(dir_.Join("World"));
  FILE* file = platform::OpenFile(u"..\\SCRIPT\\npcdata.TXT", "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(ReadAll(file), "npcs");
  EXPECT_EQ(platform::OpenFile(std::string_view("missing.txt"), "rb"), nullptr);
}

TEST_F(FileOpenTest, WritingMatchesAnExistingFileOrCreatesTheWrittenName) {
  WorkingDirectory here(dir_.Join("World"));
  FILE* file = platform::OpenFile(u".\\ITEM_PCH.TXT", "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("rewritten", file);
  std::fclose(file);
  EXPECT_EQ(dir_.Read("World/item_pch.txt"), "rewritten");
  EXPECT_FALSE(dir_.Exists("World/ITEM_PCH.TXT"));

  file = platform::OpenFile(u".\\Quest_Pch.txt", "wb");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_TRUE(dir_.Exists("World/Quest_Pch.txt"));
}

TEST_F(FileOpenTest, WideNamesBeyondAsciiAreUtf8) {
  WorkingDirectory here(dir_.Join("World"));
  FILE* file = platform::OpenFile(u"\uAC00.txt", "wb");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_TRUE(dir_.Exists("World/\xEA\xB0\x80.txt"));
}

// Only a path that names nothing is absent: a missing file or folder, a file where a folder of
// the path should be, a link to nothing. Anything else there that cannot be opened is a failure
// with its own error. IsThere says the same without opening (a FIFO is not opened).
TEST_F(FileOpenTest, AnAbsentFileIsToldFromOneThatCannotBeOpened) {
  WorkingDirectory here(dir_.Join("World"));
  dir_.MakeFolder("World/folder.txt");
  ::symlink("loop.txt", dir_.Join("World/loop.txt").c_str());
  ::symlink("nowhere.txt", dir_.Join("World/dangling.txt").c_str());
  ::mkfifo(dir_.Join("World/fifo.txt").c_str(), 0644);
  struct Case {
    const char16_t* name;
    int error;
  };
  const Case cases[] = {
      {u"missing.txt", ENOENT},
      {u"..\\Nowhere\\x.txt", ENOENT},
      {u"dangling.txt", ENOENT},
      {u"item_pch.txt\\x.txt", ENOTDIR},
      {u"FOLDER.TXT", EISDIR},
      {u"loop.txt", ELOOP},
  };
  for (const Case& c : cases) {
    std::string name(c.name, c.name + std::u16string_view(c.name).size());
    errno = 0;
    EXPECT_EQ(platform::OpenFile(c.name, "rb"), nullptr) << name;
    EXPECT_EQ(errno, c.error) << name;
    bool absent = c.error == ENOENT || c.error == ENOTDIR;
    EXPECT_EQ(platform::IsAbsence(c.error), absent) << name;
    EXPECT_EQ(platform::IsThere(c.name), !absent) << name;
  }
  EXPECT_TRUE(platform::IsThere(u"..\\script\\NPCDATA.TXT"));
  EXPECT_TRUE(platform::IsThere(u"fifo.txt"));  // would wait for a writer, were it opened
  EXPECT_TRUE(platform::CanOpenForReading(u"fifo.txt"));
  EXPECT_FALSE(platform::CanOpenForReading(u"folder.txt"));
}

// A folder that cannot be read while a name is matched to its letter case (here: no descriptor
// left to read it with) may hold the file under another case: that is no absent file, and the
// folder's error comes through. With the folder readable again, the name matches as always.
TEST_F(FileOpenTest, AFolderThatCannotBeReadLeavesNoFileAbsent) {
  WorkingDirectory here(dir_.Join("World"));
  {
    NoDescriptorsLeft none;
    EXPECT_TRUE(platform::IsThere(u"..\\SCRIPT\\npcdata.txt"));
    EXPECT_TRUE(platform::IsThere(u"..\\Script\\skilldata.txt"));
    EXPECT_TRUE(platform::IsThere(u"missing.txt"));
    errno = 0;
    EXPECT_EQ(platform::OpenFile(std::string_view("..\\SCRIPT\\npcdata.txt"), "rb"), nullptr);
    EXPECT_EQ(errno, EMFILE);
  }
  EXPECT_EQ(platform::ResolvePath("..\\SCRIPT\\npcdata.txt"), "../Script/NpcData.txt");
  EXPECT_FALSE(platform::IsThere(u"..\\Script\\skilldata.txt"));
  EXPECT_FALSE(platform::IsThere(u"missing.txt"));
}

}  // namespace
