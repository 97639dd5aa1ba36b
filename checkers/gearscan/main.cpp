// gearscan: checks itemdata.txt and writes item_pch.txt, the item names with their ids, and
// item_pch2.txt, the categories of every item. An item skill that no name table holds ends the
// run with status 1; every line written before it stays in both tables.
#include "frame/checker_main.h"
#include "parser_object.h"

int main() {
  ItemTables tables;
  return RunChecker<CParserForObject>(
      {
          .script = u"itemdata.txt",
          .reading = ScriptReading::kWholeCopy,
          .place = ScriptPlace::kScriptFolderFirst,
          // Only the copy is read; nothing is looked for in the working directory first.
          .testInWorkingDirectory = false,
          // The previous item_pch.txt is loaded before it is emptied.
          .nameTables = NameTableLoad::kFirst,
          .tables = {{&tables.pch, u"Can't open item_pch.txt for writting\r\n"},
                     {&tables.pch2, u"Can't open item_pch2.txt for writting\r\n"}},
          .tableOpening = TableOpening::kUntilOneFails,
          .createFailed = u"CParserForObject::create failed",
          .parseFailed = u"Parsing ItemData file failed at line[%lld]",
          .finished = u"--- Item Data Checking finished ---\r\n",
          .finishedAfterFailure = false,
      },
      tables);
}
