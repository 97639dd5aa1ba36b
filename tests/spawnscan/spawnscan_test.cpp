// spawnscan on scripts too large to keep as case folders: the run ends with its report, never
// with a crash or a hang (random bytes are among the common checks).
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness.h"
#include "tests/support/scratch_dir.h"

namespace {

using e2e::File;
using e2e::Utf16;

const std::string kFinished = "\r\n--- NpcPos Data Checking finished ---\r\n";
const std::string kNpcTable = "npc_pch.txt";

File Script(std::u16string_view text) { return {"npcpos.txt", Utf16(text)}; }
File Npcs() { return {kNpcTable, Utf16(u"[n]\t=\t1000001\r\n")}; }

std::u16string Number(long long value) {
  std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

// A territory of count corners, each edge one step right and one step steeper than the one
// before, closed by a nearly flat lid: convex, with coordinates up to about count^2 / 8. With
// dent, one corner is pulled inside.
std::u16string Bowl(const std::u16string& name, int count, bool dent) {
  std::u16string text = u"territory_begin [" + name + u"]\r\n{";
  long long y = 0;
  for (int x = 0; x < count; ++x) {
    long long cornerY = dent && x == count / 2 ? y + 1000000 : y;
    if (x > 0) text += u";";
    text += u"{" + Number(x) + u";" + Number(cornerY) + u";-100;100}";
    y += x - count / 2;
  }
  return text + u"}\r\nterritory_end\r\n";
}

TEST(Spawnscan, TerritoriesOfAHundredThousandCorners) {
  std::u16string script =
      Bowl(u"bowl", 100000, false) + Bowl(u"dented", 100000, true) +
      u"npcmaker_begin [bowl];[dented] npc_begin [n] total = 1 npc_end npcmaker_end\r\n";
  e2e::RunAndCheck(
      {Script(script), Npcs()},
      {e2e::MissingTables({kNpcTable}) + "Territory [dented] is not convex!\r\n" + kFinished,
       "",
       0,
       {}});
}

TEST(Spawnscan, HugeListsAndStrings) {
  // A maker naming 100,000 territories, way points and delays by the 100,000, AI parameters
  // that replace one another, and an NPC name of a million units.
  std::u16string script = u"territory_begin [t] {{0;0;0;1};{1;0;0;1};{0;1;0;1}} territory_end\r\n";
  script += u"npcmaker_begin [t]" + e2e::Repeated(u";[t]", 100000);
  script += u"\r\nnpc_begin [n] WayPoints = {(1;2;3)" +
            e2e::Repeated(u";(-2147483648;2147483647;0)", 100000);
  script += u"} WayPointDelays = {1 sec" + e2e::Repeated(u";2 min", 100000);
  script += u"} ai_parameters = {[a]=[1]";
  for (int i = 0; i < 100000; ++i) script += u";[a]=[" + Number(i) + u"]";
  std::u16string longName(1000000, u'x');
  script +=
      u"}\r\nnpc_end\r\nnpc_begin [" + longName + u"] pos = anywhere npc_end\r\nnpcmaker_end\r\n";
  e2e::RunAndCheck({Script(script), Npcs()},
                   {e2e::MissingTables({kNpcTable}) + "Undefined npc[" + std::string(1000000, 'x') +
                        "] in line [5]\r\n" + kFinished,
                    "",
                    0,
                    {}});
}

TEST(Spawnscan, ParserMessagesAreInTheAnsiCodePage) {
  // The checks' messages are converted to the locale's character set, the lexer's are not.
  e2e::Result result;
  {
    test_support::ScopedEnv locale("LC_ALL", "ko_KR.EUC-KR");
    result = e2e::RunForOutput(
        {Script(u"territory_begin [\uB9C8\uC744] {{0;0;0;1}} territory_end\u00B7\r\n")});
  }
  // \uB9C8\uC744 in EUC-KR; U+00B7 is an invalid character, printed as UTF-8 by the lexer.
  EXPECT_EQ(result.out, e2e::MissingTables() + "Territory [\xB8\xB6\xC0\xBB] is not convex!\r\n" +
                            "invalid char [\xC2\xB7] at line [1]\n" + kFinished);
  EXPECT_EQ(result.exitCode, 0);
}

}  // namespace
