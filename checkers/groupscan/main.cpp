// groupscan: checks categorydata.txt and writes category_pch.txt, which numbers the categories
// in script order.
#include "frame/checker_main.h"
#include "parser_category.h"

int main() {
  CategoryTables tables;
  return RunChecker<CParserForCategory>(
      {
          .script = u"categorydata.txt",
          // category_pch.txt is empty by then, so this run sees no category of an earlier run.
          .nameTables = NameTableLoad::kAfterCreateDecimalOnly,
          .tables = {{&tables.pch, u"[%s][%d] Can't open category_pch.txt for writing\n"}},
          .readFailed = u"[%s][%d] Read from categorydata.txt file failed\n",
          .createFailed = u"[%s][%d] CParserForCategory::create failed\n",
          .parseFailed = u"parsing line[%lld] failed.\n",
          .finished = u"--- Category Data checking finished ---\n",
      },
      tables);
}
