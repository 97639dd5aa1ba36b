// herostatscan on inputs too large to keep as case folders: they must end in time and cleanly.
#include <gtest/gtest.h>

#include "e2e/harness.h"

namespace {

using e2e::File;
using e2e::Utf16;

File Script(std::u16string_view text) { return {"pc_parameter.txt", Utf16(text)}; }

TEST(HerostatscanRobustness, ListOfAMillionNumbers) {
  std::u16string script = u"moving_speed_begin\nFFighter = { 1" + e2e::Repeated(u" ; 2.5", 999999) +
                          u" }\nMFighter = { 1 ; 2 ; 3 ; 4 ; 5 ; 6 ; 7 ; 8 }\nmoving_speed_end\n";
  e2e::RunAndCheck({Script(script)},
                   {"PC_Parameter.txt line[2], moving_speed int counter is different\n"
                    "--- PCParam Data(5 lines) checking succeeded ---\n",
                    "", 0, {}});
}

TEST(HerostatscanRobustness, HugeStringIsASyntaxErrorOnItsLastLine) {
  std::u16string text(1000000, u's');
  for (size_t i = 0; i < text.size(); i += 1000) text[i] = u'\n';
  e2e::RunAndCheck({Script(u"org_jump_begin\n[" + text + u"] org_jump_end\n")},
                   {"parsing line[1002] failed.\n", "syntax error\n", 1, {}});
}

TEST(HerostatscanRobustness, ManyUnclosedBrackets) {
  std::u16string script = u"org_jump_begin FFighter = 1 org_jump_end\n" + e2e::Repeated(u"/*[", 100000);
  std::string messages = e2e::Repeated(
      "[LEXER_ERROR] Invalid char = /\n[LEXER_ERROR] Invalid char = *\n[LEXER_ERROR] Invalid char = [\n",
      100000);
  e2e::RunAndCheck({Script(script)},
                   {messages + "--- PCParam Data(2 lines) checking succeeded ---\n", "", 0, {}});
}

}  // namespace
