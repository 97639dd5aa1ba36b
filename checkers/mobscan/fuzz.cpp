// mobscan's fuzz target: npcdata.txt read as a stream.
#include "frame/fuzz_checker.h"
#include "parser_npc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzChecker<CParserForNPC, NpcTables>(data, size, ScriptReading::kStreamFromPlace);
}
