// abilityscan: checks skilldata.txt and writes the skill name table skill_pch.txt (each skill's
// name with its number, the id shifted left by 8 bits ORed with the level), skill_pch2.txt (one
// record per skill) and skill_pch3.txt (the categories of each skill). Its skill names are the
// first any other program needs, so it runs first in a world.
#include "checkers/frame/driver.h"
#include "parser_skill.h"
#include "platform/console.h"

int main() {
  // The tables are read before skill_pch.txt is emptied below, so "@" references in the script
  // resolve against the skills of the previous run.
  LoadNameTables();

  // main only tests that the script is there; the lexer reads its own copy.
  FILE* script = OpenScript("skilldata.txt");
  bool pchOpen = g_pchFile.Open();
  bool pch3Open = g_pch3File.Open();
  bool pch2Open = g_pch2File.Open();
  if (script == nullptr) {
    REPORT_STARTUP_FAILURE(u"[%s][%d] Read from Objects file failed");
    return kExitFailure;
  }
  // A table that cannot be created stops the run before the parse: a run without its tables
  // would leave the other programs without the skills.
  if (!pchOpen) {
    REPORT_STARTUP_FAILURE(u"[%s][%d] Can't open skill_pch.txt for writing\n");
    return kExitFailure;
  }
  if (!pch2Open) {
    REPORT_STARTUP_FAILURE(u"[%s][%d] Can't open skill_pch2.txt for writing\n");
    return kExitFailure;
  }
  if (!pch3Open) {
    REPORT_STARTUP_FAILURE(u"[%s][%d] Can't open skill_pch3.txt for writing\n");
    return kExitFailure;
  }

  CParserForSkill parser;
  if (!parser.create()) {
    REPORT_STARTUP_FAILURE(u"[%s][%d] CParserForSkill::create failed");
    std::fclose(script);
    return kExitFailure;
  }
  parser.lexer.BeginScript();

  bool parsed = parser.yyparse() == 0;
  if (!parsed)
    platform::PrintWide(platform::Stream::kOut, u"parsing line[%d] failed.\n",
                        parser.lexer.lineNumber + 1);

  bool written = CloseTables({&g_pchFile, &g_pch2File, &g_pch3File});
  platform::PrintNarrow(platform::Stream::kOut, "--- Skill Data checking finished ---\n");
  std::fclose(script);
  return parsed && written ? kExitSuccess : kExitFailure;
}
