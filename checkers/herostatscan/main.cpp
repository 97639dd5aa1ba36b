// herostatscan: checks pc_parameter.txt, the player characters' parameter tables: which sections
// exist, how each is written, and how many numbers each base template's list holds. It uses no
// name table and writes no file.
#include "frame/checker_main.h"
#include "parser_pc_param.h"

int main() {
  NoTables tables;
  return RunChecker<CParserForPCParam>(
      {
          .script = u"pc_parameter.txt",
          // main tests for the script under this spelling; it names the same file.
          .testName = u"PC_Parameter.txt",
          .reading = ScriptReading::kWholeCopy,
          .place = ScriptPlace::kScriptFolderFirst,
          .testInWorkingDirectory = true,
          .nameTables = NameTableLoad::kNone,
          .tables = {},
          .readFailed = u"[%s][%d] Read from PC_Parameter.txt file failed\n",
          .createFailed = u"[%s][%d] CParserForPCParam::create failed\n",
          .parseFailed = u"parsing line[%lld] failed.\n",
          .finished = u"--- PCParam Data(%lld lines) checking succeeded ---\n",
          .finishedAfterFailure = false,
      },
      tables);
}
