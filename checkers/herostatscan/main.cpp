// herostatscan: checks pc_parameter.txt, the player characters' parameter tables: which sections
// exist, how each is written, and how many numbers each base template's list holds. It uses no
// name table and writes no file.
#include "checkers/frame/driver.h"
#include "parser_pc_param.h"
#include "platform/console.h"

int main() {
  // Only a test that the script is there: the lexer reads its own copy, from ..\Script\ when
  // there is one. The name differs from the lexer's in letter case only and names the same file.
  FILE* script = OpenScript("PC_Parameter.txt");
  if (script == nullptr) {
    REPORT_STARTUP_FAILURE(u"[%s][%d] Read from PC_Parameter.txt file failed\n");
    return kExitFailure;
  }
  std::fclose(script);

  CParserForPCParam parser;
  if (!parser.create()) {
    REPORT_STARTUP_FAILURE(u"[%s][%d] CParserForPCParam::create failed\n");
    return kExitFailure;
  }

  if (parser.yyparse() != 0) {
    platform::PrintWide(platform::Stream::kOut, u"parsing line[%d] failed.\n", parser.lexer.lineNumber + 1);
    return kExitFailure;
  }
  platform::PrintNarrow(platform::Stream::kOut, "--- PCParam Data(%d lines) checking succeeded ---\n",
                        parser.lexer.lineNumber + 1);
  return kExitSuccess;
}
