// craftscan: checks recipe.txt, the crafting recipes, against the item names of the name tables.
// It writes no table.
#include "checkers/frame/driver.h"
#include "parser_recipe.h"
#include "platform/console.h"

int main() {
  LoadNameTables();

  FILE* script = OpenScript("recipe.txt");
  if (script == nullptr) {
    // The message has always named the script recipedata.txt.
    REPORT_STARTUP_FAILURE(u"[%s][%d] Read from recipedata.txt file failed");
    return kExitFailure;
  }

  CParserForrecipe parser;
  if (!parser.create()) {
    REPORT_STARTUP_FAILURE(u"[%s][%d] CParserForrecipe::create failed");
    std::fclose(script);
    return kExitFailure;
  }
  parser.lexer.source.SetInput(script);
  parser.lexer.BeginScript();

  bool parsed = parser.yyparse() == 0;
  // No line end: the closing line follows on the same line.
  if (!parsed)
    platform::PrintWide(platform::Stream::kOut, u"Parsing recipeData file failed at line[%d]",
                        parser.lexer.lineNumber + 1);
  platform::PrintWide(platform::Stream::kOut, u"--- recipe Data Checking finished ---\r\n");
  std::fclose(script);
  return parsed ? kExitSuccess : kExitFailure;
}
