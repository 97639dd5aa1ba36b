// fortscan: checks castledata.txt, the castles and clan halls, and that every NPC they own or add
// is in the name tables. It writes no table.
#include "checkers/frame/driver.h"
#include "parser_castle.h"
#include "platform/console.h"

namespace {

// The run ends with this status at the first owned or additional NPC that no name table holds.
constexpr int kExitUndefinedNpc = 1;

}  // namespace

int main() {
  LoadNameTables();

  FILE* script = OpenScript("castledata.txt");
  if (script == nullptr) {
    REPORT_STARTUP_FAILURE(u"[%s][%d] Read from castledata.txt file failed");
    return kExitFailure;
  }

  CParserForCastle parser;
  if (!parser.create()) {
    REPORT_STARTUP_FAILURE(u"[%s][%d] CParserForCastle::create failed");
    std::fclose(script);
    return kExitFailure;
  }
  parser.lexer.source.SetInput(script);
  parser.lexer.BeginScript();

  bool parsed = parser.yyparse() == 0;
  // Nothing follows the undefined NPC's message.
  if (parser.undefinedNpc) {
    std::fclose(script);
    return kExitUndefinedNpc;
  }
  // No line end: the closing line follows on the same line.
  if (!parsed)
    platform::PrintWide(platform::Stream::kOut, u"Parsing castleData file failed at line[%d]",
                        parser.lexer.lineNumber + 1);
  platform::PrintWide(platform::Stream::kOut, u"--- Castle Data Checking finished ---\r\n");
  std::fclose(script);
  return parsed ? kExitSuccess : kExitFailure;
}
