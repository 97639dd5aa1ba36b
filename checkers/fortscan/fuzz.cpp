// fortscan's fuzz target: castledata.txt read as a stream.
#include "frame/fuzz_checker.h"
#include "parser_castle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzChecker<CParserForCastle, NoTables>(data, size, ScriptReading::kStream);
}
