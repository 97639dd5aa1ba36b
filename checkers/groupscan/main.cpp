// groupscan: checks categorydata.txt and writes category_pch.txt, which numbers the categories
// in script order.
#include "checkers/frame/driver.h"
#include "parser_category.h"
#include "platform/console.h"

int main() {
  FILE* script = OpenScript("categorydata.txt");
  bool tableOpen = g_pchFile.Open();
  if (script == nullptr) {
    REPORT_STARTUP_FAILURE(u"[%s][%d] Read from categorydata.txt file failed\n");
    return kExitFailure;
  }
  if (!tableOpen) {
    REPORT_STARTUP_FAILURE(u"[%s][%d] Can't open category_pch.txt for writing\n");
    return kExitFailure;
  }

  CParserForCategory parser;
  if (!parser.create()) {
    REPORT_STARTUP_FAILURE(u"[%s][%d] CParserForCategory::create failed\n");
    return kExitFailure;
  }
  parser.lexer.source.SetInput(script);

  // category_pch.txt is empty by now, so this run sees no category of an earlier run.
  LoadNameTables(TableNumbers::kDecimalOnly);

  bool parsed = parser.yyparse() == 0;
  if (!parsed) platform::PrintWide(platform::Stream::kOut, u"parsing line[%d] failed.\n", parser.lexer.lineNumber + 1);

  bool written = CloseTables({&g_pchFile});
  platform::PrintNarrow(platform::Stream::kOut, "--- Category Data checking finished ---\n");
  std::fclose(script);
  return parsed && written ? kExitSuccess : kExitFailure;
}
