// abilityscan end to end, for inputs too large to keep as case files (the cases are in cases/).
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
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

// The new skill_pch.txt (under whatever name) holds more than its first block of lines.
bool WritingSkillTable(const std::string& workDir) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(workDir, error)) {
    if (entry.path().filename().string().starts_with("skill_pch.txt") &&
        entry.file_size(error) > (size_t{1} << 16))
      return true;
  }
  return false;
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A run ended part-way leaves the tables of the run before byte for byte. Ended by a signal it
// can take, it leaves nothing else; killed outright it may leave its temporaries, and the next
// run is not disturbed by them.
TEST(AbilityscanKilledRun, EarlierTablesStayWhole) {
  const std::vector<File> earlier =
      Tables(u"[earlier]\t=\t256\r\n", u"256 0 0 0 0 0 0 -12345\r\n", u"0\t=\t1\r\n");
  // Long enough that the run is still writing well after its first lines reach the disk; the
  // stray "!" of every skill is reported, so a report that goes to a closed pipe soon meets it.
  constexpr int kSkills = 120000;
  std::u16string skills;
  skills.reserve(kSkills * 80);
  for (int i = 1; i <= kSkills; ++i) {
    std::u16string number;
    for (char c : std::to_string(i)) number.push_back(static_cast<char16_t>(c));
    skills += u"skill_begin skill_name = [skill_" + number + u"] skill_id = " + number +
              u" level = 1 ! skill_end\r\n";
  }
  std::vector<File> files = earlier;
  files.push_back(Script(skills));
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGKILL}) {
    SCOPED_TRACE(strsignal(signal));
    e2e::Result run = e2e::RunEndedPartWay(files, {}, signal, WritingSkillTable);
    ASSERT_EQ(run.exitCode, 128 + signal) << "the run was not ended part-way";
    for (const File& table : earlier)
      EXPECT_TRUE(run.ReadFile(table.path) == table.bytes) << table.path << " changed";
    std::vector<std::string> names = FolderNames(run.workDir);
    if (signal != SIGKILL) {
      EXPECT_EQ(names, (std::vector<std::string>{"skill_pch.txt", "skill_pch2.txt", "skill_pch3.txt",
                                                 "skilldata.txt"}));
    } else {
      std::vector<File> next = {Script(u"skill_begin skill_name = [later] skill_id = 1 level = 1 skill_end")};
      for (const std::string& name : names)
        if (name.ends_with(".tmp")) next.push_back({name, run.ReadFile(name)});
      EXPECT_GT(next.size(), 1u) << "no temporary was left to trip on";
      e2e::RunAndCheck(next, {e2e::MissingTables() + kFinished, "", 0,
                              Tables(u"[later]\t=\t257\r\n", u"257 0 0 0 0 0 0 -12345\r\n", u"")});
    }
    run.Remove();
  }
}

}  // namespace
