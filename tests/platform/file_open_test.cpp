#include "platform/file_open.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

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

}  // namespace
