// craftscan on inputs too large to keep as case folders: deep comments, huge strings and lists
// and runs of unclosed brackets end cleanly (random bytes are among the common checks).
#include <gtest/gtest.h>

#include "e2e/harness.h"

namespace {

using e2e::File;
using e2e::Utf16;

const std::string kFinished = "--- recipe Data Checking finished ---\r\n";
const std::string kTables = e2e::MissingTables({"item_pch.txt"});

File Script(std::u16string_view text) { return {"recipe.txt", Utf16(text)}; }
File Items(std::u16string_view lines) { return {"item_pch.txt", Utf16(lines)}; }

TEST(CraftscanRobustness, DeeplyNestedComments) {
  std::u16string opens = e2e::Repeated(u"/*\n", 100000);
  std::u16string closes = e2e::Repeated(u"*/", 100000);
  // Closed: the recipe after the comments is checked at its own line.
  e2e::RunAndCheck({Script(opens + closes + u"recipe_begin [r] 1 material = {{[lost];1}} recipe_end"),
                    Items(u"")},
                   {kTables + "Undefined item name[lost] in line [100001]\n" + kFinished, "", 0, {}});
  // Left open: the rest of the script is comment.
  e2e::RunAndCheck({Script(u"recipe_begin [r] 1 recipe_end\n" + opens + closes.substr(2) + u"level"),
                    Items(u"")},
                   {kTables + kFinished, "", 0, {}});
}

TEST(CraftscanRobustness, HugeStringsAndLists) {
  std::u16string name(1000000, u'n');
  std::u16string script = u"recipe_begin [" + name + u"] 1 material = {{[" + name + u"];1}" +
                          e2e::Repeated(u";{[known];2}", 200000) + u"} product = {{[" + name + u"x];1}} recipe_end\n";
  e2e::RunAndCheck({Script(script), Items(u"[known]\t=\t1\r\n[" + name + u"]\t=\t2\r\n")},
                   {kTables + "Undefined item name[" + std::string(1000000, 'n') + "x] in line [1]\n" +
                        kFinished,
                    "", 0, {}});
}

TEST(CraftscanRobustness, ManyUnclosedBrackets) {
  // Every "[" after the first unclosed one is reported at once, without a search for "]".
  std::u16string script = u"recipe_begin [r] 1 recipe_end\n" + std::u16string(300000, u'[');
  std::string expected = kTables + e2e::Repeated("[LEXER_ERROR] Invalid char[[]\n", 300000);
  e2e::RunAndCheck({Script(script), Items(u"")}, {expected + kFinished, "", 0, {}});
}

}  // namespace
