// groupscan end to end, for inputs too large to keep as case files (the cases are in cases/).
#include <gtest/gtest.h>

#include "e2e/harness.h"

namespace {

using e2e::Utf16;

const std::string kFinished = "--- Category Data checking finished ---\n";
// category_pch.txt is emptied before the tables load, so it is always found.
const std::string kTables = e2e::MissingTables({"category_pch.txt"});

TEST(GroupscanRobustness, HugeStringAndHugeList) {
  std::u16string name(1000000, u'n');
  std::u16string script = u"category_define_begin name = [" + name + u"] category = { 1";
  for (int i = 0; i < 999999; ++i) script += u" ; 7";
  script += u" } category_define_end\n";
  e2e::RunAndCheck({{"categorydata.txt", Utf16(script)}},
                   {kTables + kFinished, "", 0, {{"category_pch.txt", Utf16(u"[" + name + u"]\t=\t0\r\n")}}});
}

TEST(GroupscanRobustness, RandomBytesEndCleanly) {
  std::string bytes;
  unsigned state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(state >> 16));
  }
  e2e::Result result = e2e::Run({{"categorydata.txt", bytes}});
  result.Remove();  // what is checked is in memory
  EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.exitCode;
  EXPECT_NE(result.out.find(kFinished), std::string::npos);
}

}  // namespace
