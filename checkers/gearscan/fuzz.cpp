// gearscan's fuzz target: itemdata.txt read as a whole copy.
#include "frame/fuzz_checker.h"
#include "parser_object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzChecker<CParserForObject, ItemTables>(data, size, ScriptReading::kWholeCopy);
}
