// missionscan's quest phase on inputs too large to keep as case files: deep nesting and a very
// long bracket text. None may crash, hang or lose a table line (random bytes are among the common
// checks).
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness.h"

namespace {

using e2e::File;
using e2e::Utf16;

const std::string kTables = e2e::MissingTables({"item_pch.txt", "npc_pch.txt"});
const File kItems{"item_pch.txt", Utf16(u"[small_sword]\t=\t3001\r\n")};
const File kNpcs{"npc_pch.txt", Utf16(u"[gremlin]\t=\t1007001\r\n")};

// The quest phase's closing line, then the merge phase's on an empty AI script.
std::string Succeeded(int lines) {
  return "--- QuestData(" + std::to_string(lines) + " lines) checking succeeded ---\n"
         "--- Quest Merge process succeeded ---\n";
}

File Quests(std::u16string_view text) { return {"questdata.txt", Utf16(text)}; }
const File kEmptyAiScript{"ai_script.txt", Utf16(u"")};

TEST(MissionscanLargeInput, HundredThousandNestedBrackets) {
  std::u16string name = std::u16string(100000, u'[') + u"x" + std::u16string(100000, u']');
  std::u16string text = u"quest_begin quest_id = 1 quest_name = [" + name + u"] quest_end\r\n";
  e2e::RunAndCheck({kItems, kNpcs, Quests(text), kEmptyAiScript},
                   {kTables + Succeeded(2), "", 0,
                    {{"quest_pch.txt", Utf16(u"[" + name + u"]\t1\r\n")}}});
}

TEST(MissionscanLargeInput, HundredThousandNestedComments) {
  std::u16string text = std::u16string() + u"quest_begin quest_id = 1 quest_name = [a] quest_end\n";
  for (int i = 0; i < 100000; ++i) text += u"/*\n";
  for (int i = 0; i < 100000; ++i) text += u"*/";
  text += u"\nquest_begin quest_id = 2 quest_name = [b] quest_end\n/* /* never closed\n";
  e2e::RunAndCheck({kItems, kNpcs, Quests(text), kEmptyAiScript},
                   {kTables + Succeeded(100005), "", 0,
                    {{"quest_pch.txt", Utf16(u"[a]\t1\r\n[b]\t2\r\n")}}});
}

TEST(MissionscanLargeInput, TenMillionUnitBracketText) {
  std::u16string code(10000000, u'x');
  for (size_t i = 1000; i < code.size(); i += 1000) code[i] = u'\n';
  std::u16string text =
      u"quest_begin quest_id = 1 quest_name = [long]\n npc_begin npc_name = [gremlin]\n"
      u"  created_event_begin handler() = [" + code + u"] created_event_end\n"
      u" npc_end\nquest_end\nquest_begin quest_id = 2 quest_name = [after] quest_end";
  e2e::RunAndCheck({kItems, kNpcs, Quests(text), kEmptyAiScript},
                   {kTables + Succeeded(9999 + 5 + 1), "", 0,
                    {{"quest_pch.txt", Utf16(u"[long]\t1\r\n[after]\t2\r\n")}}});
}

// A million line feeds in one run of a bracket text, across many of the stream's blocks: each is
// counted once.
TEST(MissionscanLargeInput, MillionLineFeedsInOneBracketText) {
  std::u16string text =
      u"quest_begin quest_id = 1 quest_name = [feeds]\n npc_begin npc_name = [gremlin]\n"
      u"  created_event_begin handler() = [" + std::u16string(1000000, u'\n') +
      u"] created_event_end\n npc_end\nquest_end";
  e2e::RunAndCheck({kItems, kNpcs, Quests(text), kEmptyAiScript},
                   {kTables + Succeeded(2 + 1000000 + 2 + 1), "", 0,
                    {{"quest_pch.txt", Utf16(u"[feeds]\t1\r\n")}}});
}

}  // namespace
