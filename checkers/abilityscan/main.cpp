// abilityscan: checks skilldata.txt and writes the skill name table skill_pch.txt (each skill's
// name with its number, the id shifted left by 8 bits ORed with the level), skill_pch2.txt (one
// record per skill) and skill_pch3.txt (the categories of each skill). Its skill names are the
// first any other program needs, so it runs first in a world.
#include "frame/checker_main.h"
#include "parser_skill.h"

int main() {
  SkillTables tables;
  return RunChecker<CParserForSkill>(
      {
          .script = u"skilldata.txt",
          // The copy comes from the Script folder when it is there; the run still needs
          // skilldata.txt in the working directory.
          .reading = ScriptReading::kWholeCopy,
          .place = ScriptPlace::kScriptFolderFirst,
          // The tables are read before skill_pch.txt is emptied, so "@" references in the
          // script resolve against the skills of the previous run.
          .nameTables = NameTableLoad::kFirst,
          .tables = {{&tables.pch, u"[%s][%d] Can't open skill_pch.txt for writing\n"},
                     {&tables.pch2, u"[%s][%d] Can't open skill_pch2.txt for writing\n"},
                     {&tables.pch3, u"[%s][%d] Can't open skill_pch3.txt for writing\n"}},
          .tableOpening = TableOpening::kAllReportFirst,
          .readFailed = u"[%s][%d] Read from Objects file failed",
          .createFailed = u"[%s][%d] CParserForSkill::create failed",
          .parseFailed = u"parsing line[%lld] failed.\n",
          .finished = u"--- Skill Data checking finished ---\n",
      },
      tables);
}
