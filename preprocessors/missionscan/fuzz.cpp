// missionscan's fuzz target: both phases on one input. The bytes up to the first four NUL bytes
// are questdata.txt, read as a stream by the quest phase; the bytes after them (all of them when
// there are no four NUL bytes) are ai_script.txt, read as a stream by the merge phase with the
// records the quest phase filed. The records are forgotten before the next input.
#include <string_view>

#include "checkers/frame/fuzz_checker.h"
#include "parser_merge.h"
#include "parser_quest.h"
#include "quest_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_questHandlers = CQuestHandlers();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  size_t split = bytes.find(std::string_view("\0\0\0\0", 4));
  size_t questBytes = split == std::string_view::npos ? size : split;
  size_t aiStart = split == std::string_view::npos ? 0 : split + 4;
  FuzzChecker<CParserForQuest, QuestTables>(data, questBytes, ScriptReading::kStream);

  std::unique_ptr<CScript> script = FuzzScript(data + aiStart, size - aiStart, ScriptReading::kStream);
  if (script == nullptr) return 0;
  CUtf16LineWriter merged("ai_merged.txt");  // never opened: the merged script goes nowhere
  CParserForMerge parser(*script, g_questHandlers, merged);
  parser.lexer.BeginScript();
  parser.yyparse();
  return 0;
}
