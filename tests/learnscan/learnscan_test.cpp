// learnscan on inputs too large to keep as case folders: they must end in time and cleanly.
#include <gtest/gtest.h>

#include "e2e/harness.h"

namespace {

using e2e::File;
using e2e::Utf16;

const std::string kFinished = "--- Skillacquire Data checking finished ---\n";
const std::string kTables = e2e::MissingTables();
const std::u16string kClassBlock = u"fighter_begin include_fighter fighter_end\r\n";

File Script(std::u16string_view text) { return {"skillacquire.txt", Utf16(text)}; }

TEST(LearnscanRobustness, HugeStringAndHugeItemList) {
  std::u16string name(1000000, u'n');
  std::u16string script = u"fighter_begin skill_begin skill_name = [" + name + u"] item_needed = {";
  for (int i = 0; i < 100000; ++i) script += i == 0 ? u"{[a];1}" : u";{[a];1}";
  script += u"} skill_end fighter_end";
  std::string a = "Undefined word[a] in line [1]\n";
  e2e::RunAndCheck({Script(script)},
                   {kTables + "Undefined word[" + std::string(1000000, 'n') + "] in line [1]\n" +
                        e2e::Repeated(a, 100000) + kFinished,
                    "", 0, {}});
}

// Brackets that no "]" closes, and one-line comments that no "*/" closes, each scan the rest
// once: every one is a stray character and the run ends in time.
TEST(LearnscanRobustness, ManyUnclosedBracketsAndComments) {
  std::u16string script =
      kClassBlock + e2e::Repeated(u"/* ", 100000) + u"\n" + e2e::Repeated(u"[", 100000);
  e2e::RunAndCheck({Script(script)},
                   {kTables +
                        e2e::Repeated("[LEXER_ERROR] Invalid char = /\n[LEXER_ERROR] Invalid char = *\n", 100000) +
                        e2e::Repeated("[LEXER_ERROR] Invalid char = [\n", 100000) + kFinished,
                    "", 0, {}});
}

// A one-line comment longer than the scanner's blocks, its "*/" split across two of them.
TEST(LearnscanRobustness, LongOneLineComment) {
  for (size_t length : {100000u, 4094u, 4095u, 4096u}) {
    std::u16string script = u"/*" + std::u16string(length, u'x') + u"*/" + kClassBlock + u"/* " +
                            std::u16string(length, u'*') + u" */";
    e2e::RunAndCheck({Script(script)}, {kTables + kFinished, "", 0, {}});
  }
}

}  // namespace
