// learnscan: checks skillacquire.txt, the skills each character class may acquire, against the
// skill and item names of the tables. It writes no table.
#include "checkers/frame/driver.h"
#include "parser_skillacquire.h"
#include "platform/console.h"

int main() {
  LoadNameTables(TableNumbers::kDecimalOnly);

  FILE* script = OpenScript("skillacquire.txt");
  if (script == nullptr) {
    REPORT_STARTUP_FAILURE(u"[%s][%d] Read from skillacquire.txt file failed\n");
    return kExitFailure;
  }

  CParserForSkillAcquire parser;
  if (!parser.create()) {
    REPORT_STARTUP_FAILURE(u"[%s][%d] CParserForSkillAcquire::create failed\n");
    return kExitFailure;
  }
  parser.lexer.source.SetInput(script);

  bool parsed = parser.yyparse() == 0;
  if (!parsed) platform::PrintWide(platform::Stream::kOut, u"parsing line[%d] failed.\n", parser.lexer.lineNumber + 1);

  platform::PrintNarrow(platform::Stream::kOut, "--- Skillacquire Data checking finished ---\n");
  std::fclose(script);
  return parsed ? kExitSuccess : kExitFailure;
}
