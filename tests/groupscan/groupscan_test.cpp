// groupscan end to end: categorydata.txt in, category_pch.txt and the console report out.
#include <gtest/gtest.h>

#include "e2e/harness.h"

namespace {

using e2e::File;
using e2e::Utf16;

const std::string kFinished = "--- Category Data checking finished ---\n";
// category_pch.txt is emptied before the tables load, so it is always found.
const std::string kTables = e2e::MissingTables({"category_pch.txt"});

File Script(std::u16string_view text) { return {"categorydata.txt", Utf16(text)}; }
File Pch(std::u16string_view lines) { return {"category_pch.txt", Utf16(lines)}; }

struct Case {
  const char* name;
  std::vector<File> files;
  std::string out;
  std::string err;
  int exitCode;
  std::u16string pch;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class GroupscanCase : public testing::TestWithParam<Case> {};

TEST_P(GroupscanCase, Runs) {
  const Case& c = GetParam();
  e2e::RunAndCheck(c.files, {c.out, c.err, c.exitCode, {Pch(c.pch)}});
}

const char16_t kTwoCategories[] =
    u"// two categories\r\n"
    u"category_define_begin\r\n"
    u"\tname = [weapons]\r\n"
    u"\tcategory = { 1 ; -2 ; @sword }\r\n"
    u"category_define_end\r\n"
    u"category_define_begin name = [all weapons] category = { @weapons ; 0 } category_define_end\r\n";

INSTANTIATE_TEST_SUITE_P(
    Scripts, GroupscanCase,
    testing::Values(
        Case{"CategoriesNumberedInScriptOrder",
             {Script(kTwoCategories), {"item_pch.txt", Utf16(u"[sword]\t=\t7\r\n")}},
             e2e::MissingTables({"item_pch.txt", "category_pch.txt"}) + kFinished, "", 0,
             u"[weapons]\t=\t0\r\n[all weapons]\t=\t1\r\n"},
        Case{"UndefinedReferencesAndInvalidCharacters",
             {Script(u"category_define_begin name = [a] category = { @later ; @a ; 1 } "
                     u"category_define_end\n#\ncategory_define_begin name = [later] "
                     u"category = { @a } category_define_end Ab\n")},
             kTables + "Undefined word[@later] in precompiled header\n"
                       "Undefined word[@a] in precompiled header\n"
                       "invalid char [#] at line [2]\n"
                       "invalid char [A] at line [3]\n"
                       "invalid char [b] at line [3]\n" +
                 kFinished,
             "", 0, u"[a]\t=\t0\r\n[later]\t=\t1\r\n"},
        Case{"RepeatedNameGetsASecondLine",
             {Script(u"category_define_begin name = [x] category = { 1 } category_define_end\n"
                     u"category_define_begin name = [x] category = { 2 } category_define_end\n")},
             kTables + kFinished, "", 0, u"[x]\t=\t0\r\n[x]\t=\t1\r\n"},
        Case{"NewlinesInsideStringsAreCounted",
             {Script(u"category_define_begin name = [two\nline\nname]\n"
                     u"category = { 1 } category_define_end\n2.5 ")},
             kTables + "parsing line[5] failed.\n" + kFinished, "syntax error\n", 1,
             u"[two\nline\nname]\t=\t0\r\n"},
        Case{"MissingClosingKeywordKeepsTheLine",
             {Script(u"category_define_begin name = [open] category = { 1 }\n\n")},
             kTables + "parsing line[3] failed.\n" + kFinished, "syntax error\n", 1,
             u"[open]\t=\t0\r\n"},
        Case{"EmptyScriptFailsAtLineOne", {Script(u"")},
             kTables + "parsing line[1] failed.\n" + kFinished, "syntax error\n", 1, u""},
        Case{"CommentOnlyScriptFails", {Script(u"// nothing here\n// at all")},
             kTables + "parsing line[2] failed.\n" + kFinished, "syntax error\n", 1, u""},
        Case{"CommentAtTheEndOfTheInput",
             {Script(u"category_define_begin name = [c] category = { 1 } category_define_end"
                     u"// trailing 1.5 @x")},
             kTables + kFinished, "", 0, u"[c]\t=\t0\r\n"},
        Case{"EmptyMemberListFails",
             {Script(u"category_define_begin name = [c] category = { } category_define_end")},
             kTables + "parsing line[1] failed.\n" + kFinished, "syntax error\n", 1, u""},
        Case{"LeadingZeroSplitsTheNumber",
             {Script(u"category_define_begin name = [c] category = { 012 } category_define_end")},
             kTables + "parsing line[1] failed.\n" + kFinished, "syntax error\n", 1, u""},
        Case{"ReferenceToTheCategoryBeingDefined",
             {Script(u"category_define_begin name = [self] category = { @self } "
                     u"category_define_end")},
             kTables + "Undefined word[@self] in precompiled header\n" + kFinished, "", 0,
             u"[self]\t=\t0\r\n"},
        Case{"ReferenceEndsAtTheFirstNonAsciiUnit",
             {Script(u"category_define_begin name = [c] category = { @\u00e9 1 } "
                     u"category_define_end")},
             kTables + "invalid char [@] at line [1]\n"
                       "invalid char [\u00e9] at line [1]\n" +
                 kFinished,
             "", 0, u"[c]\t=\t0\r\n"}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Byte-level cases: the byte-order mark and odd lengths.
TEST(GroupscanBytes, FirstUnitIsKeptUnlessItIsTheByteOrderMark) {
  e2e::RunAndCheck(
      {{"categorydata.txt",
        e2e::Utf16Bare(u"category_define_begin name = [c] category = { 1 } category_define_end")}},
      {kTables + kFinished, "", 0, {Pch(u"[c]\t=\t0\r\n")}});
}

TEST(GroupscanBytes, OddLastByteIsIgnored) {
  e2e::RunAndCheck(
      {{"categorydata.txt",
        Utf16(u"category_define_begin name = [c] category = { 1 } category_define_end") + "#"}},
      {kTables + kFinished, "", 0, {Pch(u"[c]\t=\t0\r\n")}});
}

TEST(GroupscanBytes, OneByteScriptIsEmpty) {
  e2e::RunAndCheck({{"categorydata.txt", "\xFF"}},
                   {kTables + "parsing line[1] failed.\n" + kFinished, "syntax error\n", 1, {Pch(u"")}});
}

TEST(GroupscanStartup, MissingScript) {
  e2e::RunAndCheck(
      {}, {"[checkers/groupscan/main.cpp][{LINE}] Read from categorydata.txt file failed\n", "", 1,
           {Pch(u"")}});
}

TEST(GroupscanStartup, TableThatCannotBeCreated) {
  // A folder in the table's place: the table cannot be opened for writing.
  e2e::RunAndCheck(
      {Script(u"category_define_begin name = [c] category = { 1 } category_define_end"),
       {"category_pch.txt/keep", ""}},
      {"[checkers/groupscan/main.cpp][{LINE}] Can't open category_pch.txt for writing\n", "", 1, {}});
}

// The tables are read with the decimal-only reader, after category_pch.txt has been emptied.
TEST(GroupscanTables, DecimalOnlyReaderAndRecordAfterANumber) {
  e2e::RunAndCheck(
      {Script(u"category_define_begin name = [c] category = { @hex ; @after ; @old } "
              u"category_define_end"),
       // "0x-1" reads as 0 (the "x" ends the number); "[after]" follows a number directly.
       {"item_pch.txt", Utf16(u"[hex]\t=\t0x-1\r\n[minus]\t=\t-1[after]\t=\t4\r\n")},
       // A table without a byte-order mark keeps its first record.
       {"npc_pch.txt", e2e::Utf16Bare(u"[npc]\t=\t1000001\r\n")},
       // An earlier run's categories are gone before the load.
       Pch(u"[old]\t=\t0\r\n")},
      {e2e::MissingTables({"item_pch.txt", "npc_pch.txt", "category_pch.txt"}) +
           "Undefined word[@old] in precompiled header\n" + kFinished,
       "", 0, {Pch(u"[c]\t=\t0\r\n")}});
}

TEST(GroupscanRobustness, HugeStringAndHugeList) {
  std::u16string name(1000000, u'n');
  std::u16string script = u"category_define_begin name = [" + name + u"] category = { 1";
  for (int i = 0; i < 999999; ++i) script += u" ; 7";
  script += u" } category_define_end\n";
  e2e::RunAndCheck({Script(script)},
                   {kTables + kFinished, "", 0, {Pch(u"[" + name + u"]\t=\t0\r\n")}});
}

TEST(GroupscanRobustness, RandomBytesEndCleanly) {
  std::string bytes;
  unsigned state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(state >> 16));
  }
  e2e::Result result = e2e::Run({{"categorydata.txt", bytes}});
  EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.exitCode;
  EXPECT_NE(result.out.find(kFinished), std::string::npos);
}

}  // namespace
