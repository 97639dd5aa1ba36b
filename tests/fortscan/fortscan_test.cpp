// fortscan on inputs too large to keep as case folders: deep comments and huge strings and lists
// end cleanly (random bytes are among the common checks).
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
  std::u16string opens = e2e::Repeated(u"/*\n", 100000);
  std::u16string closes = e2e::Repeated(u"*/", 100000);
  e2e::RunAndCheck({Script(opens + closes + u"castle_begin [c] 401 owning_npc_list = {{[lost];1}} castle_end"),
                    Npcs(u"")},
                   {kTables + "Undefined word[lost] in line [100001]\n", "", 1, {}});
  // Left open at the end of a block: the rest of the script is comment.
  e2e::RunAndCheck({Script(u"castle_begin [c] 401 castle_end\n" + opens + closes.substr(2) + u"tax_rate"),
                    Npcs(u"")},
                   {kTables + kFinished, "", 0, {}});
}

TEST(FortscanRobustness, HugeStringsAndLists) {
  std::u16string name(1000000, u'n');
  std::u16string script = u"castle_begin [" + name + u"] 401 owning_npc_list = {{[" + name + u"];1}" +
                          e2e::Repeated(u";{[known];2}", 200000) + u"} residence_territory = {{1;2;3;4}" +
                          e2e::Repeated(u";{;;;}", 200000);
  script += u"} additional_npc_list = {{[" + name + u"x];1;2}} castle_end\n";
  e2e::RunAndCheck({Script(script), Npcs(u"[known]\t=\t1\r\n")},
                   {kTables + "Undefined word[" + std::string(1000000, 'n') + "x] in line [1]\n", "", 1, {}});
}

}  // namespace
