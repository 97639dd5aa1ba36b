// gearscan: checks itemdata.txt and writes item_pch.txt, the item names with their ids, and
// item_pch2.txt, the categories of every item.
#include "checkers/frame/driver.h"
#include "parser_object.h"
#include "platform/console.h"

namespace {

// The run ends with this status at an item skill that no name table holds.
constexpr int kExitUndefinedItemSkill = 1;

}  // namespace

int main() {
  // The previous item_pch.txt is loaded before it is emptied below.
  LoadNameTables();

  if (!g_pchFile.Open()) {
    platform::PrintWide(platform::Stream::kOut, u"Can't open item_pch.txt for writting\r\n");
    return kExitFailure;
  }
  if (!g_pch2File.Open()) {
    platform::PrintWide(platform::Stream::kOut, u"Can't open item_pch2.txt for writting\r\n");
    CloseTables({&g_pchFile});
    return kExitFailure;
  }

  // The lexer reads its own copy of the script, so main opens no stream of it.
  CParserForObject parser;
  if (!parser.create()) {
    platform::PrintWide(platform::Stream::kOut, u"CParserForObject::create failed");
    CloseTables({&g_pchFile, &g_pch2File});
    return kExitFailure;
  }

  int parseResult = parser.yyparse();
  if (parser.undefinedItemSkill) {
    // Every line written before the unknown skill stays in both tables.
    CloseTables({&g_pchFile, &g_pch2File});
    return kExitUndefinedItemSkill;
  }
  if (parseResult != 0) {
    platform::PrintWide(platform::Stream::kOut, u"Parsing ItemData file failed at line[%d]",
                        parser.lexer.lineNumber + 1);
    CloseTables({&g_pchFile, &g_pch2File});
    return kExitFailure;
  }

  bool written = CloseTables({&g_pchFile, &g_pch2File});
  platform::PrintWide(platform::Stream::kOut, u"--- Item Data Checking finished ---\r\n");
  return written ? kExitSuccess : kExitFailure;
}
