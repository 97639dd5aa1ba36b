// craftscan: checks recipe.txt, the crafting recipes, against the item names of the name tables.
// It writes no table.
#include "frame/checker_main.h"
#include "parser_recipe.h"

int main() {
  NoTables tables;
  return RunChecker<CParserForrecipe>(
      {
          .script = u"recipe.txt",
          .tables = {},
          // The message has always named the script recipedata.txt. It and the failure line have
          // no line end: the closing line follows on the same line.
          .readFailed = u"[%s][%d] Read from recipedata.txt file failed",
          .createFailed = u"[%s][%d] CParserForrecipe::create failed",
          .parseFailed = u"Parsing recipeData file failed at line[%lld]",
          .finished = u"--- recipe Data Checking finished ---\r\n",
      },
      tables);
}
