// gearscan end to end, for inputs too large to keep as case files (the cases are in cases/).
#include <gtest/gtest.h>

#include "e2e/harness.h"

namespace {

using e2e::File;
using e2e::Utf16;

// An expected stdout starts with the harness's table messages (kTables), and a run that reaches
// the end of the script ends with kFinished.
const std::string kFinished = "--- Item Data Checking finished ---\r\n";
const std::string kTables = e2e::MissingTables();

// The script is written as itemdata.txt. item_pch.txt and item_pch2.txt are the tables the run
// writes, which RunAndCheck compares; every file is UTF-16 through Utf16.
File Script(std::u16string_view text) { return {"itemdata.txt", Utf16(text)}; }
File Items(std::u16string_view lines) { return {"item_pch.txt", Utf16(lines)}; }
File Categories(std::u16string_view lines) { return {"item_pch2.txt", Utf16(lines)}; }

std::string Failed(int line) {
  return "Parsing ItemData file failed at line[" + std::to_string(line) + "]";
}

// Bad input: no crash, no hang, nothing written lost.
TEST(GearscanRobustness, HugeStringsAndLists) {
  // The name has a million units and the damage list has 200001 entries. In the slot list, i %
  // 50000 == 0 holds for i = 0 and i = 50000, so exactly two "bogus" words are reported. The
  // category list 0;1;…;1 has 50000 entries, matching one "0" line and 49999 "1" lines in
  // item_pch2.txt.
  std::u16string name(1000000, u'n');
  std::u16string script = u"item_begin weapon 1 [" + name + u"] damage_range = {1";
  for (int i = 0; i < 200000; ++i) script += u";2";
  script += u"} slot_bit_type = {rhand";
  for (int i = 0; i < 100000; ++i) script += i % 50000 == 0 ? u";bogus" : u";LHAND";
  script += u"} category = {0";
  std::u16string categories = u"0\t=\t1\r\n";
  for (int i = 1; i < 50000; ++i) {
    script += u";1";
    categories += u"1\t=\t1\r\n";
  }
  script += u"} html = [" + name + u"] item_end\n";
  e2e::RunAndCheck({Script(script)},
                   {kTables + "Undefined word[bogus]\nUndefined word[bogus]\n" + kFinished,
                    "",
                    0,
                    {Items(u"[" + name + u"]\t=\t1\r\n"), Categories(categories)}});
}

TEST(GearscanRobustness, HugeUnclosedStringAtTheEnd) {
  std::u16string script = u"item_begin weapon 1 [a] item_end\nitem_begin weapon 2 [" +
                          std::u16string(1000000, u'x') + u"\n";
  e2e::RunAndCheck(
      {Script(script)},
      {kTables + Failed(2), "syntax error\n", 1, {Items(u"[a]\t=\t1\r\n"), Categories(u"")}});
}

TEST(GearscanRobustness, ManyItemsThenRandomBytes) {
  std::u16string script;
  std::u16string items;
  for (int i = 0; i < 2000; ++i) {
    std::u16string id;
    for (char c : std::to_string(i)) id.push_back(static_cast<char16_t>(c));
    script += u"item_begin etcitem " + id + u" [item_" + id + u"] item_end\n";
    items += u"[item_" + id + u"]\t=\t" + id + u"\r\n";
  }
  std::string bytes = Utf16(script);
  // A linear congruential generator with a fixed seed gives the same 200000 noise bytes on every
  // run. Each byte is bits 16 to 23 of the state.
  unsigned state = 2024;
  for (int i = 0; i < 200000; ++i) {
    state = state * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(state >> 16));
  }
  e2e::Result result = e2e::Run({{"itemdata.txt", bytes}});
  // The noise may or may not end in a parse failure, so either exit code is accepted.
  EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.exitCode;
  // The items before the noise are all in the table, whatever the noise did.
  std::string table = result.ReadFile("item_pch.txt");
  result.Remove();
  std::string expected = Utf16(items);
  // Only the prefix is compared, because the noise may add lines after the 2000 items.
  EXPECT_EQ(table.substr(0, expected.size()), expected);
}

}  // namespace
