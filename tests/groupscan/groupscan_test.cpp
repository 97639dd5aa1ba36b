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
  std::u16string script = u"category_define_begin name = [" + name + u"] category = { 1" +
                          e2e::Repeated(u" ; 7", 999999) + u" } category_define_end\n";
  e2e::RunAndCheck({{"categorydata.txt", Utf16(script)}},
                   {kTables + kFinished, "", 0, {{"category_pch.txt", Utf16(u"[" + name + u"]\t=\t0\r\n")}}});
}

}  // namespace
