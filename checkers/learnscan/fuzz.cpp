// learnscan's fuzz target: skillacquire.txt read as a stream.
#include "frame/fuzz_checker.h"
#include "parser_skillacquire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzChecker<CParserForSkillAcquire, NoTables>(data, size, ScriptReading::kStream);
}
