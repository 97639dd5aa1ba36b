// spawnscan's fuzz target: npcpos.txt read as a stream.
#include "frame/fuzz_checker.h"
#include "parser_spawn.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzChecker<CParserForNPCSpawn, NoTables>(data, size, ScriptReading::kStream);
}
