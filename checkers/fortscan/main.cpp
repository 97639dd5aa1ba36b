// fortscan: checks castledata.txt, the castles and clan halls, and that every NPC they own or add
// is in the name tables; the run stops at the first one that is not. It writes no table.
#include "frame/checker_main.h"
#include "parser_castle.h"

int main() {
  NoTables tables;
  return RunChecker<CParserForCastle>(
      {
          .script = u"castledata.txt",
          .tables = {},
          // No line end in these: the closing line follows the failure on the same line.
          .readFailed = u"[%s][%d] Read from castledata.txt file failed",
          .createFailed = u"[%s][%d] CParserForCastle::create failed",
          .parseFailed = u"Parsing castleData file failed at line[%lld]",
          .finished = u"--- Castle Data Checking finished ---\r\n",
      },
      tables);
}
