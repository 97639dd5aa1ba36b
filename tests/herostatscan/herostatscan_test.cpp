// herostatscan on inputs too large to keep as case folders: they must end in time and cleanly.
#include <gtest/gtest.h>

#include "e2e/harness.h"

namespace {

using e2e::File;
using e2e::Utf16;

File Script(std::u16string_view text) { return {"pc_parameter.txt", Utf16(text)}; }

TEST(HerostatscanRobustness, ListOfAMillionNumbers) {
  std::u16string script = u"moving_speed_begin\nFFighter = { 1";
  for (int i = 0; i < 999999; ++i) script += u" ; 2.5";
  script += u" }\nMFighter = { 1 ; 2 ; 3 ; 4 ; 5 ; 6 ; 7 ; 8 }\nmoving_speed_end\n";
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
  std::u16string script = u"org_jump_begin FFighter = 1 org_jump_end\n";
  std::string messages;
  for (int i = 0; i < 100000; ++i) {
    script += u"/*[";
    messages += "[LEXER_ERROR] Invalid char = /\n[LEXER_ERROR] Invalid char = *\n"
                "[LEXER_ERROR] Invalid char = [\n";
  }
  e2e::RunAndCheck({Script(script)},
                   {messages + "--- PCParam Data(2 lines) checking succeeded ---\n", "", 0, {}});
}

TEST(HerostatscanRobustness, RandomBytesEndCleanly) {
  std::string bytes;
  unsigned state = 777;
  for (int i = 0; i < 200000; ++i) {
    state = state * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(state >> 16));
  }
  e2e::Result result = e2e::Run({{"pc_parameter.txt", bytes}});
  EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.exitCode;
  EXPECT_NE(result.out.find(result.exitCode == 0 ? "checking succeeded" : "failed."), std::string::npos);
}

}  // namespace
