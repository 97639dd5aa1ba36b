// learnscan: checks skillacquire.txt, the skills each character class may acquire, against the
// skill and item names of the tables. It writes no table.
#include "frame/checker_main.h"
#include "parser_skillacquire.h"

int main() {
  NoTables tables;
  return RunChecker<CParserForSkillAcquire>(
      {
          .script = u"skillacquire.txt",
          .nameTables = NameTableLoad::kFirstDecimalOnly,
          .tables = {},
          .readFailed = u"[%s][%d] Read from skillacquire.txt file failed\n",
          .createFailed = u"[%s][%d] CParserForSkillAcquire::create failed\n",
          .parseFailed = u"parsing line[%lld] failed.\n",
          .finished = u"--- Skillacquire Data checking finished ---\n",
      },
      tables);
}
