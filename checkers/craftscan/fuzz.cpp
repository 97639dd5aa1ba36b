// craftscan's fuzz target: recipe.txt read as a stream.
#include "frame/fuzz_checker.h"
#include "parser_recipe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzChecker<CParserForrecipe, NoTables>(data, size, ScriptReading::kStream);
}
