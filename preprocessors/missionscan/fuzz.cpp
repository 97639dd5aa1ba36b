// missionscan's fuzz target: questdata.txt read as a stream by the quest phase, the records it
// files forgotten before the next input.
#include "checkers/frame/fuzz_checker.h"
#include "parser_quest.h"
#include "quest_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_questHandlers = CQuestHandlers();
  return FuzzChecker<CParserForQuest, QuestTables>(data, size, ScriptReading::kStream);
}
