// abilityscan end to end, for inputs too large to keep as case files (the cases are in cases/).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/harness.h"

namespace {

using e2e::File;
using e2e::Utf16;

const std::string kFinished = "--- Skill Data checking finished ---\n";
// The tables are loaded before the skill tables are emptied: in a fresh directory all six are
// missing.
const std::string kTables = e2e::MissingTables();

std::string Failed(int line) { return "parsing line[" + std::to_string(line) + "] failed.\n"; }

File Script(std::u16string_view text) { return {"skilldata.txt", Utf16(text)}; }

// The three tables a run leaves.
std::vector<File> Tables(std::u16string_view pch, std::u16string_view pch2,
                         std::u16string_view pch3) {
  return {{"skill_pch.txt", Utf16(pch)},
          {"skill_pch2.txt", Utf16(pch2)},
          {"skill_pch3.txt", Utf16(pch3)}};
}
const std::vector<File> kEmptyTables = Tables(u"", u"", u"");

// Bad input ends cleanly, with every line the parse reached written.
TEST(AbilityscanRobustness, HugeStringAndHugeLists) {
  std::u16string name(1000000, u'n');
  std::u16string script = u"skill_begin skill_name = [" + name + u"] skill_id = 1 category = { 0";
  std::u16string categories = u"0\t=\t1\r\n";
  for (int i = 1; i < 200000; ++i) {
    script += u";" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    categories += std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u"\t=\t1\r\n";
  }
  script += u"} operate_cond = {";
  for (int i = 0; i < 100000; ++i) script += u"{equip_shield};";
  script += u"{can_summon}} effect = {";
  for (int i = 0; i < 100000; ++i) script += u"{p_luck};";
  script += u"{p_passive}} skill_end\n";
  e2e::RunAndCheck({Script(script)}, {kTables + kFinished, "", 0,
                                      Tables(u"[" + name + u"]\t=\t256\r\n",
                                             u"256 0 0 0 0 0 0 -12345\r\n", categories)});
}

TEST(AbilityscanRobustness, UnclosedBracketAndDeeplyNestedComments) {
  // A "[" that nothing closes, before a long run of text.
  std::u16string open = u"skill_begin skill_name = [" + std::u16string(1000000, u'a') + u"\n";
  e2e::RunAndCheck({Script(open)},
                   {kTables + "[LEXER_ERROR] Invalid char[[]\n" + Failed(1) + kFinished,
                    "syntax error\n", 1, kEmptyTables});
  std::u16string nested;
  for (int i = 0; i < 200000; ++i) nested += u"/*\n";
  std::u16string closed = nested;
  for (int i = 0; i < 200000; ++i) closed += u"*/";
  closed += u"skill_begin skill_name = [after] skill_end";
  e2e::RunAndCheck(
      {Script(closed)},
      {kTables + kFinished, "", 0, Tables(u"[after]\t=\t0\r\n", u"0 0 0 0 0 0 0 -12345\r\n", u"")});
  // Left open, the comments take the rest of the script.
  e2e::RunAndCheck(
      {Script(u"skill_begin skill_name = [c] skill_end" + nested + u"*/ skill_begin &")},
      {kTables + kFinished, "", 0, Tables(u"[c]\t=\t0\r\n", u"0 0 0 0 0 0 0 -12345\r\n", u"")});
}

TEST(AbilityscanRobustness, RandomBytesEndCleanly) {
  unsigned state = 2024;
  for (int round = 0; round < 4; ++round) {
    std::string bytes;
    for (int i = 0; i < 100000; ++i) {
      state = state * 1103515245u + 12345u;
      // Later rounds draw from the script's own characters, so that tokens and comments form.
      static const char kScriptBytes[] = "skill_begin_end=;{}[]/*@-$.0123456789 \n\r\t&";
      unsigned char byte = static_cast<unsigned char>(state >> 16);
      if (round > 0 && i % 2 == 0)
        byte = static_cast<unsigned char>(kScriptBytes[(state >> 8) % (sizeof kScriptBytes - 1)]);
      if (round > 0 && i % 2 == 1) byte = 0;
      bytes.push_back(static_cast<char>(byte));
    }
    e2e::Result result = e2e::Run({{"skilldata.txt", bytes}});
    result.Remove();  // what is checked is in memory
    EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.exitCode;
    EXPECT_EQ(result.out.substr(result.out.size() - std::min(result.out.size(), kFinished.size())),
              kFinished);
  }
}

}  // namespace
