// fortscan on inputs too large to keep as case folders: deep comments, huge strings and lists and
// random bytes end cleanly.
#include <gtest/gtest.h>

#include "e2e/harness.h"

namespace {

using e2e::File;
using e2e::Utf16;

const std::string kFinished = "--- Castle Data Checking finished ---\r\n";
const std::string kTables = e2e::MissingTables({"npc_pch.txt"});

File Script(std::u16string_view text) { return {"castledata.txt", Utf16(text)}; }
File Npcs(std::u16string_view lines) { return {"npc_pch.txt", Utf16(lines)}; }

TEST(FortscanRobustness, DeeplyNestedComments) {
  std::u16string opens;
  for (int i = 0; i < 100000; ++i) opens += u"/*\n";
  std::u16string closes;
  for (int i = 0; i < 100000; ++i) closes += u"*/";
  e2e::RunAndCheck({Script(opens + closes + u"castle_begin [c] 1 owning_npc_list = {{[lost];1}} castle_end"),
                    Npcs(u"")},
                   {kTables + "Undefined word[lost] in line [100001]\n", "", 1, {}});
  // Left open at the end of a block: the rest of the script is comment.
  e2e::RunAndCheck({Script(u"castle_begin [c] 1 castle_end\n" + opens + closes.substr(2) + u"tax_rate"),
                    Npcs(u"")},
                   {kTables + kFinished, "", 0, {}});
}

TEST(FortscanRobustness, HugeStringsAndLists) {
  std::u16string name(1000000, u'n');
  std::u16string script = u"castle_begin [" + name + u"] 1 owning_npc_list = {{[" + name + u"];1}";
  for (int i = 0; i < 200000; ++i) script += u";{[known];2}";
  script += u"} residence_territory = {{1;2;3;4}";
  for (int i = 0; i < 200000; ++i) script += u";{;;;}";
  script += u"} additional_npc_list = {{[" + name + u"x];1;2}} castle_end\n";
  e2e::RunAndCheck({Script(script), Npcs(u"[known]\t=\t1\r\n")},
                   {kTables + "Undefined word[" + std::string(1000000, 'n') + "x] in line [1]\n", "", 1, {}});
}

TEST(FortscanRobustness, RandomBytesEndCleanly) {
  for (unsigned seed : {1u, 2u, 3u}) {
    std::string bytes = "\xFF\xFE";
    unsigned state = seed;
    for (int i = 0; i < 200000; ++i) {
      state = state * 1103515245u + 12345u;
      // Mostly script characters (the literal's closing NUL among them), so that the parse
      // gets somewhere before it stops.
      char16_t unit = (state >> 28) < 12 ? u"castle_begin[]{};=/*\n $-0123456789.&"[(state >> 16) % 37]
                                         : static_cast<char16_t>(state >> 8);
      bytes.push_back(static_cast<char>(unit & 0xFF));
      bytes.push_back(static_cast<char>(unit >> 8));
    }
    e2e::Result result = e2e::Run({{"castledata.txt", bytes}});
    EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.exitCode;
    bool finished = result.out.find(kFinished) != std::string::npos;
    bool stoppedAtNpc = result.out.find("Undefined word[") != std::string::npos;
    EXPECT_TRUE(finished != stoppedAtNpc);
  }
}

}  // namespace
