// abilityscan's fuzz target: skilldata.txt read as a whole copy.
#include "frame/fuzz_checker.h"
#include "parser_skill.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzChecker<CParserForSkill, SkillTables>(data, size, ScriptReading::kWholeCopy);
}
